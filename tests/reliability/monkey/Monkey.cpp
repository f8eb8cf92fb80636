#include "monkey/Monkey.h"

#include "shared/WindowReferences.h"
#include "info/TArchimede.h"
#include "mainwindow/TForm1.h"
#include "monkey/KeyTable.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Label.h"
#include "platform/forms/Memo.h"
#include "platform/forms/Shape.h"
#include "platform/forms/SpeedButton.h"
#include "platform/forms/Timer.h"
#include "support/Watchdog.h"
#include "title/TformPresenta.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

using forms::ComboBox;
using forms::Timer;

namespace {
const QEvent::Type stepEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

struct Form1Inputs {
    int position, solid, liquid, interval, horizontal, vertical;
    QString solidText, liquidText;
    sim::Integer ultimay, direzione;
    bool notice;
    QWidget* focus;
    bool operator==(const Form1Inputs&) const = default;
};

Form1Inputs inputsOf(const TForm1* f)
{
    return {f->BARRA->value(),
            f->Ctiposolido->currentIndex(),
            f->tipol->currentIndex(),
            f->state().timerInterval,
            f->scroller()->horizontalScrollBar()->value(),
            f->scroller()->verticalScrollBar()->value(),
            f->Ctiposolido->currentText(),
            f->tipol->currentText(),
            f->state().ultimay,
            f->state().direzione,
            f->Memo2->isHidden(),
            f->focusWidget()};
}
}  // namespace

Monkey::Monkey(const Settings& settings, MonkeyReport& report, Watchdog& watchdog)
    : QObject(QCoreApplication::instance()),
      settings_(settings),
      report_(report),
      watchdog_(watchdog),
      random_(settings.seed)
{
    input_.traceFrom = settings.traceFrom;
    report_.seed = settings.seed;
    postStep();
}

// Each opening of the information window shows it where it was left, with the text it had.
bool Monkey::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Archimede && event->type() == QEvent::Show && !finished_) {
        ++report_.counts["info openings"];
        infoJustOpened_ = true;   // its frame is placed once the window system has it
    } else if (watched == Archimede && event->type() == QEvent::Hide && !finished_) {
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
    if (settings_.seededTicks)
        Form1->Timer1->blockSignals(true);
    connect(Form1->Timer1, &Timer::fired, this, [this] { afterTick(); });
    connect(Form1->Ctiposolido, &QComboBox::currentIndexChanged, this, [this] {
        selectionFired_ = true;
        count("solids chosen");
    });
    connect(Form1->tipol, &QComboBox::currentIndexChanged, this, [this] {
        selectionFired_ = true;
        count("liquids chosen");
    });
    connect(Form1->BARRA, &QScrollBar::valueChanged, this, [this] { count("BARRA changes"); });
    input_.afterEvent = [this] { afterEvent(); };
    Archimede->installEventFilter(this);
    titleActions_ = random_.between(0, 300);
    if (qEnvironmentVariableIsSet("MONKEY_DEBUG")) {
        const QRect b = Archimede->Button1->geometry(), m = Archimede->Memo1->geometry();
        std::fprintf(stderr, "information window: chiudi at (%d,%d %dx%d), text at (%d,%d %dx%d)\n", b.x(), b.y(),
                     b.width(), b.height(), m.x(), m.y(), m.width(), m.height());
    }
    clock_.start();
    std::fprintf(stderr, "monkey: seed %llu, %s\n", static_cast<unsigned long long>(settings_.seed),
                 settings_.seconds ? (std::to_string(settings_.seconds) + " s").c_str()
                                   : (std::to_string(settings_.events) + " events").c_str());
}

bool Monkey::done() const
{
    return settings_.seconds ? clock_.elapsed() >= settings_.seconds * 1000 : input_.events() >= settings_.events;
}

void Monkey::step()
{
    if (finished_)
        return;
    if (!formPresenta || !Form1 || !Archimede) {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible())
                fail("the program did not start: " + box->text().toStdString());
        postStep();
        return;
    }
    if (!begun_)
        begin();
    // Watching the real timer means letting its time pass, with the event loop free meanwhile.
    if (waiting_ > 0 && !settings_.seededTicks)
        QTimer::singleShot(10, this, [this] { postStep(); });
    else
        postStep();
    watchdog_.beat();
    const bool infoOpen = Archimede->inModalRun() && Archimede->isVisible();
    const long openings = report_.counts["info openings"];
    if (infoJustOpened_ && infoOpen) {
        infoJustOpened_ = false;
        if (const std::string broken = invariants_.infoOpened(); !broken.empty())
            fail(broken);
    }
    // The same opening still there: a later one may follow a close at once (a double click).
    if (expect_ == Expect::InfoClosed && infoOpen && openings == expectedOpening_)
        fail("the information window is still open after " + action_);
    if (expect_ == Expect::InfoOpen && (!infoOpen || openings != expectedOpening_))
        fail("the information window closed on " + action_);
    expect_ = Expect::Nothing;
    if (settings_.seconds && clock_.elapsed() >= nextProgress_) {
        nextProgress_ += 60000;
        std::fprintf(stderr, "monkey: %ld events, %lld s\n", input_.events(),
                     static_cast<long long>(clock_.elapsed() / 1000));
    }
    if (done()) {
        finish();
        return;
    }
    ++report_.actions;
    // The pupil waits and watches: steps only, one per turn of the event loop.
    if (waiting_ > 0 && handedOver_ && !QApplication::activePopupWidget()
        && (Form1->Timer1->isRunning() || !settings_.seededTicks)) {
        --waiting_;
        doing("watch the animation");
        tick();
        return;
    }
    waiting_ = 0;
    if (QApplication::activePopupWidget())
        popupAction();
    else if (!handedOver_)
        titleAction();
    else if (infoOpen)
        infoAction();
    else
        simulationAction();
}

void Monkey::expect(Expect what)
{
    expect_ = what;
    expectedOpening_ = report_.counts["info openings"];
}

void Monkey::doing(const std::string& what)
{
    action_ = what;
    if (settings_.traceFrom >= 0 && input_.events() >= settings_.traceFrom)
        std::fprintf(stderr, "action %ld: %s\n", report_.actions, what.c_str());
    recent_.push_back(std::to_string(input_.events()) + ": " + what);
    if (recent_.size() > 12)
        recent_.pop_front();
    watchdog_.doing(what + " (event " + std::to_string(input_.events()) + ")");
}

QPoint Monkey::global(QWidget* widget, QPoint local) const { return widget->mapToGlobal(local); }

QPoint Monkey::inside(QWidget* widget)
{
    return global(widget, QPoint(random_.below(std::max(1, widget->width())),
                                 random_.below(std::max(1, widget->height()))));
}

QPoint Monkey::insideVisible(QWidget* widget)
{
    const QRect visible = widget->visibleRegion().boundingRect();
    return global(widget, QPoint(random_.between(visible.left(), visible.right()),
                                 random_.between(visible.top(), visible.bottom())));
}

bool Monkey::onExit(QPoint at) const
{
    QWidget* exit = Form1->SpeedButton1;
    return QRect(exit->mapToGlobal(QPoint(0, 0)), exit->size()).adjusted(-2, -2, 2, 2).contains(at);
}

bool Monkey::reachable(QWidget* widget) const { return widget->isVisible() && !widget->visibleRegion().isEmpty(); }

void Monkey::keys(int key, Qt::KeyboardModifiers modifiers)
{
    for (const auto& k : KeyTable::all())
        if (k.code == key) {
            const Qt::KeyboardModifiers all = modifiers | k.fixed;
            input_.typeKey(key, all, KeyTable::textOf(k, all));
            return;
        }
    input_.typeKey(key, modifiers, {});
}

void Monkey::anyKey(bool typingOnly)
{
    const auto& table = KeyTable::all();
    for (;;) {
        const KeyTable::Key& key = table[std::size_t(random_.below(int(table.size())))];
        Qt::KeyboardModifiers modifiers = key.fixed;
        if (random_.chance(250))
            modifiers |= Qt::ShiftModifier;
        if (!typingOnly && random_.chance(80))
            modifiers |= Qt::ControlModifier;
        if (!typingOnly && random_.chance(40))
            modifiers |= Qt::AltModifier;
        const QString text = KeyTable::textOf(key, modifiers);
        if (typingOnly && !KeyTable::types(key))
            continue;
        doing("key " + QKeySequence(key.code | int(modifiers & ~Qt::KeypadModifier)).toString().toStdString());
        input_.typeKey(key.code, modifiers, text);
        return;
    }
}

// Before the hand-over: whatever a pupil does on the title screen that is not a
// left click or a typed character leaves it there; then one of those hands over.
void Monkey::titleAction()
{
    QWidget* title = formPresenta;
    if (titleActions_-- > 0) {
        switch (random_.weighted({30, 25, 15, 10, 20, 5})) {
        case 0:
            doing("title: step");
            tick();
            break;
        case 1:
            doing("title: move");
            input_.move(inside(title));
            break;
        case 2:
            doing("title: right or middle click");
            input_.click(inside(title), random_.chance(500) ? Qt::RightButton : Qt::MiddleButton);
            break;
        case 3:
            doing("title: wheel");
            input_.wheel(inside(title), QPoint(0, random_.chance(500) ? 120 : -120));
            break;
        case 4: {
            const auto& table = KeyTable::all();
            for (;;) {
                const KeyTable::Key& key = table[std::size_t(random_.below(int(table.size())))];
                const Qt::KeyboardModifiers modifiers =
                    key.fixed | (random_.chance(300) ? Qt::ShiftModifier : Qt::NoModifier)
                    | (random_.chance(200) ? Qt::AltModifier : Qt::NoModifier);
                const QString text = KeyTable::textOf(key, modifiers);
                if (!text.isEmpty() && text != u"\r" && text != u"\t")
                    continue;
                doing("title: key that types nothing " + QKeySequence(key.code).toString().toStdString());
                input_.typeKey(key.code, modifiers, text);
                break;
            }
            break;
        }
        default:
            doing("title: click on its key button");
            input_.click(global(formPresenta->Button1, QPoint(0, 0)));
            break;
        }
        return;
    }
    handOverSent_ = true;
    switch (random_.weighted({60, 10, 30})) {
    case 0:
        doing("title: left click (hand-over)");
        input_.click(inside(title));
        break;
    case 1:
        doing("title: double click (hand-over)");
        input_.doubleClick(inside(title));
        break;
    default:
        anyKey(true);
        action_ = "title: typed character (hand-over) " + action_;
        break;
    }
    if (!finished_ && !handedOver_)
        fail("the title did not hand over on " + action_);
}

void Monkey::tick()
{
    if (!Form1->Timer1->isRunning())
        return;   // a stopped timer fires nothing
    if (!settings_.seededTicks)
        return;
    Form1->Timer1->blockSignals(false);
    emit Form1->Timer1->fired();
    Form1->Timer1->blockSignals(true);
}

void Monkey::simulationAction()
{
    TForm1* f = Form1;
    switch (random_.weighted({350, 200, 50, 40, 40, 80, 80, 6, 4, 3, 30, 20, 10, 5, 15, 25})) {
    case 0:
        doing("step");
        tick();
        break;
    case 15:
        // On the clock a turn takes 10 ms: shorter waits, or a run would be mostly waiting.
        waiting_ = settings_.seededTicks ? (random_.chance(300) ? 400 : random_.between(10, 120)) : random_.between(2, 20);
        break;
    case 1:
        solidMoves();
        break;
    case 2:
        solidDrag();
        break;
    case 3:
        comboAction(f->Ctiposolido);
        break;
    case 4:
        comboAction(f->tipol);
        break;
    case 5:
        barraAction();
        break;
    case 6:
        anyKey(false);
        break;
    case 7:
        openInfo();
        break;
    case 8: {
        doing("press on SPINTA DI ARCHIMEDE, release elsewhere");
        const QPoint at = inside(f->Label5);
        input_.press(at, Qt::LeftButton);
        input_.move(at + QPoint(150, 60));
        input_.release(at + QPoint(150, 60), Qt::LeftButton);
        break;
    }
    case 9:
        if (!f->Memo2->isHidden()) {
            doing("click on the notice");
            input_.click(inside(f->Memo2), random_.chance(800) ? Qt::LeftButton : Qt::RightButton);
        }
        break;
    case 10:
        clickSomewhere(f);
        break;
    case 11:
        doing("wheel on the window");
        input_.wheel(inside(f), random_.chance(700) ? QPoint(0, random_.chance(500) ? 120 : -120)
                                                    : QPoint(random_.chance(500) ? 120 : -120, 0));
        break;
    case 12: {
        doing("rest on a control with a hint");
        QWidget* hinted[] = {f->lbautore, f->Label5, f->bilancia};
        QWidget* w = hinted[random_.below(3)];
        if (reachable(w)) {
            input_.move(inside(w));
            tick();
            input_.move(inside(w));
        }
        break;
    }
    case 13: {
        doing("press on Uscita, release elsewhere");
        const QPoint at = inside(f->SpeedButton1);
        input_.press(at, Qt::LeftButton);
        input_.move(at + QPoint(-120, -40));
        input_.release(at + QPoint(-120, -40), Qt::LeftButton);
        break;
    }
    case 14:
        scrollerAction();
        break;
    }
}

void Monkey::solidMoves()
{
    TForm1* f = Form1;
    doing("pointer over the solid");
    const int moves = random_.between(1, 8);
    const bool held = random_.chance(200);
    if (random_.chance(300)) {
        // The grip band runs from x 3 to 49: its edges, and the columns just outside.
        const int edges[] = {1, 2, 3, 4, 48, 49, 50, 51, -3, 56};
        walkX_ = edges[random_.below(10)];
    } else if (random_.chance(300)) {
        walkX_ = random_.between(-8, 62);
    }
    if (random_.chance(200))
        walkStep_ = -walkStep_;
    if (held)
        input_.press(global(f->Solido, QPoint(walkX_, walkY_)), Qt::LeftButton);
    for (int i = 0; i < moves; ++i) {
        walkY_ += walkStep_ * random_.between(0, 6);
        if (walkY_ < -12 || walkY_ > 92) {
            walkStep_ = -walkStep_;
            walkY_ = std::clamp(walkY_, -12, 92);
        }
        if (random_.chance(100))
            walkX_ += random_.between(-3, 3);
        input_.move(global(f->Solido, QPoint(walkX_, walkY_)));
        if (random_.chance(300))
            tick();
    }
    if (held)
        input_.release(global(f->Solido, QPoint(walkX_, walkY_)), Qt::LeftButton);
}

void Monkey::solidDrag()
{
    TForm1* f = Form1;
    const bool down = random_.chance(500);
    doing(down ? "drag the solid down" : "drag the solid up");
    QPoint at = global(f->Solido, QPoint(random_.between(3, 49), random_.between(5, 75)));
    const bool withButton = random_.chance(500);
    if (withButton)
        input_.press(at, Qt::LeftButton);
    const int moves = random_.between(3, 12);
    for (int i = 0; i < moves; ++i) {
        at.ry() += (down ? 1 : -1) * random_.between(1, 5);
        input_.move(at);
        if (random_.chance(500))
            tick();
    }
    if (withButton)
        input_.release(at, Qt::LeftButton);
}

void Monkey::comboAction(ComboBox* combo)
{
    if (!reachable(combo))
        return;
    const QString name = combo->objectName();
    const auto arrow = [&] { return global(combo, QPoint(combo->width() - random_.between(2, 16), random_.between(2, combo->height() - 3))); };
    const auto edit = [&] { return global(combo, QPoint(random_.between(2, combo->width() - 24), random_.between(2, combo->height() - 3))); };
    switch (random_.weighted({30, 15, 15, 10, 15, 5, 5})) {
    case 0:
        doing("open the list of " + name.toStdString());
        input_.click(arrow());
        count("lists opened");
        break;
    case 1: {
        doing("type into the edit field of " + name.toStdString());
        input_.click(edit());
        for (int i = random_.between(0, 4); i > 0; --i)
            anyKey(random_.chance(700));
        break;
    }
    case 2:
        doing("wheel on " + name.toStdString());
        input_.wheel(random_.chance(500) ? arrow() : edit(), QPoint(0, random_.chance(500) ? 120 : -120));
        break;
    case 3: {
        doing("press on the arrow of " + name.toStdString() + ", release on an item");
        input_.press(arrow(), Qt::LeftButton);
        QPoint at = global(combo, QPoint(combo->width() / 2, combo->height() + random_.between(0, 230)));
        input_.move(at);
        input_.release(at, Qt::LeftButton);
        break;
    }
    case 4: {
        doing("keys on " + name.toStdString());
        input_.click(edit());
        const int listKeys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home,
                                Qt::Key_End, Qt::Key_Return, Qt::Key_F4, Qt::Key_Escape};
        for (int i = random_.between(1, 4); i > 0; --i) {
            const int key = listKeys[random_.below(9)];
            keys(key, key == Qt::Key_Down && random_.chance(200) ? Qt::AltModifier : Qt::NoModifier);
            if (QApplication::activePopupWidget())
                break;
        }
        break;
    }
    case 5:
        doing("right click on the edit field of " + name.toStdString());
        input_.click(edit(), Qt::RightButton);
        break;
    default:
        doing("double click on the edit field of " + name.toStdString());
        input_.doubleClick(edit());
        break;
    }
}

void Monkey::barraAction()
{
    QScrollBar* bar = Form1->BARRA;
    if (!reachable(bar))
        return;
    switch (random_.weighted({35, 25, 15, 20})) {
    case 0:
        doing("click on BARRA");
        input_.click(inside(bar));
        break;
    case 1: {
        doing("drag on BARRA");
        QPoint at = inside(bar);
        input_.press(at, Qt::LeftButton);
        for (int i = random_.between(1, 6); i > 0; --i) {
            at += QPoint(random_.between(-20, 20), random_.between(-40, 40));
            input_.move(at);
            if (random_.chance(300))
                tick();
        }
        input_.release(at, Qt::LeftButton);
        break;
    }
    case 2:
        doing("wheel on BARRA");
        input_.wheel(inside(bar), QPoint(0, random_.chance(500) ? 120 : -120));
        break;
    default: {
        doing("keys on BARRA");
        input_.click(inside(bar));
        const int barKeys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
        for (int i = random_.between(1, 5); i > 0; --i)
            keys(barKeys[random_.below(6)]);
        break;
    }
    }
}

void Monkey::scrollerAction()
{
    QScrollArea* scroller = Form1->scroller();
    QScrollBar* bars[] = {scroller->horizontalScrollBar(), scroller->verticalScrollBar()};
    QScrollBar* bar = bars[random_.below(2)];
    if (!bar->isVisible()) {
        doing("wheel over the content");
        input_.wheel(inside(scroller->viewport()), QPoint(0, random_.chance(500) ? 120 : -120));
        return;
    }
    doing("scroll the window");
    QPoint at = inside(bar);
    input_.press(at, Qt::LeftButton);
    if (random_.chance(500)) {
        at += QPoint(random_.between(-200, 200), random_.between(-200, 200));
        input_.move(at);
    }
    input_.release(at, Qt::LeftButton);
}

void Monkey::clickSomewhere(QWidget* window)
{
    doing("click somewhere");
    QPoint at = inside(window);
    while (onExit(at))
        at = inside(window);
    if (random_.chance(100)) {
        input_.doubleClick(at);
        return;
    }
    const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
    input_.click(at, buttons[random_.below(4)]);
}

void Monkey::openInfo()
{
    QWidget* label = Form1->Label5;
    if (!reachable(label))
        return;
    const QPoint at = insideVisible(label);
    if (InputInjector::windowAt(at) != Form1 || Form1->childAt(Form1->mapFromGlobal(at)) != label)
        return;   // under the notice
    doing("click on SPINTA DI ARCHIMEDE");
    const long before = report_.counts["info openings"];
    input_.click(at);
    if (!finished_ && report_.counts["info openings"] == before)
        fail("a click on SPINTA DI ARCHIMEDE did not open the information window");
}

void Monkey::infoAction()
{
    TArchimede* info = Archimede;
    switch (random_.weighted({300, 200, 60, 40, 10, 15, 8, 80, 30, 8, 20})) {
    case 0:
        doing("step under the information window");
        tick();
        break;
    case 1:
        doing("type into the information text");
        if (QApplication::focusWidget() != info->Memo1 && reachable(info->Memo1))
            input_.click(insideVisible(info->Memo1));
        for (int i = random_.between(1, 10); i > 0 && !QApplication::activePopupWidget(); --i)
            anyKey(random_.chance(800));
        break;
    case 2:
        anyKey(false);
        break;
    case 3:
        // Above 96 dpi the controls grow inside a window that does not: chiudi may lie outside it.
        if (!reachable(info->Button1))
            break;
        doing("click on chiudi");
        input_.click(insideVisible(info->Button1));
        expect(Expect::InfoClosed);
        count("info closed by chiudi");
        break;
    case 4: {
        if (!reachable(info->Button1))
            break;
        doing("focus on chiudi, then a key");
        const QPoint at = insideVisible(info->Button1);
        input_.press(at, Qt::LeftButton);
        input_.move(at + QPoint(0, 80));
        input_.release(at + QPoint(0, 80), Qt::LeftButton);
        if (QApplication::focusWidget() == info->Button1) {
            const bool space = random_.chance(500);
            doing(space ? "Space on chiudi" : "Return on chiudi");
            keys(space ? Qt::Key_Space : Qt::Key_Return);
            expect(Expect::InfoClosed);
            count(space ? "info closed by Space on chiudi" : "info closed by Return on chiudi");
        }
        break;
    }
    case 5:
        doing("Escape on the information window");
        keys(Qt::Key_Escape);
        expect(Expect::InfoOpen);
        break;
    case 6:
        doing("close the information window from its frame");
        input_.closeWindow(info);
        expect(Expect::InfoClosed);
        count("info closed from the frame");
        break;
    case 7:
        blockedInput();
        break;
    case 8:
        clickSomewhere(info);
        break;
    case 9:
        doing("right click in the information text");
        input_.click(inside(info->Memo1), Qt::RightButton);
        break;
    default:
        doing("wheel in the information text");
        input_.wheel(inside(info->Memo1), QPoint(0, random_.chance(500) ? 120 : -120));
        break;
    }
}

// The simulation window under the open information window takes no input at all.
void Monkey::blockedInput()
{
    TForm1* f = Form1;
    QPoint at;
    for (int tries = 0; tries < 20; ++tries) {
        at = inside(f);
        if (!Archimede->frameGeometry().contains(at))
            break;
    }
    if (Archimede->frameGeometry().contains(at))
        return;
    const Form1Inputs before = inputsOf(f);
    QWidget* targets[] = {f->Solido, f->Label5, f->BARRA, f->Ctiposolido, f->tipol, f->SpeedButton1};
    QWidget* target = targets[random_.below(6)];
    if (reachable(target) && random_.chance(700)) {
        const QPoint p = inside(target);
        if (!Archimede->frameGeometry().contains(p))
            at = p;
    }
    doing("input to the simulation window under the information window");
    switch (random_.below(4)) {
    case 0:
        input_.click(at);
        break;
    case 1:
        input_.move(at);
        input_.move(at + QPoint(0, 4));
        break;
    case 2:
        input_.click(at, Qt::RightButton);
        break;
    default:
        input_.press(at, Qt::LeftButton);
        input_.move(at + QPoint(0, -10));
        input_.release(at + QPoint(0, -10), Qt::LeftButton);
        break;
    }
    if (!finished_ && !(inputsOf(f) == before))
        fail("input reached the simulation window while the information window was open");
}

void Monkey::popupAction()
{
    QWidget* popup = QApplication::activePopupWidget();
    auto* view = popup->findChild<QAbstractItemView*>();
    count("popup actions");
    switch (random_.weighted({40, 20, 15, 25, 10})) {
    case 0:
        if (view && view->model()->rowCount() > 0) {
            doing("click on an item of the open list");
            const QModelIndex item = view->model()->index(random_.below(view->model()->rowCount()), 0);
            input_.click(view->viewport()->mapToGlobal(view->visualRect(item).center()));
        } else {
            doing("click in the open menu");
            input_.click(inside(popup));
        }
        break;
    case 1:
        doing("move in the popup");
        input_.move(inside(popup));
        break;
    case 2:
        doing("wheel in the popup");
        input_.wheel(inside(popup), QPoint(0, random_.chance(500) ? 120 : -120));
        break;
    case 3: {
        const int popupKeys[] = {Qt::Key_Up,     Qt::Key_Down,  Qt::Key_PageUp, Qt::Key_PageDown,
                                 Qt::Key_Home,   Qt::Key_End,   Qt::Key_Return, Qt::Key_Enter,
                                 Qt::Key_Escape, Qt::Key_Space, Qt::Key_Tab,    Qt::Key_A,
                                 Qt::Key_G,      Qt::Key_F4,    Qt::Key_Left,   Qt::Key_Right};
        const int key = popupKeys[random_.below(16)];
        doing("key in the popup " + QKeySequence(key).toString().toStdString());
        keys(key);
        break;
    }
    default: {
        doing("click outside the popup");
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QPoint at;
        do
            at = QPoint(random_.below(screen.width()), random_.below(screen.height()));
        while (popup->geometry().contains(at) || onExit(at));
        input_.click(at);
        break;
    }
    }
}

void Monkey::finish()
{
    static int attempts = 0;
    if (++attempts > 50)
        fail("the run cannot reach its end: a popup or the information window will not close");
    if (QWidget* popup = QApplication::activePopupWidget()) {
        doing("end: close the popup");
        if (attempts % 2)
            keys(Qt::Key_Escape);
        else
            input_.click(popup->geometry().bottomRight() + QPoint(30, 30));
        return;
    }
    if (!handedOver_) {
        titleActions_ = 0;
        titleAction();
        return;
    }
    if (Archimede->inModalRun() && Archimede->isVisible()) {
        if (reachable(Archimede->Button1)) {
            doing("end: chiudi");
            input_.click(insideVisible(Archimede->Button1));
        } else {
            doing("end: close the information window from its frame");
            input_.closeWindow(Archimede);
        }
        return;
    }
    if (random_.chance(750)) {
        doing("end: click on Uscita");
        input_.click(inside(Form1->SpeedButton1));
    } else {
        doing("end: close the simulation window from outside");
        input_.closeWindow(Form1);
    }
    finished_ = true;
    input_.stopped = true;
    report_.events = input_.events();
    report_.ended = true;
    doing("end: the program shuts down");
}

void Monkey::afterEvent()
{
    if (finished_)
        return;
    watchdog_.beat();
    if (!handedOver_ && !formPresenta->isVisible() && Form1->isVisible()) {
        if (!handOverSent_)
            fail("the title handed over on " + action_);
        handedOver_ = true;
        report_.handOverAt = input_.events();
    }
    if (const std::string broken = invariants_.afterEvent(handedOver_); !broken.empty())
        fail(broken + " (after " + action_ + ")");
    if (selectionFired_ && !QApplication::activePopupWidget() && !Archimede->isVisible()) {
        selectionFired_ = false;
        // The window's own focus: which of its controls has it when the window is active.
        QWidget* focus = Form1->focusWidget();
        if (focus != Form1->BARRA)
            fail(std::string("after a choice in a list the keyboard focus is on ")
                 + (focus ? focus->metaObject()->className() : "nothing")
                 + ", not on BARRA (after " + action_ + ")");
    }
    invariants_.beforeTick();
    report_.events = input_.events();
    const sim::SimulationState& s = Form1->state();
    for (long v : {long(s.solido.top), long(s.liquido.top), long(s.barraPosition), long(s.ctiposolidoIndex),
                   long(s.tipolIndex), long(s.timerInterval), long(s.ultimay), long(Archimede->isVisible())})
        report_.digest = (report_.digest ^ std::uint64_t(v)) * 0x100000001B3ull;
}

void Monkey::afterTick()
{
    if (finished_)
        return;
    ++report_.ticks;
    watchdog_.beat();
    std::string broken = invariants_.afterTick();
    if (broken.empty())
        broken = invariants_.afterEvent(handedOver_);
    if (!broken.empty())
        fail(broken + " (after a step, following " + action_ + ")");
    const sim::SimulationState& s = Form1->state();
    if (s.timerInterval == 0)
        count(s.bilanciaVisible ? "rests on the bottom" : "rests floating");
    invariants_.beforeTick();
}

void Monkey::fail(const std::string& rule)
{
    report_.failure = rule;
    std::fprintf(stderr, "monkey: FAILED at event %ld (action %ld: %s), seed %llu:\n  %s\n", input_.events(),
                 report_.actions, action_.c_str(), static_cast<unsigned long long>(settings_.seed), rule.c_str());
    for (const std::string& line : recent_)
        std::fprintf(stderr, "monkey:   before: %s\n", line.c_str());
    std::fprintf(stderr, "monkey: replay with --seed %llu --events %ld\n",
                 static_cast<unsigned long long>(settings_.seed), input_.events() + 1);
    std::fflush(stderr);
    std::_Exit(2);
}
