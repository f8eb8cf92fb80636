#include "platform/qt/AccessibleControl.h"

#include "platform/qt/Accessibility.h"
#include "platform/qt/AccessibleTextCell.h"
#include "platform/qt/GroupBox.h"
#include "platform/qt/Label.h"
#include "platform/qt/Picture.h"
#include "platform/qt/Shape.h"

#include <QAbstractButton>
#include <QWidget>

namespace qtforms {

AccessibleControl::AccessibleControl(QWidget* widget) : QAccessibleWidget(widget) {}

AccessibleControl::~AccessibleControl()
{
    for (AccessibleTextCell* cell : cells_)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cell));
}

QAccessible::Role AccessibleControl::role() const
{
    const QWidget* w = widget();
    if (const auto described = Accessibility::role(w))
        return *described;
    if (dynamic_cast<const Label*>(w))
        return QAccessible::StaticText;
    if (dynamic_cast<const Shape*>(w) || dynamic_cast<const Picture*>(w))
        return QAccessible::Graphic;
    if (dynamic_cast<const GroupBox*>(w))
        return QAccessible::Grouping;
    if (qobject_cast<const QAbstractButton*>(w))
        return QAccessible::Button;
    if (w->isWindow())
        return w->windowType() == Qt::Dialog ? QAccessible::Dialog : QAccessible::Window;
    return QAccessibleWidget::role();
}

bool AccessibleControl::showsText() const
{
    return dynamic_cast<const Label*>(widget()) || qobject_cast<const QAbstractButton*>(widget());
}

QString AccessibleControl::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name: {
        const QString name = QAccessibleWidget::text(t);
        return name.isEmpty() && showsText() ? readText() : name;
    }
    case QAccessible::Value:
        return showsText() ? readText() : QString();
    default:
        return QAccessibleWidget::text(t);
    }
}

const Shape* AccessibleControl::panelShape() const
{
    const auto* shape = dynamic_cast<const Shape*>(widget());
    return shape && shape->paintedByPanel() ? shape : nullptr;
}

QRect AccessibleControl::rect() const
{
    const Shape* shape = panelShape();
    if (!shape)
        return QAccessibleWidget::rect();
    if (!shape->visible() || !shape->parentWidget()->isVisible())
        return {};
    return QRect(shape->parentWidget()->mapToGlobal(shape->pos()), shape->size());
}

QAccessible::State AccessibleControl::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (const Shape* shape = panelShape()) {
        const bool shown = shape->visible() && shape->parentWidget()->isVisible();
        state.invisible = !shown;
        state.offscreen = !shown;
    }
    // A control its parent clips away entirely cannot be seen, whatever its own flag
    // says; one without a size draws nothing to clip and is there for readers alone.
    const QWidget* w = widget();
    if (!w->isWindow() && w->parentWidget() && !w->geometry().isEmpty()
        && !w->geometry().intersects(w->parentWidget()->rect())) {
        state.invisible = true;
        state.offscreen = true;
    }
    state.readOnly = showsText();
    return state;
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> AccessibleControl::relations(
    QAccessible::Relation match) const
{
    return QAccessibleWidget::relations(match) + Accessibility::captionRelations(widget(), match);
}

void* AccessibleControl::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TextInterface)
        return showsText() ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
    return QAccessibleWidget::interface_cast(t);
}

void AccessibleControl::syncCells() const
{
    if (!Accessibility::hasTextCells(widget()))
        return;
    const auto count = Accessibility::textCells(widget()).size();
    while (cells_.size() > count)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cells_.takeLast()));
    while (cells_.size() < count) {
        auto* cell = new AccessibleTextCell(widget(), int(cells_.size()));
        QAccessible::registerAccessibleInterface(cell);
        cells_.append(cell);
    }
}

int AccessibleControl::childCount() const
{
    syncCells();
    return QAccessibleWidget::childCount() + int(cells_.size());
}

QAccessibleInterface* AccessibleControl::child(int index) const
{
    syncCells();
    const int widgets = QAccessibleWidget::childCount();
    if (index < widgets)
        return QAccessibleWidget::child(index);
    return index - widgets < cells_.size() ? cells_[index - widgets] : nullptr;
}

int AccessibleControl::indexOfChild(const QAccessibleInterface* child) const
{
    syncCells();
    for (qsizetype i = 0; i < cells_.size(); ++i)
        if (cells_[i] == child)
            return QAccessibleWidget::childCount() + int(i);
    return QAccessibleWidget::indexOfChild(child);
}

bool AccessibleControl::pressable() const
{
    return Accessibility::hasPressAction(widget())
           || (role() == QAccessible::Button && qobject_cast<const QAbstractButton*>(widget()));
}

QStringList AccessibleControl::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    if (pressable())
        names.prepend(pressAction());
    return names;
}

void AccessibleControl::doAction(const QString& actionName)
{
    if (actionName != pressAction() || !pressable())
        QAccessibleWidget::doAction(actionName);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget()); button && !Accessibility::hasPressAction(button))
        // Queued like every press: the click may end the program or run a window.
        QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
    else
        Accessibility::press(widget());
}

QString AccessibleControl::readText() const { return Accessibility::shownText(widget()); }

QRect AccessibleControl::readRect() const { return rect(); }

}  // namespace qtforms
