#pragma once

#include <string>

// Catches whatever this process writes to standard error, FluidSynth's threads included,
// between construction and finish().
class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    std::string finish();

private:
    int saved_ = -1;
    int file_ = -1;
};
