#pragma once

#include "support/InputInjector.h"
#include "support/SteppedTimer.h"

#include <QObject>
#include <deque>
#include <functional>
#include <optional>
#include <string>

class Watchdog;

// Drives the simulation through many fall-float-sink-rise cycles and the
// information window through many openings, with real clicks on the real
// lists, and samples the resident memory after a warm-up and at the end.
class Soak : public QObject {
public:
    struct Settings {
        int cycles = 2000;
        int warmUpCycles = 200;
        int infoEvery = 20;   // cycles between two openings of the information window
    };
    struct Result {
        bool ended = false;
        int cycles = 0;
        int openings = 0;
        long steps = 0;
        long warmKb = 0, endKb = 0, warmInUseKb = 0, endInUseKb = 0, peakKb = 0;
        std::string failure;
    };

    Soak(const Settings& settings, Result& result, Watchdog& watchdog);

protected:
    void customEvent(QEvent* event) override;

private:
    using Command = std::function<bool()>;   // true when done; false to be run again next turn

    void postStep();
    void step();
    void planCycle();
    void choose(QWidget* combo, int row);
    Command waitForRest(bool onTheBottom);
    void fail(const std::string& why);

    Settings settings_;
    Result& result_;
    Watchdog& watchdog_;
    InputInjector input_;
    std::optional<SteppedTimer> timer_;
    std::deque<Command> plan_;
    bool begun_ = false;
    bool finished_ = false;
    int waited_ = 0;
};
