// The program's start-up and hand-over, step by step, with the time each step
// takes: the real windows, in the program's order, on the real platform. Run it
// beside MUSICA.mid, on a display and a sound server. With --click it waits for
// a real click on the title instead of handing over by itself; with --pieces it
// times, each at its first use in the process, the pieces the title's creation
// is made of, and the other two windows' creation.
#include "shared/WindowReferences.h"
#include "info/TArchimede.h"
#include "mainwindow/TForm1.h"
#include "phases/EventWatch.h"
#include "phases/PhaseClock.h"
#include "platform/midi/MidiSequencer.h"
#include "platform/pictures/ResourceCursor.h"
#include "platform/pictures/ResourcePicture.h"
#include "platform/qt/MediaPlayer.h"
#include "platform/qt/Toolkit.h"
#include "platform/qt/ToolkitEnvironment.h"
#include "platform/qt/Widgets.h"
#include "title/TformPresenta.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTimer>
#include <QtGlobal>
#include <memory>

using qtforms::Application;
using qtforms::qt;

namespace {
// Time on the title before the hand-over: the headline's ten ticks are over.
constexpr int titleMilliseconds = 1500;

int pieces(PhaseClock& clock)
{
    const QIcon icon = ResourcePicture::mainIcon();
    clock.mark("program icon decoded");
    const auto hand = ResourceCursor::load(QStringLiteral("CURSOR_1"));
    const auto grip = ResourceCursor::load(QStringLiteral("CURSOR_2"));
    clock.mark("two cursors loaded");
    MidiSequencer music;
    music.open(TformPresenta::musicFile);
    clock.mark("music device opened");
    QImage canvas(QGuiApplication::primaryScreen()->size(), QImage::Format_RGB32);
    canvas.fill(Qt::darkCyan);
    clock.mark("screen-sized canvas filled");
    music.play();
    clock.mark("music playing");
    auto form1 = std::make_unique<TForm1>();
    Form1 = form1.get();
    Form1->create();
    clock.mark("simulation window created");
    auto info = std::make_unique<TArchimede>();
    Archimede = info.get();
    Archimede->create();
    clock.mark("information window created");
    return icon.isNull() || !hand || !grip ? 1 : 0;
}
}  // namespace

int main(int argc, char** argv)
{
    PhaseClock clock;
    qtforms::ToolkitEnvironment::prepare();
    qtforms::Toolkit toolkit(argc, argv);
    Application& app = toolkit.application();
    clock.mark("application");
    const bool realClick = QCoreApplication::arguments().contains(QStringLiteral("--click"));
    if (QCoreApplication::arguments().contains(QStringLiteral("--pieces")))
        return pieces(clock);

    auto title = std::make_unique<TformPresenta>();
    formPresenta = title.get();
    auto form1 = std::make_unique<TForm1>();
    Form1 = form1.get();
    auto info = std::make_unique<TArchimede>();
    Archimede = info.get();
    clock.mark("constructors");

    const auto watchSimulation = [&] {
        // The top bar, not the window: the controls cover the window's own surface.
        new EventWatch(qt(Form1->GroupBox1), QEvent::Paint, [&] {
            clock.mark("simulation first paint");
            // The hand-over closes the music device once the window has painted,
            // at the loop's next turn, which comes before this call.
            QTimer::singleShot(0, qt(Form1), [&] {
                const auto* media = static_cast<const qtforms::MediaPlayer*>(formPresenta->media());
                clock.mark(media->sequencer().isOpen() ? "music device still open" : "music device closed");
                Application::instance()->terminate();
            });
        });
    };
    new EventWatch(qt(formPresenta), QEvent::Paint, [&] {
        clock.mark("title first paint");
        if (realClick) {
            new EventWatch(qt(formPresenta), QEvent::MouseButtonRelease, [&] { clock.mark("click taken"); });
            return;
        }
        QTimer::singleShot(titleMilliseconds, qt(formPresenta), [&] {
            clock.mark("hand-over");
            watchSimulation();
            formPresenta->FormClick();
        });
    });
    formPresenta->create();
    clock.mark("title created (music open, shown)");
    app.setMainForm(formPresenta);
    Form1->create();
    clock.mark("simulation window created");
    Archimede->create();
    clock.mark("information window created");
    if (realClick)
        watchSimulation();
    app.run();
    clock.mark("event loop ended");

    // The music device alone, once more, now that its files are in the page cache.
    MidiSequencer music;
    music.open(TformPresenta::musicFile);
    clock.mark("music device opened again");
    music.play();
    clock.mark("music playing");
    music.close();
    clock.mark("music device closed again");
    return 0;
}
