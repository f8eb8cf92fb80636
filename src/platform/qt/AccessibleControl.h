#pragma once

#include "platform/qt/ReadOnlyText.h"

#include <QAccessibleWidget>
#include <QList>

namespace qtforms {

class AccessibleTextCell;
class Shape;

// The interface of a control that draws itself (a label, a shape, a picture, a
// window): the role and name it was described with, the text it shows as its
// value, the label that names it, a press action where it has one, and the
// texts its window draws on its surface as children of their own.
class AccessibleControl : public QAccessibleWidget, public ReadOnlyText {
public:
    explicit AccessibleControl(QWidget* widget);
    ~AccessibleControl() override;

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QRect rect() const override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match = QAccessible::AllRelations) const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

protected:
    QString readText() const override;
    QRect readRect() const override;

private:
    bool showsText() const;
    // A shape its panel paints: its widget stays hidden while the shape shows.
    const Shape* panelShape() const;
    bool pressable() const;
    void syncCells() const;

    mutable QList<AccessibleTextCell*> cells_;
};

}  // namespace qtforms
