#pragma once

#include "platform/forms/Control.h"
#include "platform/qt/Accessibility.h"
#include "platform/qt/Convert.h"
#include "platform/qt/CursorTable.h"

#include <QWidget>

namespace qtforms {

// What every control of the interface is on this toolkit: a widget of the kind
// given, with the interface's common part answered by the widget.
template <class Widget, class Interface>
class ControlWidget : public Widget, public Interface {
public:
    using Widget::Widget;
    using Widget::setAccessibleDescription;
    using Widget::setAccessibleName;
    using Widget::setCursor;
    using Widget::setFocus;

    void setName(const std::string& name) override { this->setObjectName(toQt(name)); }
    std::string name() const override { return fromQt(this->objectName()); }
    void setBounds(const forms::Rect& box) override { this->setGeometry(toQt(box)); }
    forms::Rect bounds() const override { return fromQt(this->geometry()); }
    void setVisible(bool visible) override { Widget::setVisible(visible); }
    bool visible() const override { return !this->isHidden(); }
    void bringToFront() override { this->raise(); }
    void setFocus() override { Widget::setFocus(); }
    void setHint(const std::string& text) override { this->setToolTip(toQt(text)); }
    void setCursor(int number) override { CursorTable::assign(this, number); }
    int cursorNumber() const override { return CursorTable::numberOf(this); }
    void describe(forms::Role role, const std::string& name) override { Accessibility::describe(this, role, toQt(name)); }
    void setAccessibleName(const std::string& name) override { Widget::setAccessibleName(toQt(name)); }
    void setAccessibleDescription(const std::string& text) override { Widget::setAccessibleDescription(toQt(text)); }
    void setCaptionedBy(forms::Control& caption) override
    {
        Accessibility::setCaption(this, dynamic_cast<QWidget*>(&caption));
    }
    void setPressAction(std::function<void()> press) override { Accessibility::setPressAction(this, std::move(press)); }
};

// The widget a control of this backend is.
inline QWidget* widgetOf(forms::Control* control) { return dynamic_cast<QWidget*>(control); }
inline const QWidget* widgetOf(const forms::Control* control) { return dynamic_cast<const QWidget*>(control); }

}  // namespace qtforms
