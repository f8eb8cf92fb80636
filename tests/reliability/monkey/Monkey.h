#pragma once

#include "monkey/InfoMonkey.h"
#include "monkey/Invariants.h"
#include "monkey/MonkeyHands.h"
#include "monkey/MonkeyReport.h"
#include "monkey/MonkeySettings.h"
#include "monkey/PopupMonkey.h"
#include "monkey/SimulationMonkey.h"
#include "monkey/TitleMonkey.h"

#include <QElapsedTimer>
#include <QObject>

class Watchdog;

// Drives the three real windows with random input drawn from one seed: the
// title until a click or a typed character hands over, then the simulation
// window and the information window it opens, with every kind of pointer,
// wheel and key event a pupil can make. Checks the invariants after every
// event and ends the program through its exit button when the run is done.
// What a pupil does on each window is that window's own class; this one
// chooses the window, checks, and ends the run.
class Monkey : public QObject {
public:
    using Settings = MonkeySettings;

    Monkey(const Settings& settings, MonkeyReport& report, Watchdog& watchdog);

protected:
    void customEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void postStep();
    void step();
    void begin();
    bool done() const;
    void finish();
    void titleAction();

    void afterEvent();
    void afterTick();

    MonkeyHands hands_;
    Watchdog& watchdog_;
    TitleMonkey title_{hands_};
    SimulationMonkey simulation_{hands_};
    InfoMonkey info_{hands_};
    PopupMonkey popup_{hands_};
    Invariants invariants_;
    QElapsedTimer clock_;
    qint64 nextProgress_ = 60000;
    bool begun_ = false;
    bool handedOver_ = false;
    bool selectionFired_ = false;
    bool infoJustOpened_ = false;
};
