#include "platform/qt/AccessibleTextCell.h"

#include "platform/qt/Accessibility.h"

namespace qtforms {

AccessibleTextCell::AccessibleTextCell(QWidget* window, int index) : window_(window), index_(index) {}

bool AccessibleTextCell::isValid() const
{
    return window_ && index_ < Accessibility::textCells(window_).size();
}

QWindow* AccessibleTextCell::window() const { return window_ ? window_->windowHandle() : nullptr; }

QAccessibleInterface* AccessibleTextCell::parent() const
{
    return window_ ? QAccessible::queryAccessibleInterface(window_) : nullptr;
}

QString AccessibleTextCell::text(QAccessible::Text t) const
{
    return t == QAccessible::Name || t == QAccessible::Value ? readText() : QString();
}

QRect AccessibleTextCell::rect() const
{
    if (!isValid())
        return {};
    const QRect box = Accessibility::textCells(window_).at(index_).box;
    return {window_->mapToGlobal(box.topLeft()), box.size()};
}

QAccessible::State AccessibleTextCell::state() const
{
    QAccessible::State state;
    state.readOnly = true;
    state.invisible = !window_ || !window_->isVisible();
    return state;
}

void* AccessibleTextCell::interface_cast(QAccessible::InterfaceType t)
{
    return t == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
}

QString AccessibleTextCell::readText() const
{
    return isValid() ? Accessibility::textCells(window_).at(index_).text.simplified() : QString();
}

}  // namespace qtforms
