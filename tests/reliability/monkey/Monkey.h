#pragma once

#include "monkey/Invariants.h"
#include "monkey/MonkeyReport.h"
#include "support/InputInjector.h"
#include "support/SeededRandom.h"

#include <QElapsedTimer>
#include <deque>
#include <QObject>
#include <QPoint>
#include <functional>
#include <string>

namespace forms {
class ComboBox;
}  // namespace forms
class QWidget;
class Watchdog;

// Drives the three real windows with random input drawn from one seed: the
// title until a click or a typed character hands over, then the simulation
// window and the information window it opens, with every kind of pointer,
// wheel and key event a pupil can make. Checks the invariants after every
// event and ends the program through its exit button when the run is done.
class Monkey : public QObject {
public:
    struct Settings {
        std::uint64_t seed = 1;
        long events = 50000;
        long seconds = 0;         // when set, the run lasts this long instead
        bool seededTicks = true;  // animation steps drawn from the seed, not the clock
        long traceFrom = -1;      // event number from which every event is printed
    };

    Monkey(const Settings& settings, MonkeyReport& report, Watchdog& watchdog);

protected:
    void customEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Expect { Nothing, InfoClosed, InfoOpen };

    void postStep();
    void step();
    void begin();
    bool done() const;
    void finish();

    void titleAction();
    void simulationAction();
    void infoAction();
    void popupAction();

    void tick();
    void solidMoves();
    void solidDrag();
    void comboAction(forms::ComboBox* combo);
    void barraAction();
    void scrollerAction();
    void anyKey(bool typingOnly);
    void clickSomewhere(QWidget* window);
    void openInfo();
    void blockedInput();

    void afterEvent();
    void afterTick();
    void fail(const std::string& rule);
    void count(const char* what) { ++report_.counts[what]; }
    void doing(const std::string& what);
    // What the next step must find, checked before it acts.
    void expect(Expect what);

    QPoint global(QWidget* widget, QPoint local) const;
    QPoint inside(QWidget* widget);
    QPoint insideVisible(QWidget* widget);
    bool reachable(QWidget* widget) const;
    // A press there would click Uscita and end the run before its time.
    bool onExit(QPoint global) const;
    void keys(int key, Qt::KeyboardModifiers modifiers = {});

    Settings settings_;
    MonkeyReport& report_;
    Watchdog& watchdog_;
    SeededRandom random_;
    InputInjector input_;
    Invariants invariants_;
    QElapsedTimer clock_;
    qint64 nextProgress_ = 60000;
    std::string action_ = "start";
    std::deque<std::string> recent_;   // the last actions, for the report of a failure
    Expect expect_ = Expect::Nothing;
    long expectedOpening_ = 0;
    bool begun_ = false;
    bool handedOver_ = false;
    bool handOverSent_ = false;
    bool finished_ = false;
    bool selectionFired_ = false;
    bool infoJustOpened_ = false;
    long titleActions_ = 0;
    int waiting_ = 0;
    int walkX_ = 20, walkY_ = 40, walkStep_ = 1;
};
