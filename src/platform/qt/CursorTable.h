#pragma once

#include <QCursor>
#include <QHash>

class QWidget;

namespace qtforms {

// The screen's table of cursor numbers. A control names a number; the image is
// looked up each time the pointer enters the control, so the order of
// registering and naming does not matter.
class CursorTable {
public:
    static constexpr int crSize = -22;

    static void enter(int number, const QCursor& cursor);
    static void remove(int number);
    static QCursor cursor(int number);
    // Gives the widget the cursor of that number, now and whenever the pointer enters it.
    static void assign(QWidget* widget, int number);
    // The number the widget was given, 0 (the arrow) if none.
    static int numberOf(const QWidget* widget);
    // Whether the widget was given a number at all.
    static bool hasOwn(const QWidget* widget);

private:
    static QHash<int, QCursor>& table();
};

}  // namespace qtforms
