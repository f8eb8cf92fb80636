#pragma once

#include "monkey/MonkeyReport.h"
#include "monkey/MonkeySettings.h"
#include "monkey/WeightedActions.h"
#include "support/InputInjector.h"
#include "support/SeededRandom.h"
#include "support/SteppedTimer.h"

#include <QPoint>
#include <Qt>
#include <deque>
#include <optional>
#include <string>

class QWidget;
class Watchdog;

// What the actions on every window share: the seed's random source, the
// input injector, the record of what is being done for a failure's report,
// and the few facts of the run that the driver and the windows both read.
class MonkeyHands {
public:
    enum class Expect { Nothing, InfoClosed, InfoOpen };

    MonkeyHands(const MonkeySettings& settings, MonkeyReport& report, Watchdog& watchdog);

    const MonkeySettings settings;
    MonkeyReport& report;
    SeededRandom random;
    InputInjector input;
    // The simulation window's animation timer, once the run has begun.
    std::optional<SteppedTimer> timer;
    bool finished = false;   // the run has sent its last input
    int waiting = 0;         // turns in which the pupil only watches the animation
    // What the next step must find, checked before it acts.
    Expect expected = Expect::Nothing;
    long expectedOpening = 0;

    template <class Owner, std::size_t N>
    void pick(Owner& owner, const WeightedAction<Owner> (&table)[N])
    {
        runWeighted(random, owner, table);
    }

    void doing(const std::string& what);
    const std::string& action() const { return action_; }
    // Names the action after the fact, when only its end says what it was.
    void renameAction(const std::string& what) { action_ = what; }
    void count(const char* what) { ++report.counts[what]; }
    long infoOpenings() { return report.counts["info openings"]; }
    void expect(Expect what);
    [[noreturn]] void fail(const std::string& rule);
    // One animation step, when the seed and not the clock drives the timer.
    void tick();

    QPoint global(QWidget* widget, QPoint local) const;
    QPoint inside(QWidget* widget);
    QPoint insideVisible(QWidget* widget);
    bool reachable(QWidget* widget) const;
    // A press there would click Uscita and end the run before its time.
    bool onExit(QPoint global) const;
    // One notch of the wheel, up or down.
    QPoint notch();

    void keys(int key, Qt::KeyboardModifiers modifiers = {});
    void anyKey(bool typingOnly);
    void clickSomewhere(QWidget* window);

private:
    Watchdog& watchdog_;
    std::string action_ = "start";
    std::deque<std::string> recent_;   // the last actions, for the report of a failure
};
