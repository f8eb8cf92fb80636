#include "monkey/MonkeyHands.h"

#include "mainwindow/TForm1.h"
#include "monkey/KeyTable.h"
#include "platform/qt/Widgets.h"
#include "shared/WindowReferences.h"
#include "support/Watchdog.h"

#include <QKeySequence>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

MonkeyHands::MonkeyHands(const MonkeySettings& settings, MonkeyReport& report, Watchdog& watchdog)
    : settings(settings), report(report), random(settings.seed), watchdog_(watchdog)
{
    input.traceFrom = settings.traceFrom;
    report.seed = settings.seed;
}

void MonkeyHands::doing(const std::string& what)
{
    action_ = what;
    if (settings.traceFrom >= 0 && input.events() >= settings.traceFrom)
        std::fprintf(stderr, "action %ld: %s\n", report.actions, what.c_str());
    recent_.push_back(std::to_string(input.events()) + ": " + what);
    if (recent_.size() > 12)
        recent_.pop_front();
    watchdog_.doing(what + " (event " + std::to_string(input.events()) + ")");
}

void MonkeyHands::expect(Expect what)
{
    expected = what;
    expectedOpening = infoOpenings();
}

void MonkeyHands::fail(const std::string& rule)
{
    report.failure = rule;
    std::fprintf(stderr, "monkey: FAILED at event %ld (action %ld: %s), seed %llu:\n  %s\n", input.events(),
                 report.actions, action_.c_str(), static_cast<unsigned long long>(settings.seed), rule.c_str());
    for (const std::string& line : recent_)
        std::fprintf(stderr, "monkey:   before: %s\n", line.c_str());
    std::fprintf(stderr, "monkey: replay with --seed %llu --events %ld\n",
                 static_cast<unsigned long long>(settings.seed), input.events() + 1);
    std::fflush(stderr);
    std::_Exit(2);
}

void MonkeyHands::tick()
{
    if (!timer->running())
        return;   // a stopped timer fires nothing
    if (!settings.seededTicks)
        return;
    timer->step();
}

QPoint MonkeyHands::global(QWidget* widget, QPoint local) const { return widget->mapToGlobal(local); }

QPoint MonkeyHands::inside(QWidget* widget)
{
    return global(widget, QPoint(random.below(std::max(1, widget->width())),
                                 random.below(std::max(1, widget->height()))));
}

QPoint MonkeyHands::insideVisible(QWidget* widget)
{
    const QRect visible = widget->visibleRegion().boundingRect();
    return global(widget, QPoint(random.between(visible.left(), visible.right()),
                                 random.between(visible.top(), visible.bottom())));
}

bool MonkeyHands::reachable(QWidget* widget) const
{
    return widget->isVisible() && !widget->visibleRegion().isEmpty();
}

bool MonkeyHands::onExit(QPoint at) const
{
    QWidget* exit = qtforms::qt(Form1->SpeedButton1);
    return QRect(exit->mapToGlobal(QPoint(0, 0)), exit->size()).adjusted(-2, -2, 2, 2).contains(at);
}

QPoint MonkeyHands::notch() { return QPoint(0, random.chance(500) ? 120 : -120); }

void MonkeyHands::keys(int key, Qt::KeyboardModifiers modifiers)
{
    for (const auto& k : KeyTable::all())
        if (k.code == key) {
            const Qt::KeyboardModifiers all = modifiers | k.fixed;
            input.typeKey(key, all, KeyTable::textOf(k, all));
            return;
        }
    input.typeKey(key, modifiers, {});
}

void MonkeyHands::anyKey(bool typingOnly)
{
    const auto& table = KeyTable::all();
    for (;;) {
        const KeyTable::Key& key = table[std::size_t(random.below(int(table.size())))];
        Qt::KeyboardModifiers modifiers = key.fixed;
        if (random.chance(250))
            modifiers |= Qt::ShiftModifier;
        if (!typingOnly && random.chance(80))
            modifiers |= Qt::ControlModifier;
        if (!typingOnly && random.chance(40))
            modifiers |= Qt::AltModifier;
        const QString text = KeyTable::textOf(key, modifiers);
        if (typingOnly && !KeyTable::types(key))
            continue;
        doing("key " + QKeySequence(key.code | int(modifiers & ~Qt::KeypadModifier)).toString().toStdString());
        input.typeKey(key.code, modifiers, text);
        return;
    }
}

void MonkeyHands::clickSomewhere(QWidget* window)
{
    doing("click somewhere");
    QPoint at = inside(window);
    while (onExit(at))
        at = inside(window);
    if (random.chance(100)) {
        input.doubleClick(at);
        return;
    }
    const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
    input.click(at, buttons[random.below(4)]);
}
