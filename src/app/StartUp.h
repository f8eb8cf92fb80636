#pragma once

namespace forms {
class Toolkit;
}  // namespace forms

// The program's start-up sequence and event loop on a backend of the forms
// interface; returns the exit status.
class StartUp {
public:
    static constexpr int normalEnd = 0;
    static constexpr int startUpFailed = 1;
    static int run(forms::Toolkit& toolkit);
};
