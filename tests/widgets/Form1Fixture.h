#pragma once

#include "shared/WindowReferences.h"
#include "mainwindow/TForm1.h"
#include "platform/qt/CursorTable.h"
#include "platform/qt/Widgets.h"
#include "platform/pictures/ResourceCursor.h"

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using qtforms::qt;

// A simulation window made and shown as start-up makes it, with the two
// custom cursors registered first, as the title window does.
class Form1Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (auto [number, name] : {std::pair{5, "CURSOR_1"}, std::pair{6, "CURSOR_2"}}) {
            auto cursor = ResourceCursor::load(QString::fromLatin1(name));
            ASSERT_TRUE(cursor) << name;
            qtforms::CursorTable::enter(number, *cursor);
        }
        window = std::make_unique<TForm1>();
        Form1 = window.get();
        window->create();
        widget()->show();
        widget()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget()));
    }
    void TearDown() override
    {
        window.reset();
        Form1 = nullptr;
    }

    // What the window put on the screen (a widget grab would repaint it without
    // what lies beneath, which the inverting pen of the solid needs).
    QImage shot() const
    {
        // Pending repaints are posted update requests: delivered here they paint
        // and reach the surface now, however slow the run, before the grab.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QTest::qWait(30);
        return widget()->screen()->grabWindow(widget()->winId()).toImage().convertToFormat(QImage::Format_RGB888);
    }
    QColor at(const QImage& image, int x, int y) const { return image.pixelColor(x, y); }
    QRect box(const char* name) const { return qtforms::widgetOf(window->control(name))->geometry(); }
    // The window as the toolkit has it.
    qtforms::FormWidget* widget() const { return qtforms::qt(window.get()); }

    std::unique_ptr<TForm1> window;
};

inline std::string rgb(const QColor& c)
{
    return "(" + std::to_string(c.red()) + ", " + std::to_string(c.green()) + ", " + std::to_string(c.blue()) + ")";
}
