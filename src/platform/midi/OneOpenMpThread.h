#pragma once

// While it lives, OpenMP work started from the calling thread runs on that
// thread alone. FluidSynth's soundfont loader checks the samples in an OpenMP
// team as wide as the machine; for a General MIDI soundfont one thread loads as
// fast (TimGM6mb, 16-24 ms either way), and no team is left behind: fourteen
// idle workers on a 15-core machine after the load, and under a tracer a load
// made on a thread of its own held the program's start for seconds.
//
// The OpenMP library is reached by name: the program is not built against it,
// and FluidSynth may be built without it, when this does nothing.
class OneOpenMpThread {
public:
    OneOpenMpThread();
    ~OneOpenMpThread();
    OneOpenMpThread(const OneOpenMpThread&) = delete;
    OneOpenMpThread& operator=(const OneOpenMpThread&) = delete;

private:
    int (*get_)() = nullptr;
    void (*set_)(int) = nullptr;
    int before_ = 0;
};
