#include "AccessibleTree.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QAccessibleValueInterface>
#include <QJsonObject>
#include <QMetaEnum>
#include <QWidget>

QJsonArray AccessibleTree::of(QWidget* window)
{
    QJsonArray rows;
    walk(QAccessible::queryAccessibleInterface(window), 0, rows);
    return rows;
}

// As a reader reads it: a text's text, a value's number, a list's edit field.
QString AccessibleTree::value(QAccessibleInterface* item)
{
    if (QAccessibleTextInterface* text = item->textInterface())
        return text->text(0, text->characterCount());
    if (QAccessibleValueInterface* number = item->valueInterface())
        return number->currentValue().toString();
    if (item->role() == QAccessible::ComboBox && item->childCount() > 0)
        return value(item->child(0));
    return item->text(QAccessible::Value);
}

void AccessibleTree::walk(QAccessibleInterface* item, int depth, QJsonArray& rows)
{
    if (!item || !item->isValid())
        return;
    static const QMetaEnum roles = QMetaEnum::fromType<QAccessible::Role>();
    const QAccessible::State state = item->state();
    QJsonObject row{
        {"depth", depth},
        {"role", QString::fromLatin1(roles.valueToKey(item->role()))},
        {"name", item->text(QAccessible::Name)},
        {"value", value(item)},
        {"shown", !state.invisible},
    };
    if (const QString description = item->text(QAccessible::Description); !description.isEmpty())
        row["description"] = description;
    QJsonArray captions;
    for (const auto& [caption, relation] : item->relations(QAccessible::Label))
        if (caption)
            captions.append(caption->text(QAccessible::Name));
    if (!captions.isEmpty())
        row["labelledBy"] = captions;
    if (QObject* object = item->object(); object && !object->objectName().isEmpty())
        row["object"] = object->objectName();
    rows.append(row);
    for (int i = 0; i < item->childCount(); ++i)
        walk(item->child(i), depth + 1, rows);
}
