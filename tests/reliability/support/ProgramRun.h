#pragma once

#include <vector>

// The whole program, started as its main() starts it, for a harness that lets
// something loose on its windows from a start-up function of its own.
class ProgramRun {
public:
    // What main() does before the program starts, and quiet for the offscreen
    // platform's lines that a run of thousands of popups would repeat.
    static void prepare();
    // Runs the program with these arguments (the harness's own options taken
    // out) and returns once it has ended.
    static ProgramRun start(std::vector<char*> arguments);

    int status() const { return status_; }
    double seconds() const { return seconds_; }
    bool endedNormally() const;

private:
    int status_ = 0;
    double seconds_ = 0;
};
