#include "platform/qt/CursorTable.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QVariant>
#include <QWidget>

namespace qtforms {

namespace {
const char* const numberProperty = "cursorNumber";

class CursorRefresher : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Enter) {
            auto* widget = static_cast<QWidget*>(watched);
            widget->setCursor(CursorTable::cursor(CursorTable::numberOf(widget)));
        }
        return false;
    }
};
}  // namespace

QHash<int, QCursor>& CursorTable::table()
{
    static QHash<int, QCursor> cursors;
    return cursors;
}

void CursorTable::enter(int number, const QCursor& cursor) { table().insert(number, cursor); }

void CursorTable::remove(int number) { table().remove(number); }

QCursor CursorTable::cursor(int number)
{
    if (number == crSize)
        return QCursor(Qt::SizeAllCursor);
    return table().value(number, QCursor(Qt::ArrowCursor));
}

int CursorTable::numberOf(const QWidget* widget) { return widget->property(numberProperty).toInt(); }

bool CursorTable::hasOwn(const QWidget* widget) { return widget->property(numberProperty).isValid(); }

void CursorTable::assign(QWidget* widget, int number)
{
    const bool first = !widget->property(numberProperty).isValid();
    widget->setProperty(numberProperty, number);
    if (first)
        widget->installEventFilter(new CursorRefresher(widget));
    widget->setCursor(cursor(number));
    // A combo box's edit field is a control of its own that would show the text cursor.
    if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->lineEdit())
        assign(combo->lineEdit(), number);
}

}  // namespace qtforms
