// The simulation window's animation on the real platform: the iron solid sinks
// from the top of the tank to the bottom at the 10 ms interval, and this counts
// the steps (Timer1Timer calls), their rate, the process's CPU time per step,
// and what each step repaints, widget by widget. Needs a display.
#include "shared/WindowReferences.h"
#include "mainwindow/TForm1.h"
#include "phases/EventWatch.h"
#include "phases/PaintCounter.h"
#include "platform/qt/Toolkit.h"
#include "platform/qt/ToolkitEnvironment.h"
#include "platform/qt/Widgets.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>

using qtforms::Application;
using qtforms::qt;

namespace {
constexpr int iron = 4;

double cpuMilliseconds()
{
    timespec used {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return static_cast<double>(used.tv_sec) * 1e3 + static_cast<double>(used.tv_nsec) / 1e6;
}

void report(int steps, double seconds, double cpu, const PaintCounter& counter)
{
    std::printf("steps\t%d\nsteps per second\t%.1f\nCPU per step (ms)\t%.3f\n", steps, steps / seconds,
                cpu / steps);
    QList<QString> names = counter.tallies().keys();
    std::sort(names.begin(), names.end(), [&](const QString& a, const QString& b) {
        return counter.tallies()[a].pixels > counter.tallies()[b].pixels;
    });
    std::printf("widget\tpaints per step\tpixels per step\n");
    for (const QString& name : names) {
        const PaintCounter::Tally& t = counter.tallies()[name];
        std::printf("%s\t%.2f\t%.0f\n", name.toUtf8().constData(), static_cast<double>(t.paints) / steps,
                    static_cast<double>(t.pixels) / steps);
    }
    std::fflush(stdout);
}
}  // namespace

int main(int argc, char** argv)
{
    qtforms::ToolkitEnvironment::prepare();
    qtforms::Toolkit toolkit(argc, argv);
    Application& app = toolkit.application();
    auto form1 = std::make_unique<TForm1>();
    Form1 = form1.get();
    Form1->create();

    int steps = 0;
    QElapsedTimer clock;
    double cpuAtStart = 0;
    std::unique_ptr<PaintCounter> counter;
    // Counted after the window's own step, which may stop the timer.
    Form1->Timer1->onTimer = [&, windowStep = std::move(Form1->Timer1->onTimer)] {
        windowStep();
        if (!counter)
            return;
        ++steps;
        if (Form1->Timer1->interval() != 0)
            return;
        // The last step stopped the timer: let its repaint happen, then report.
        const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        QTimer::singleShot(50, qt(Form1), [&, seconds] {
            report(steps, seconds, cpuMilliseconds() - cpuAtStart, *counter);
            Application::instance()->terminate();
        });
    };
    new EventWatch(qt(Form1->GroupBox1), QEvent::Paint, [&] {
        QTimer::singleShot(300, qt(Form1), [&] {
            counter = std::make_unique<PaintCounter>();
            clock.start();
            cpuAtStart = cpuMilliseconds();
            qt(Form1->Ctiposolido)->setCurrentIndex(iron);
        });
    });
    QTimer::singleShot(0, qt(Form1), [] { Form1->showModal(); });
    app.run();
    return 0;
}
