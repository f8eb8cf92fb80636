#pragma once

class QAccessibleEvent;

namespace qtforms {

// Stands between the toolkit's accessibility events and the screen reader's
// bridge. A reader caches what it learns of an object, and learns again only
// what an event tells it: the toolkit tells of a shown window's controls that
// they are showing, never that they are visible, so whatever a reader looked at
// while the window was hidden stays invisible to it. The gate lets nothing of a
// hidden window through (but its hiding), so that a reader meets its controls
// only once they are on the screen; and the notice for readers speaks only when
// it announces, not each time its window shows.
class AccessibleEventGate {
public:
    static void install();
    // Lets an event from a notice through: the notice is announcing.
    static void announce(QAccessibleEvent* event);
    // Whether the gate lets the event through to a reader, one that listens.
    static bool lets(const QAccessibleEvent& event);

private:
    static void pass(QAccessibleEvent* event);
    static void forward(QAccessibleEvent* event);
};

}  // namespace qtforms
