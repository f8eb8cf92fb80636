#pragma once

// The program's start-up sequence and event loop; returns the exit status.
class StartUp {
public:
    static constexpr int normalEnd = 0;
    static constexpr int startUpFailed = 1;
    static int run(int argc, char** argv);
};
