// The title hands over silent at once, and closes its music device only once
// the simulation window has been painted: the window does not wait for it.
#include "shared/WindowReferences.h"
#include "info/TArchimede.h"
#include "mainwindow/TForm1.h"
#include "platform/qt/MediaPlayer.h"
#include "platform/qt/Widgets.h"
#include "title/TformPresenta.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using qtforms::qt;

namespace {
struct Music {
    bool playing;
    bool open;
};

// The window's paint events, each with the music as it was then.
class PaintWatch : public QObject {
public:
    PaintWatch(QWidget* window, const qtforms::MediaPlayer& media) : window_(window), media_(media)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    std::vector<Music> seen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == window_)
            seen.push_back({media_.sequencer().isPlaying(), media_.sequencer().isOpen()});
        return false;
    }

private:
    QWidget* window_;
    const qtforms::MediaPlayer& media_;
};
}  // namespace

TEST(HandOver, StopsTheMusicBeforeTheWindowPaintsAndClosesItAfter)
{
    const QString here = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(SPINTA_MUSIC_FOLDER));
    auto title = std::make_unique<TformPresenta>();
    formPresenta = title.get();
    title->create();
    QDir::setCurrent(here);
    auto simulation = std::make_unique<TForm1>();
    Form1 = simulation.get();
    Form1->create();
    const auto& media = dynamic_cast<const qtforms::MediaPlayer&>(*title->media());
    ASSERT_TRUE(media.sequencer().isOpen());

    PaintWatch watch(qt(simulation.get()), media);
    Music afterwards{true, true};
    bool closedInTime = false;
    QTimer::singleShot(0, [&] {
        // The hand-over runs the simulation window modally from here on.
        title->FormClick();
    });
    // Looked at from inside the modal run, once the window has painted and the
    // loop has turned: then the run is ended.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (watch.seen.empty())
            return;
        if (media.sequencer().isOpen())
            return;
        closedInTime = true;
        afterwards = {media.sequencer().isPlaying(), media.sequencer().isOpen()};
        poll.stop();
        Form1.form().close();
    });
    poll.start(5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return closedInTime; }, 10000));

    ASSERT_FALSE(watch.seen.empty()) << "the simulation window never painted";
    EXPECT_FALSE(watch.seen.front().playing) << "the music still played at the window's first paint";
    EXPECT_TRUE(watch.seen.front().open) << "the device was closed before the window's first paint";
    EXPECT_TRUE(closedInTime) << "the device was never closed after the first paint";
    EXPECT_FALSE(afterwards.open);
    Form1 = nullptr;
    formPresenta = nullptr;
}
