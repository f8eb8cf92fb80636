#pragma once

#include <chrono>
#include <cstdlib>

// How long a thing may take stretches with the run's time scale
// (SPINTA_TIME_SCALE: 3 in the sanitizer build, more on a machine already busy
// as the run starts), as every other test's deadlines do.
namespace timescale {

inline double factor()
{
    const char* scale = std::getenv("SPINTA_TIME_SCALE");
    const double f = scale ? std::atof(scale) : 1.0;
    return f > 1.0 ? f : 1.0;
}

template <class Rep, class Period>
std::chrono::duration<Rep, Period> scaled(std::chrono::duration<Rep, Period> bound)
{
    return std::chrono::duration_cast<std::chrono::duration<Rep, Period>>(bound * factor());
}

inline int scaled(int milliseconds) { return static_cast<int>(milliseconds * factor()); }

}  // namespace timescale
