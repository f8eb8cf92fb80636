#include "platform/qt/Accessibility.h"

#include "platform/qt/AccessibleControl.h"
#include "platform/qt/AccessibleEventGate.h"
#include "platform/qt/AccessibleList.h"
#include "platform/qt/AccessibleStepper.h"
#include "platform/qt/AccessibleTextChanges.h"
#include "platform/qt/Announcer.h"
#include "platform/qt/ComboBox.h"
#include "platform/qt/FormWidget.h"
#include "platform/qt/GroupBox.h"
#include "platform/qt/Label.h"
#include "platform/qt/Picture.h"
#include "platform/qt/ScrollBar.h"
#include "platform/qt/Shape.h"
#include "platform/qt/SpeedButton.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QTimer>

namespace qtforms {

namespace {
struct Entry {
    std::optional<QAccessible::Role> role;
    QPointer<QWidget> caption;
    std::function<void()> press;
    std::function<QList<TextCell>()> cells;
};

// Never destroyed: a control may outlive the statics, and leaves it as it goes.
QHash<const QWidget*, Entry>& registry()
{
    static auto* entries = new QHash<const QWidget*, Entry>;
    return *entries;
}

Entry& entryFor(QWidget* widget)
{
    Accessibility::install();
    auto& entries = registry();
    auto found = entries.find(widget);
    if (found == entries.end()) {
        found = entries.insert(widget, {});
        QObject::connect(widget, &QObject::destroyed, [widget] { registry().remove(widget); });
    }
    return *found;
}

const Entry* existingEntry(const QWidget* widget)
{
    const auto& entries = registry();
    const auto found = entries.constFind(widget);
    return found == entries.cend() ? nullptr : &*found;
}

// The forms layer's own controls draw themselves, so the toolkit's interfaces
// would see plain widgets; other widgets keep the toolkit's own.
QAccessibleInterface* interfaceFor(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (auto* list = dynamic_cast<ComboBox*>(widget))
        return new AccessibleList(list);
    if (auto* bar = dynamic_cast<ScrollBar*>(widget))
        return new AccessibleStepper(bar);
    const bool ownKind = dynamic_cast<Label*>(widget) || dynamic_cast<Shape*>(widget)
                         || dynamic_cast<Picture*>(widget) || dynamic_cast<GroupBox*>(widget)
                         || dynamic_cast<FormWidget*>(widget) || dynamic_cast<Announcer*>(widget)
                         || dynamic_cast<SpeedButton*>(widget);
    if (ownKind || existingEntry(widget))
        return new AccessibleControl(widget);
    return nullptr;
}
}  // namespace

void Accessibility::install()
{
    static bool installed = false;
    if (installed || !QCoreApplication::instance())
        return;
    installed = true;
    // Factories installed later are asked first: this one goes after the toolkit's.
    QAccessible::installFactory(interfaceFor);
    AccessibleEventGate::install();
}

void Accessibility::describe(QWidget* widget, QAccessible::Role role, const QString& name)
{
    entryFor(widget).role = role;
    if (!name.isEmpty())
        widget->setAccessibleName(name);
}

void Accessibility::describe(QWidget* widget, forms::Role role, const QString& name)
{
    using R = forms::Role;
    switch (role) {
    case R::Default:
        if (!name.isEmpty())
            widget->setAccessibleName(name);
        return;
    case R::Pane: return describe(widget, QAccessible::Pane, name);
    case R::Grouping: return describe(widget, QAccessible::Grouping, name);
    case R::StaticText: return describe(widget, QAccessible::StaticText, name);
    case R::ComboBox: return describe(widget, QAccessible::ComboBox, name);
    case R::ScrollBar: return describe(widget, QAccessible::ScrollBar, name);
    case R::Button: return describe(widget, QAccessible::Button, name);
    case R::Graphic: return describe(widget, QAccessible::Graphic, name);
    case R::Dialog: return describe(widget, QAccessible::Dialog, name);
    }
}

void Accessibility::setCaption(QWidget* control, QWidget* caption)
{
    entryFor(control).caption = caption;
    entryFor(caption);
}

void Accessibility::setPressAction(QWidget* widget, std::function<void()> press)
{
    entryFor(widget).press = std::move(press);
}

void Accessibility::setTextCells(QWidget* window, std::function<QList<TextCell>()> cells)
{
    entryFor(window).cells = std::move(cells);
}

void Accessibility::textCellsChanged(QWidget* window)
{
    QAccessibleEvent event(window, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&event);
}

void Accessibility::textChanged(QWidget* widget, const QString& before)
{
    // Nothing to tell while no reader listens, and no interface is made for it.
    if (!QAccessible::isActive())
        return;
    install();
    AccessibleTextChanges::changed(widget, before);
}

QString Accessibility::shownText(const QWidget* widget)
{
    if (const auto* label = dynamic_cast<const Label*>(widget))
        return label->captionText().simplified();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text().simplified();
    return {};
}

std::optional<QAccessible::Role> Accessibility::role(const QWidget* widget)
{
    const Entry* entry = existingEntry(widget);
    return entry ? entry->role : std::nullopt;
}

QWidget* Accessibility::captionOf(const QWidget* control)
{
    const Entry* entry = existingEntry(control);
    return entry ? entry->caption.data() : nullptr;
}

QList<QWidget*> Accessibility::captionedBy(const QWidget* caption)
{
    QList<QWidget*> controls;
    for (auto it = registry().cbegin(); it != registry().cend(); ++it)
        if (it->caption == caption)
            controls.append(const_cast<QWidget*>(it.key()));
    return controls;
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> Accessibility::captionRelations(
    const QWidget* widget, QAccessible::Relation match)
{
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> result;
    if ((match & QAccessible::Label))
        if (QWidget* caption = captionOf(widget))
            result.append({QAccessible::queryAccessibleInterface(caption), QAccessible::Label});
    if ((match & QAccessible::Labelled))
        for (QWidget* control : captionedBy(widget))
            result.append({QAccessible::queryAccessibleInterface(control), QAccessible::Labelled});
    return result;
}

bool Accessibility::hasPressAction(const QWidget* widget)
{
    const Entry* entry = existingEntry(widget);
    return entry && entry->press;
}

void Accessibility::press(QWidget* widget)
{
    if (!hasPressAction(widget))
        return;
    // The action may run a modal window: the reader's call must have its answer first.
    QTimer::singleShot(0, widget, [widget] {
        if (const Entry* entry = existingEntry(widget); entry && entry->press)
            entry->press();
    });
}

bool Accessibility::hasTextCells(const QWidget* window)
{
    const Entry* entry = existingEntry(window);
    return entry && entry->cells;
}

QList<TextCell> Accessibility::textCells(const QWidget* window)
{
    const Entry* entry = existingEntry(window);
    return entry && entry->cells ? entry->cells() : QList<TextCell>{};
}

}  // namespace qtforms
