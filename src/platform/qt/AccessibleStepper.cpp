#include "platform/qt/AccessibleStepper.h"

#include "platform/qt/Accessibility.h"
#include "platform/qt/ScrollBar.h"

namespace qtforms {

AccessibleStepper::AccessibleStepper(ScrollBar* bar) : QAccessibleWidget(bar, QAccessible::ScrollBar) {}

ScrollBar* AccessibleStepper::bar() const { return static_cast<ScrollBar*>(widget()); }

QString AccessibleStepper::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return QString::number(bar()->reading());
    return QAccessibleWidget::text(t);
}

void* AccessibleStepper::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> AccessibleStepper::relations(
    QAccessible::Relation match) const
{
    return QAccessibleWidget::relations(match) + Accessibility::captionRelations(widget(), match);
}

QVariant AccessibleStepper::currentValue() const { return bar()->reading(); }

void AccessibleStepper::setCurrentValue(const QVariant& value) { bar()->setReading(value.toInt()); }

QVariant AccessibleStepper::maximumValue() const { return bar()->readingMaximum(); }

QVariant AccessibleStepper::minimumValue() const { return bar()->readingMinimum(); }

QStringList AccessibleStepper::actionNames() const
{
    return QStringList{increaseAction(), decreaseAction()} + QAccessibleWidget::actionNames();
}

void AccessibleStepper::doAction(const QString& actionName)
{
    if (actionName == increaseAction() || actionName == decreaseAction())
        bar()->stepReading(actionName == increaseAction());
    else
        QAccessibleWidget::doAction(actionName);
}

}  // namespace qtforms
