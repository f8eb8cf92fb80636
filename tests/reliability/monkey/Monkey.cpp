#include "monkey/Monkey.h"

#include "info/TArchimede.h"
#include "mainwindow/TForm1.h"
#include "platform/qt/Widgets.h"
#include "shared/WindowReferences.h"
#include "support/Watchdog.h"
#include "title/TformPresenta.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <cstdio>

using qtforms::qt;

namespace {
const QEvent::Type stepEvent = static_cast<QEvent::Type>(QEvent::registerEventType());
}  // namespace

Monkey::Monkey(const Settings& settings, MonkeyReport& report, Watchdog& watchdog)
    : QObject(QCoreApplication::instance()), hands_(settings, report, watchdog), watchdog_(watchdog)
{
    postStep();
}

// Each opening of the information window shows it where it was left, with the text it had.
bool Monkey::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == qt(Archimede) && event->type() == QEvent::Show && !hands_.finished) {
        hands_.count("info openings");
        infoJustOpened_ = true;   // its frame is placed once the window system has it
    } else if (watched == qt(Archimede) && event->type() == QEvent::Hide && !hands_.finished) {
        invariants_.infoClosed();
    }
    return QObject::eventFilter(watched, event);
}

void Monkey::customEvent(QEvent* event)
{
    if (event->type() == stepEvent)
        step();
}

// Posted, not timed: a nested modal loop keeps delivering posted events, while a
// timer whose handler is still running would not fire again inside it.
void Monkey::postStep() { QCoreApplication::postEvent(this, new QEvent(stepEvent)); }

void Monkey::begin()
{
    begun_ = true;
    invariants_.capture();
    SteppedTimer& timer = hands_.timer.emplace(*Form1->Timer1);
    timer.held = hands_.settings.seededTicks;
    timer.afterTick = [this] { afterTick(); };
    connect(qt(Form1->Ctiposolido), &QComboBox::currentIndexChanged, this, [this] {
        selectionFired_ = true;
        hands_.count("solids chosen");
    });
    connect(qt(Form1->tipol), &QComboBox::currentIndexChanged, this, [this] {
        selectionFired_ = true;
        hands_.count("liquids chosen");
    });
    connect(qt(Form1->BARRA), &QScrollBar::valueChanged, this, [this] { hands_.count("BARRA changes"); });
    hands_.input.afterEvent = [this] { afterEvent(); };
    qt(Archimede)->installEventFilter(this);
    title_.start();
    if (qEnvironmentVariableIsSet("MONKEY_DEBUG")) {
        const QRect b = qt(Archimede->Button1)->geometry(), m = qt(Archimede->Memo1)->geometry();
        std::fprintf(stderr, "information window: chiudi at (%d,%d %dx%d), text at (%d,%d %dx%d)\n", b.x(), b.y(),
                     b.width(), b.height(), m.x(), m.y(), m.width(), m.height());
    }
    clock_.start();
    const Settings& settings = hands_.settings;
    std::fprintf(stderr, "monkey: seed %llu, %s\n", static_cast<unsigned long long>(settings.seed),
                 settings.seconds ? (std::to_string(settings.seconds) + " s").c_str()
                                  : (std::to_string(settings.events) + " events").c_str());
}

bool Monkey::done() const
{
    const Settings& settings = hands_.settings;
    return settings.seconds ? clock_.elapsed() >= settings.seconds * 1000 : hands_.input.events() >= settings.events;
}

void Monkey::step()
{
    if (hands_.finished)
        return;
    if (!formPresenta || !Form1 || !Archimede) {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible())
                hands_.fail("the program did not start: " + box->text().toStdString());
        postStep();
        return;
    }
    if (!begun_)
        begin();
    const bool seededTicks = hands_.settings.seededTicks;
    // Watching the real timer means letting its time pass, with the event loop free meanwhile.
    if (hands_.waiting > 0 && !seededTicks)
        QTimer::singleShot(10, this, [this] { postStep(); });
    else
        postStep();
    watchdog_.beat();
    const bool infoOpen = qt(Archimede)->inModalRun() && qt(Archimede)->isVisible();
    const long openings = hands_.infoOpenings();
    if (infoJustOpened_ && infoOpen) {
        infoJustOpened_ = false;
        if (const std::string broken = invariants_.infoOpened(); !broken.empty())
            hands_.fail(broken);
    }
    // The same opening still there: a later one may follow a close at once (a double click).
    using Expect = MonkeyHands::Expect;
    if (hands_.expected == Expect::InfoClosed && infoOpen && openings == hands_.expectedOpening)
        hands_.fail("the information window is still open after " + hands_.action());
    if (hands_.expected == Expect::InfoOpen && (!infoOpen || openings != hands_.expectedOpening))
        hands_.fail("the information window closed on " + hands_.action());
    hands_.expected = Expect::Nothing;
    if (hands_.settings.seconds && clock_.elapsed() >= nextProgress_) {
        nextProgress_ += 60000;
        std::fprintf(stderr, "monkey: %ld events, %lld s\n", hands_.input.events(),
                     static_cast<long long>(clock_.elapsed() / 1000));
    }
    if (done()) {
        finish();
        return;
    }
    ++hands_.report.actions;
    // The pupil waits and watches: steps only, one per turn of the event loop.
    if (hands_.waiting > 0 && handedOver_ && !QApplication::activePopupWidget()
        && (hands_.timer->running() || !seededTicks)) {
        --hands_.waiting;
        hands_.doing("watch the animation");
        hands_.tick();
        return;
    }
    hands_.waiting = 0;
    if (QApplication::activePopupWidget())
        popup_.act();
    else if (!handedOver_)
        titleAction();
    else if (infoOpen)
        info_.act();
    else
        simulation_.act();
}

void Monkey::titleAction()
{
    if (title_.act() && !hands_.finished && !handedOver_)
        hands_.fail("the title did not hand over on " + hands_.action());
}

void Monkey::finish()
{
    static int attempts = 0;
    if (++attempts > 50)
        hands_.fail("the run cannot reach its end: a popup or the information window will not close");
    if (QWidget* popup = QApplication::activePopupWidget()) {
        hands_.doing("end: close the popup");
        if (attempts % 2)
            hands_.keys(Qt::Key_Escape);
        else
            hands_.input.click(popup->geometry().bottomRight() + QPoint(30, 30));
        return;
    }
    if (!handedOver_) {
        title_.stayNoLonger();
        titleAction();
        return;
    }
    if (qt(Archimede)->inModalRun() && qt(Archimede)->isVisible()) {
        if (hands_.reachable(qt(Archimede->Button1))) {
            hands_.doing("end: chiudi");
            hands_.input.click(hands_.insideVisible(qt(Archimede->Button1)));
        } else {
            hands_.doing("end: close the information window from its frame");
            hands_.input.closeWindow(qt(Archimede));
        }
        return;
    }
    if (hands_.random.chance(750)) {
        hands_.doing("end: click on Uscita");
        hands_.input.click(hands_.inside(qt(Form1->SpeedButton1)));
    } else {
        hands_.doing("end: close the simulation window from outside");
        hands_.input.closeWindow(qt(Form1));
    }
    hands_.finished = true;
    hands_.input.stopped = true;
    hands_.report.events = hands_.input.events();
    hands_.report.ended = true;
    hands_.doing("end: the program shuts down");
}

void Monkey::afterEvent()
{
    if (hands_.finished)
        return;
    watchdog_.beat();
    if (!handedOver_ && !qt(formPresenta)->isVisible() && qt(Form1)->isVisible()) {
        if (!title_.handOverSent())
            hands_.fail("the title handed over on " + hands_.action());
        handedOver_ = true;
        hands_.report.handOverAt = hands_.input.events();
    }
    if (const std::string broken = invariants_.afterEvent(handedOver_); !broken.empty())
        hands_.fail(broken + " (after " + hands_.action() + ")");
    if (selectionFired_ && !QApplication::activePopupWidget() && !qt(Archimede)->isVisible()) {
        selectionFired_ = false;
        // The window's own focus: which of its controls has it when the window is active.
        QWidget* focus = qt(Form1)->focusWidget();
        if (focus != qt(Form1->BARRA))
            hands_.fail(std::string("after a choice in a list the keyboard focus is on ")
                        + (focus ? focus->metaObject()->className() : "nothing")
                        + ", not on BARRA (after " + hands_.action() + ")");
    }
    invariants_.beforeTick();
    MonkeyReport& report = hands_.report;
    report.events = hands_.input.events();
    const sim::SimulationState& s = Form1->state();
    for (long v : {long(s.solido.top), long(s.liquido.top), long(s.barraPosition), long(s.ctiposolidoIndex),
                   long(s.tipolIndex), long(s.timerInterval), long(s.ultimay), long(qt(Archimede)->isVisible())})
        report.digest = (report.digest ^ std::uint64_t(v)) * 0x100000001B3ull;
}

void Monkey::afterTick()
{
    if (hands_.finished)
        return;
    ++hands_.report.ticks;
    watchdog_.beat();
    std::string broken = invariants_.afterTick();
    if (broken.empty())
        broken = invariants_.afterEvent(handedOver_);
    if (!broken.empty())
        hands_.fail(broken + " (after a step, following " + hands_.action() + ")");
    const sim::SimulationState& s = Form1->state();
    if (s.timerInterval == 0)
        hands_.count(s.bilanciaVisible ? "rests on the bottom" : "rests floating");
    invariants_.beforeTick();
}
