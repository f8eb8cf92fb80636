#pragma once

#include <QJsonArray>

class QAccessibleInterface;
class QWidget;

// What a screen reader finds in a window, item by item in the toolkit's tree
// order (the order a reader walks): each item's role as the toolkit names it,
// its name, the captions it is labelled by, its value as a reader gives it,
// and whether it can be seen. Hidden
// items stay in, marked, as a reader keeps them.
class AccessibleTree {
public:
    static QJsonArray of(QWidget* window);

private:
    static void walk(QAccessibleInterface* item, int depth, QJsonArray& rows);
    static QString value(QAccessibleInterface* item);
};
