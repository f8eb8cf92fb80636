// Working the windows from the keyboard: the lists show their items whole, the
// Tab key visits only the controls that take the focus, and the focused bar
// shows that it has it.
#include "Form1Fixture.h"

#include "info/TArchimede.h"
#include "platform/qt/ComboBox.h"
#include "platform/qt/GroupBox.h"
#include "platform/qt/Label.h"
#include "platform/qt/Memo.h"
#include "platform/qt/Picture.h"
#include "platform/qt/ScrollBar.h"
#include "platform/qt/Shape.h"
#include "platform/qt/SpeedButton.h"
#include "platform/forms/Timer.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <vector>
#include "platform/qt/Widgets.h"

using qtforms::qt;

using qtforms::ComboBox;

namespace {
// Which columns of an image hold ink: a pixel well away from the background.
std::vector<bool> inkColumns(const QImage& image, const QColor& background)
{
    std::vector<bool> ink(size_t(image.width()), false);
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height() && !ink[size_t(x)]; ++y) {
            const QColor c = image.pixelColor(x, y);
            ink[size_t(x)] = std::abs(c.red() - background.red()) + std::abs(c.green() - background.green())
                                 + std::abs(c.blue() - background.blue())
                             > 120;
        }
    return ink;
}

int firstInk(const std::vector<bool>& ink)
{
    for (size_t x = 0; x < ink.size(); ++x)
        if (ink[x])
            return int(x);
    return -1;
}

int lastInk(const std::vector<bool>& ink)
{
    for (size_t x = ink.size(); x-- > 0;)
        if (ink[x])
            return int(x);
    return -1;
}

// Checks that `shown`, drawn by a control, holds `text` from its first character
// at the control's own small margin: the columns of ink match those of the text
// set in the same font from the left edge, as far as the control shows it.
void expectWholeFromTheStart(const QImage& shown, const QString& text, const QFont& font, const QColor& background,
                             const QColor& ink, bool mustFit)
{
    const QFontMetrics metrics(font);
    QImage reference(metrics.horizontalAdvance(text) + 4, shown.height(), QImage::Format_RGB32);
    reference.fill(background);
    {
        QPainter painter(&reference);
        painter.setFont(font);
        painter.setPen(ink);
        painter.drawText(0, (shown.height() + metrics.ascent() - metrics.descent()) / 2, text);
    }
    const auto expected = inkColumns(reference, background);
    const auto drawn = inkColumns(shown, background);
    const int offset = firstInk(drawn) - firstInk(expected);
    ASSERT_GE(firstInk(expected), 0) << text.toStdString();
    // A field scrolled to its end, or text cut at its start, starts left of the margin.
    EXPECT_GE(offset, 0) << "\"" << text.toStdString() << "\" is cut at its start";
    EXPECT_LE(offset, 8) << "\"" << text.toStdString() << "\" starts too far right";
    if (mustFit) {
        EXPECT_LT(lastInk(expected) + offset, shown.width())
            << "\"" << text.toStdString() << "\" does not fit: " << shown.width() << " pixels wide";
    }
    // Glyphs may land a pixel apart from where the painter sets them; an ellipsis,
    // or glyphs from another place in the text, change whole runs of columns.
    const auto near = [](const std::vector<bool>& ink, int x) {
        for (int i = std::max(0, x - 1); i <= x + 1 && i < int(ink.size()); ++i)
            if (ink[size_t(i)])
                return true;
        return false;
    };
    int compared = 0, differing = 0;
    for (int x = 0; x + offset < shown.width() && x < int(expected.size()); ++x, ++compared)
        differing += (expected[size_t(x)] && !near(drawn, x + offset)) || (drawn[size_t(x + offset)] && !near(expected, x));
    EXPECT_LE(differing, compared / 50) << "\"" << text.toStdString() << "\" is not drawn as set";
}

QColor mostCommon(const QImage& image)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most)
            best = it.key(), most = it.value();
    return QColor::fromRgb(best);
}

class Keyboard : public Form1Test {
protected:
    void SetUp() override
    {
        Form1Test::SetUp();
        qt(window.get())->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(qt(window.get())));
        window->Timer1->setInterval(0);
    }
    static bool within(const QWidget* focus, const QWidget* control)
    {
        return focus && (focus == control || control->isAncestorOf(focus));
    }
    void tab(bool backwards = false)
    {
        QTest::keyClick(QApplication::focusWidget(), backwards ? Qt::Key_Backtab : Qt::Key_Tab);
    }
};
}  // namespace

TEST_F(Keyboard, TheEditFieldShowsEachItemWholeFromItsFirstCharacter)
{
    for (ComboBox* list : {qt(window->Ctiposolido), qt(window->tipol)}) {
        QLineEdit* field = list->lineEdit();
        const QColor background = field->palette().color(QPalette::Base);
        const QColor text = field->palette().color(QPalette::Text);
        // The text at start, then every item as a choice writes it.
        expectWholeFromTheStart(field->grab().toImage(), list->currentText(), field->font(), background, text, false);
        for (int i = 0; i < list->count(); ++i) {
            list->setCurrentIndex(i);
            SCOPED_TRACE(list->itemText(i).toStdString());
            expectWholeFromTheStart(field->grab().toImage(), list->itemText(i), field->font(), background, text, false);
        }
        // A Tab into the field selects its text and keeps it in view from the start.
        list->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(field->selectedText(), list->currentText());
        EXPECT_EQ(field->cursorPosition(), 0);
        qt(window->BARRA)->setFocus();
    }
}

TEST_F(Keyboard, TheOpenListShowsEveryItemWhole)
{
    for (ComboBox* list : {qt(window->Ctiposolido), qt(window->tipol)}) {
        list->showPopup();
        QAbstractItemView* view = list->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
        const QImage shot = view->viewport()->grab().toImage();
        for (int i = 0; i < list->count(); ++i) {
            const QRect row = view->visualRect(list->model()->index(i, 0));
            const QImage cell = shot.copy(row);
            const QColor background = mostCommon(cell);
            const QColor ink = background == view->palette().color(QPalette::Highlight)
                                   ? view->palette().color(QPalette::HighlightedText)
                                   : view->palette().color(QPalette::Text);
            SCOPED_TRACE(list->itemText(i).toStdString());
            expectWholeFromTheStart(cell, list->itemText(i), view->font(), background, ink, true);
            // Room for the trailing blanks too, which an ellipsis would stand for.
            EXPECT_GE(row.width(), QFontMetrics(view->font()).horizontalAdvance(list->itemText(i)));
        }
        list->hidePopup();
    }
}

TEST_F(Keyboard, TabVisitsOnlyTheThreeControlsInTheirOrder)
{
    ASSERT_TRUE(qt(window->BARRA)->hasFocus());
    // The notice about small fonts, where it shows, comes after the liquids.
    std::vector<const QWidget*> forwards = {qt(window->tipol), qt(window->Ctiposolido), qt(window->BARRA), qt(window->tipol)};
    if (qt(window->Memo2)->isVisible())
        forwards.insert(forwards.begin() + 1, qt(window->Memo2));
    for (const QWidget* next : forwards) {
        tab();
        EXPECT_TRUE(within(QApplication::focusWidget(), next))
            << "Tab went to " << QApplication::focusWidget()->metaObject()->className() << " "
            << QApplication::focusWidget()->objectName().toStdString();
    }
    std::vector<const QWidget*> backwards = {qt(window->BARRA), qt(window->Ctiposolido), qt(window->tipol)};
    if (qt(window->Memo2)->isVisible())
        backwards.insert(backwards.begin() + 2, qt(window->Memo2));
    for (const QWidget* next : backwards) {
        tab(true);
        EXPECT_TRUE(within(QApplication::focusWidget(), next)) << "Shift+Tab went astray";
    }
    EXPECT_EQ(qt(window.get())->scroller()->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(qt(window.get())->scroller()->viewport()->focusPolicy(), Qt::NoFocus);
}

TEST_F(Keyboard, TheVisibleNoticeJoinsTheTabOrderAndTabTypesNothingInIt)
{
    qt(window->Memo2)->show();
    qt(window->Memo2)->raise();
    const QString before = qt(window->Memo2)->toPlainText();
    qt(window->tipol)->setFocus(Qt::TabFocusReason);
    tab();
    EXPECT_TRUE(qt(window->Memo2)->hasFocus());
    tab();
    EXPECT_TRUE(within(QApplication::focusWidget(), qt(window->Ctiposolido)));
    EXPECT_EQ(qt(window->Memo2)->toPlainText(), before);
}

TEST_F(Keyboard, ClicksOutsideTheControlsTakeNoFocus)
{
    QWidget* client = qt(window.get())->client();
    // The background, the top bar, the tank, the solid, a readout, a caption, the
    // scale and the floor: none of them takes the focus from the bar.
    const struct {
        const char* what;
        QWidget* widget;
        QPoint at;
    } clicks[] = {
        {"background", client, {700, 300}},
        {"top bar", qt(window->GroupBox1), {700, 30}},
        {"tank", qt(window->Panel1), {5, 100}},
        {"solid", qt(window->Solido), {27, 40}},
        {"readout", qt(window->PESOINFO), {5, 5}},
        {"caption", qt(window->Label7), {5, 5}},
        {"floor", qt(window->Image1), {400, 100}},
    };
    qt(window->bilancia)->show();
    for (const auto& click : clicks) {
        qt(window->BARRA)->setFocus();
        QTest::mouseClick(click.widget, Qt::LeftButton, {}, click.at);
        EXPECT_TRUE(qt(window->BARRA)->hasFocus()) << "a click on the " << click.what << " took the focus";
    }
    // On a small screen the window scrolls: its scroll bars take no focus either.
    for (QScrollBar* bar : {qt(window.get())->scroller()->verticalScrollBar(), qt(window.get())->scroller()->horizontalScrollBar()}) {
        if (!bar->isVisible())
            continue;
        qt(window->BARRA)->setFocus();
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 3, bar->height() - 3));
        EXPECT_TRUE(qt(window->BARRA)->hasFocus()) << "a click on the window's scroll bar took the focus";
    }
}

TEST_F(Keyboard, TheFocusedBarShowsARingAndNothingElseChanges)
{
    auto* bar = dynamic_cast<qtforms::ScrollBar*>(qt(window->BARRA));
    ASSERT_TRUE(bar);
    qt(window->Ctiposolido)->setFocus();
    const QImage without = bar->grab().toImage();
    bar->setFocus();
    ASSERT_TRUE(bar->hasFocus());
    const QImage with = bar->grab().toImage();
    ASSERT_EQ(with.size(), without.size());
    const QRect inside = bar->rect().adjusted(qtforms::ScrollBar::focusRingWidth, qtforms::ScrollBar::focusRingWidth,
                                              -qtforms::ScrollBar::focusRingWidth, -qtforms::ScrollBar::focusRingWidth);
    int ringChanged = 0, ring = 0, insideChanged = 0;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x) {
            const bool changed = with.pixel(x, y) != without.pixel(x, y);
            if (inside.contains(x, y)) {
                insideChanged += changed;
            } else {
                ++ring;
                ringChanged += changed;
            }
        }
    EXPECT_EQ(insideChanged, 0) << "the focus changed the bar's own drawing";
    EXPECT_GT(ringChanged, ring * 3 / 4) << "the focus ring is hard to see: " << ringChanged << " of " << ring;
    // It goes with the focus.
    qt(window->tipol)->setFocus();
    EXPECT_EQ(bar->grab().toImage(), without);
}

TEST(InformationKeyboard, TabInTheTextBoxMovesOnToChiudi)
{
    TArchimede window;
    Archimede = &window;
    window.create();
    qt(&window)->show();
    qt(&window)->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(qt(&window)));
    qt(window.Memo1)->setFocus();
    const QString before = qt(window.Memo1)->toPlainText();
    QTest::keyClick(qt(window.Memo1), Qt::Key_Tab);
    EXPECT_TRUE(qt(window.Button1)->hasFocus());
    QTest::keyClick(qt(window.Button1), Qt::Key_Backtab);
    EXPECT_TRUE(qt(window.Memo1)->hasFocus());
    EXPECT_EQ(qt(window.Memo1)->toPlainText(), before) << "Tab typed into the text box";
    window.hide();
    Archimede = nullptr;
}
