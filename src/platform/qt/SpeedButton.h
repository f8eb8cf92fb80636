#pragma once

#include "platform/forms/SpeedButton.h"
#include "platform/qt/ControlWidget.h"

#include <QAbstractButton>
#include <QColor>

namespace qtforms {

// The interface's speed button, painted flat by itself; clicked() is its click.
class SpeedButton : public ControlWidget<QAbstractButton, forms::SpeedButton> {
public:
    explicit SpeedButton(QWidget* parent);
    using QWidget::setFont;
    void setFont(const forms::Font& font) override;
    void setCaption(const std::string& caption) override;
    std::string caption() const override { return fromQt(text()); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
};

}  // namespace qtforms
