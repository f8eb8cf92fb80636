#pragma once

#include <QAccessibleWidget>

namespace qtforms {

class ComboBox;

// A drop-down list as a screen reader sees it: named by its caption (the toolkit
// would name it by its current text), the shown text as its value, tied to
// the label that names it; its children are the edit field and the list.
class AccessibleList : public QAccessibleWidget {
public:
    explicit AccessibleList(ComboBox* list);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match = QAccessible::AllRelations) const override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    ComboBox* list() const;
};

}  // namespace qtforms
