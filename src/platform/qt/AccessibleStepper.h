#pragma once

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

namespace qtforms {

class ScrollBar;

// A scroll bar as a screen reader sees it: its name, and as its value what it
// stands for (its reading), with steps up and down.
class AccessibleStepper : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleStepper(ScrollBar* bar);

    QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType t) override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match = QAccessible::AllRelations) const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override { return 1; }

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    ScrollBar* bar() const;
};

}  // namespace qtforms
