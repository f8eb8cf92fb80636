#pragma once

#include "platform/forms/Role.h"

#include <QAccessible>
#include <QList>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace qtforms {

// A text drawn on a window's surface rather than by a control of its own.
struct TextCell {
    QRect box;   // in the window's coordinates
    QString text;
};

// What a screen reader is told about the controls of the forms layer: the
// roles, names, captions, actions and texts that the controls, which draw
// themselves, cannot tell by their kind. The interfaces read it on demand, so
// a description can be given at any time after the control is made.
class Accessibility {
public:
    // Makes the toolkit ask the forms layer for the interfaces of its controls;
    // needs the application object. Every call of this class makes sure of it.
    static void install();

    static void describe(QWidget* widget, QAccessible::Role role, const QString& name = {});
    // The interface's roles; the default one leaves the kind's own and sets the name alone.
    static void describe(QWidget* widget, forms::Role role, const QString& name = {});
    static void setCaption(QWidget* control, QWidget* caption);
    // What "press" does for a control that is no button; it runs from the event
    // loop, never inside the reader's call.
    static void setPressAction(QWidget* widget, std::function<void()> press);
    static void setTextCells(QWidget* window, std::function<QList<TextCell>()> cells);
    static void textCellsChanged(QWidget* window);
    // Tells a screen reader that the text a label or button shows has changed,
    // at most a few times a second; the controls call it from their own setters,
    // only on a change.
    static void textChanged(QWidget* widget, const QString& before);

    // The text a label or a button shows, as read: without its padding blanks.
    static QString shownText(const QWidget* widget);
    static std::optional<QAccessible::Role> role(const QWidget* widget);
    static QWidget* captionOf(const QWidget* control);
    static QList<QWidget*> captionedBy(const QWidget* caption);
    // The caption relations of a control, both ways, in the toolkit's terms.
    static QList<QPair<QAccessibleInterface*, QAccessible::Relation>> captionRelations(
        const QWidget* widget, QAccessible::Relation match);
    static bool hasPressAction(const QWidget* widget);
    static void press(QWidget* widget);
    static bool hasTextCells(const QWidget* window);
    static QList<TextCell> textCells(const QWidget* window);
};

}  // namespace qtforms
