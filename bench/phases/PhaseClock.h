#pragma once

#include <QElapsedTimer>
#include <QString>

// Named moments of one run, printed as they come as "name<TAB>ms<TAB>clock<TAB>rss"
// lines: milliseconds since the clock started, the system's monotonic clock in
// milliseconds (which the benchmark script's own stamps share), and the
// resident memory at that moment in KiB.
class PhaseClock {
public:
    PhaseClock() { clock_.start(); }
    void mark(const QString& name);

private:
    QElapsedTimer clock_;
};
