// The animation repaints only the strips that change: at every step of a fall,
// a rise, a drag and the settling of a floating solid, what is on the screen
// must be, pixel for pixel, what a repaint of the whole window gives.
#include "Form1Fixture.h"

#include "platform/forms/TextLines.h"
#include "platform/forms/Timer.h"
#include "platform/qt/Label.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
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

// The shapes, the tank and the readouts write the window's pixels themselves
// where the toolkit paints into the window; a grab paints through a painter
// instead. Both must give the same pixels at every step.
TEST_F(RepaintTest, PixelsWrittenDirectlyAreThoseAPainterPaints)
{
    const auto painterAlike = [this](const char* motion, int steps) {
        const QImage painted = settled().convertToFormat(QImage::Format_RGB32);
        const QImage grabbed = widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (painted == grabbed)
            return true;
        ADD_FAILURE() << motion << ", step " << steps << ": the window differs from a grab of it";
        return false;
    };
    for (int solid : {iron, cork}) {
        choose(solid);
        const char* motion = solid == iron ? "iron's fall" : "cork's rise";
        for (int steps = 1; window->Timer1->interval() != 0 && steps < stepLimit; ++steps) {
            step();
            if (!painterAlike(motion, steps))
                break;
        }
    }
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

namespace {
struct LabelCase {
    const char* caption;
    QRect box;
    qtforms::Label::Alignment alignment;
    bool autoSize;
};

// What a label showed when it shaped its caption at every paint: each line
// broken by the one rule and drawn as text from the top of its box.
QImage drawnAsText(const QString& caption, QSize box, const QFont& font, const QColor& ink, const QColor& ground,
                   bool right)
{
    QImage image(box, QImage::Format_RGB32);
    image.fill(ground);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(ink);
    const QFontMetrics metrics(font);
    const auto lines = forms::breakAtBlanks(caption.toStdString(), box.width(), [&](const std::string& text) {
        return metrics.horizontalAdvance(QString::fromStdString(text));
    });
    int top = 0;
    for (const std::string& text : lines) {
        if (top >= box.height())
            break;
        const QString line = QString::fromStdString(text);
        painter.drawText(right ? box.width() - metrics.horizontalAdvance(line) : 0, top + metrics.ascent(), line);
        top += metrics.height();
    }
    return image;
}
}  // namespace

// The label breaks and measures its caption once, when it changes, not at
// every paint: the pixels must be those of the text measured and drawn afresh,
// from one caption to the next as the readouts change.
TEST(LabelPaint, LinesLaidOutOnceDrawWhatTheTextDrew)
{
    using Alignment = qtforms::Label::Alignment;
    const LabelCase cases[] = {
        {"     24.00", {138, 162, 62, 23}, Alignment::Right, true},
        {"    544.00", {526, 316, 85, 23}, Alignment::Right, false},
        {"      1.76", {524, 198, 88, 27}, Alignment::Right, false},
        {"-1.00", {524, 198, 88, 27}, Alignment::Right, false},
        {"0", {526, 316, 85, 23}, Alignment::Right, false},
        {" Peso del liquido spostato ", {408, 290, 117, 51}, Alignment::Left, false},
        {"----  Volume liquido         spostato ", {372, 174, 145, 51}, Alignment::Left, false},
        {"SPINTA DI ARCHIMEDE ", {10, 144, 111, 41}, Alignment::Left, false},
        {"Cavità di :", {166, 46, 75, 23}, Alignment::Left, true},
        {"Peso specifico del liquido", {410, 234, 111, 47}, Alignment::Left, false},
    };
    const QColor teal(0, 128, 128), ink(255, 255, 0);
    const forms::Font face{"Comic Sans MS", 16, forms::Color(255, 255, 0), false};
    QWidget parent;
    parent.resize(1024, 768);
    parent.show();
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(c.caption);
        qtforms::Label label(&parent);
        label.setFont(face);
        label.setBackground(forms::Color(0, 128, 128));
        label.setAlignment(c.alignment);
        label.setAutoSize(c.autoSize);
        label.setGeometry(c.box);
        label.show();
        // From a caption of other digits to this one, as a readout changes.
        for (const char* caption : {"     80.00", c.caption}) {
            label.setCaption(caption);
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        const QFont font = qtforms::toQt(face);
        const QFontMetrics metrics(font);
        const QString caption = QString::fromUtf8(c.caption);
        if (c.autoSize) {
            const int width = metrics.horizontalAdvance(caption);
            const int left = c.alignment == Alignment::Right ? c.box.right() + 1 - width : c.box.left();
            EXPECT_EQ(label.geometry(), QRect(left, c.box.top(), width, metrics.height()));
        }
        const QImage expected = drawnAsText(caption, label.size(), font, ink, teal, c.alignment == Alignment::Right);
        EXPECT_EQ(label.grab().toImage().convertToFormat(QImage::Format_RGB32), expected);
    }
}
