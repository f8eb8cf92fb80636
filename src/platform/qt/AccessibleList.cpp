#include "platform/qt/AccessibleList.h"

#include "platform/qt/Accessibility.h"
#include "platform/qt/ComboBox.h"

#include <QAbstractItemView>
#include <QLineEdit>

namespace qtforms {

AccessibleList::AccessibleList(ComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

ComboBox* AccessibleList::list() const { return static_cast<ComboBox*>(widget()); }

QString AccessibleList::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return list()->currentText().simplified();
    const QString text = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && text.isEmpty())
        return list()->currentText().simplified();
    return text;
}

QAccessible::State AccessibleList::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    state.expanded = list()->view()->isVisible();
    state.collapsed = !state.expanded;
    return state;
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> AccessibleList::relations(
    QAccessible::Relation match) const
{
    return QAccessibleWidget::relations(match) + Accessibility::captionRelations(widget(), match);
}

int AccessibleList::childCount() const { return 2; }

QAccessibleInterface* AccessibleList::child(int index) const
{
    if (index == 0)
        return QAccessible::queryAccessibleInterface(list()->lineEdit());
    if (index == 1)
        return QAccessible::queryAccessibleInterface(list()->view());
    return nullptr;
}

int AccessibleList::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child)
        return -1;
    if (child->object() == list()->lineEdit())
        return 0;
    if (child->object() == list()->view())
        return 1;
    return -1;
}

QStringList AccessibleList::actionNames() const
{
    return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
}

void AccessibleList::doAction(const QString& actionName)
{
    if (actionName == showMenuAction() || actionName == pressAction()) {
        if (list()->view()->isVisible())
            list()->hidePopup();
        else
            list()->showPopup();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

}  // namespace qtforms
