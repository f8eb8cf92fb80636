// The animation repaints only the strips that change: at every step of a fall,
// a rise, a drag and the settling of a floating solid, what is on the screen
// must be, pixel for pixel, what a repaint of the whole window gives.
#include "Form1Fixture.h"

#include "platform/forms/Timer.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <functional>

namespace {
constexpr int cork = 0, iron = 4;
// More steps than any of the motions below takes to come to rest.
constexpr int stepLimit = 600;

// Every pixel the widgets of a window are asked to paint, while it lives.
class PaintedPixels : public QObject {
public:
    PaintedPixels() { QCoreApplication::instance()->installEventFilter(this); }
    long long take() { return std::exchange(pixels_, 0); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType())
            for (const QRect& r : static_cast<QPaintEvent*>(event)->region())
                pixels_ += static_cast<long long>(r.width()) * r.height();
        return false;
    }

private:
    long long pixels_ = 0;
};
}  // namespace

class RepaintTest : public Form1Test {
protected:
    void SetUp() override
    {
        Form1Test::SetUp();
        // The test takes the steps itself, so that none comes between the two
        // pictures of one state.
        step = std::move(window->Timer1->onTimer);
        window->Timer1->onTimer = [] {};
        settled();
    }

    // The screen once every repaint asked for has been made.
    QImage settled() const
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        return widget()->screen()->grabWindow(widget()->winId()).toImage();
    }

    // The screen once every widget of the window has painted the whole of
    // itself again (a repaint of the window alone leaves its opaque children).
    QImage repaintedWhole() const
    {
        widget()->update();
        for (QWidget* child : widget()->findChildren<QWidget*>())
            child->update();
        return settled();
    }

    // Steps until the solid rests, checking the screen after each one. Returns
    // the number of steps taken.
    int stepToRest(const char* motion)
    {
        int steps = 0;
        while (window->Timer1->interval() != 0 && steps < stepLimit) {
            step();
            ++steps;
            expectWholeRepaintAlike(motion, steps);
        }
        EXPECT_LT(steps, stepLimit) << motion << ": the solid never came to rest";
        return steps;
    }

    void expectWholeRepaintAlike(const char* motion, int steps)
    {
        const QImage painted = settled();
        const QImage whole = repaintedWhole();
        ASSERT_EQ(painted.size(), whole.size());
        if (painted == whole)
            return;
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x)
                if (painted.pixel(x, y) != whole.pixel(x, y)) {
                    ADD_FAILURE() << motion << ", step " << steps << ": first differing pixel at (" << x << ", "
                                  << y << "): " << rgb(painted.pixelColor(x, y)) << " painted, "
                                  << rgb(whole.pixelColor(x, y)) << " in a whole repaint";
                    return;
                }
    }

    void choose(int solid)
    {
        qt(window->Ctiposolido)->setCurrentIndex(solid);
        expectWholeRepaintAlike("the choice", 0);
    }

    // The pointer moving over the solid by a few pixels, a step after each.
    void drag(int fromY, int toY)
    {
        QWidget* solid = qt(window->Solido);
        const int by = toY > fromY ? 3 : -3;
        for (int y = fromY; by > 0 ? y <= toY : y >= toY; y += by) {
            const QPointF at(20, y);
            QMouseEvent move(QEvent::MouseMove, at, solid->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QCoreApplication::sendEvent(solid, &move);
            step();
            expectWholeRepaintAlike("the drag", y);
        }
    }

    std::function<void()> step;
};

TEST_F(RepaintTest, FallRiseDragAndRestPaintWhatAWholeRepaintPaints)
{
    choose(iron);
    EXPECT_GT(stepToRest("iron's fall"), 100);
    choose(cork);
    EXPECT_GT(stepToRest("cork's rise"), 50);
    drag(10, 60);
    drag(60, 10);
    EXPECT_GT(stepToRest("cork floating back to rest"), 0);
}

TEST_F(RepaintTest, AFallingStepPaintsItsStripsOnly)
{
    choose(iron);
    step();
    settled();
    PaintedPixels painted;
    // Mid-fall: the solid moves by a row, the liquid's surface by at most one.
    for (int i = 0; i < 20; ++i) {
        step();
        settled();
    }
    const QRect solid = box("Solido");
    // Two rows of the solid and two of the liquid's width, the bars' ends and
    // a changed readout or two, against a whole solid's area a step before.
    EXPECT_LT(painted.take() / 20, solid.width() * solid.height() / 2);
}
