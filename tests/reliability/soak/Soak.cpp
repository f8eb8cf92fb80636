#include "soak/Soak.h"

#include "shared/WindowReferences.h"
#include "info/TArchimede.h"
#include "mainwindow/TForm1.h"
#include "platform/qt/Widgets.h"
#include "support/ResidentMemory.h"
#include "support/Watchdog.h"
#include "title/TformPresenta.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

using qtforms::ComboBox;
using qtforms::qt;

namespace {
const QEvent::Type stepEvent = static_cast<QEvent::Type>(QEvent::registerEventType());
constexpr int maxStepsToRest = 5000;
// Light enough to float in every liquid (cork, wood), heavy enough to sink in mercury (gold, platinum).
constexpr int light[] = {0, 7};
constexpr int heavy[] = {5, 6};

QPoint centre(QWidget* w) { return w->mapToGlobal(w->rect().center()); }
}  // namespace

Soak::Soak(const Settings& settings, Result& result, Watchdog& watchdog)
    : QObject(QCoreApplication::instance()), settings_(settings), result_(result), watchdog_(watchdog)
{
    postStep();
}

void Soak::customEvent(QEvent* event)
{
    if (event->type() == stepEvent)
        step();
}

void Soak::postStep() { QCoreApplication::postEvent(this, new QEvent(stepEvent)); }

void Soak::fail(const std::string& why)
{
    std::fprintf(stderr, "soak: FAILED in cycle %d: %s\n", result_.cycles, why.c_str());
    std::fflush(stderr);
    std::_Exit(2);
}

void Soak::step()
{
    if (finished_)
        return;
    if (!formPresenta || !Form1 || !Archimede) {
        postStep();
        return;
    }
    postStep();
    watchdog_.beat();
    ++result_.steps;
    if (!begun_) {
        begun_ = true;
        // The steps come from the soak, one per turn of the event loop, as fast as it turns.
        timer_.emplace(*Form1->Timer1).held = true;
        plan_.push_back([this] {
            input_.click(centre(qt(formPresenta)));
            return true;
        });
    }
    if (plan_.empty())
        planCycle();
    Command command = std::move(plan_.front());
    plan_.pop_front();
    // A command may run a nested loop (the hand-over, the information window) in
    // which later commands run; only one that has to wait goes back to the front.
    if (!command())
        plan_.push_front(std::move(command));
    result_.peakKb = std::max(result_.peakKb, ResidentMemory::kilobytes());
}

void Soak::choose(QWidget* combo, int row)
{
    auto* list = static_cast<ComboBox*>(combo);
    plan_.push_back([] {
        qt(Form1)->setFocus();
        return true;
    });
    plan_.push_back([this, list] {
        input_.click(list->mapToGlobal(QPoint(list->width() - 8, list->height() / 2)));
        return true;
    });
    plan_.push_back([this, list, row] {
        QAbstractItemView* view = list->view();
        if (!view->isVisible())
            fail("the list of " + list->objectName().toStdString() + " did not open");
        input_.click(view->viewport()->mapToGlobal(view->visualRect(view->model()->index(row, 0)).center()));
        return true;
    });
    plan_.push_back([this, list, row] {
        if (list->currentIndex() != row || QApplication::activePopupWidget())
            fail("the click did not choose item " + std::to_string(row) + " of " + list->objectName().toStdString());
        return true;
    });
}

Soak::Command Soak::waitForRest(bool onTheBottom)
{
    return [this, onTheBottom] {
        if (timer_->running()) {
            if (++waited_ > maxStepsToRest)
                fail(std::string("the solid does not come to rest ") + (onTheBottom ? "on the bottom" : "floating"));
            timer_->step();
            return false;
        }
        waited_ = 0;
        if (Form1->state().bilanciaVisible != onTheBottom)
            fail(std::string("the solid came to rest ") + (onTheBottom ? "floating, not on the bottom" : "on the bottom"));
        return true;
    };
}

void Soak::planCycle()
{
    const int cycle = result_.cycles;
    if (cycle == settings_.warmUpCycles)
        plan_.push_back([this] {
            result_.warmKb = ResidentMemory::kilobytes();
            result_.warmInUseKb = ResidentMemory::kilobytesInUse();
            return true;
        });
    if (cycle == settings_.cycles) {
        plan_.push_back([this] {
            result_.endKb = ResidentMemory::kilobytes();
            result_.endInUseKb = ResidentMemory::kilobytesInUse();
            input_.click(centre(qt(Form1->SpeedButton1)));
            finished_ = true;
            input_.stopped = true;
            result_.ended = true;
            return true;
        });
        return;
    }
    choose(qt(Form1->Ctiposolido), light[cycle % 2]);
    choose(qt(Form1->tipol), (cycle + 1) % 7);   // a new liquid puts the solid back above it: it falls
    plan_.push_back(waitForRest(false));
    choose(qt(Form1->Ctiposolido), heavy[cycle % 2]);
    plan_.push_back(waitForRest(true));
    choose(qt(Form1->Ctiposolido), light[(cycle + 1) % 2]);   // from the bottom it rises
    plan_.push_back(waitForRest(false));
    if (cycle % settings_.infoEvery == 0) {
        plan_.push_back([this] {
            input_.click(centre(qt(Form1->Label5)));
            return true;
        });
        for (int i = 0; i < 10; ++i)
            plan_.push_back([this] {
                if (timer_->running())
                    timer_->step();
                return true;
            });
        plan_.push_back([this] {
            if (!Archimede->visible())
                fail("the information window did not open");
            input_.click(centre(qt(Archimede->Memo1)));
            input_.typeKey(Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
            input_.click(centre(qt(Archimede->Button1)));
            ++result_.openings;
            return true;
        });
    }
    plan_.push_back([this] {
        ++result_.cycles;
        if (result_.cycles % 500 == 0)
            std::fprintf(stderr, "soak: %d cycles, %ld kB resident\n", result_.cycles, ResidentMemory::kilobytes());
        return true;
    });
}
