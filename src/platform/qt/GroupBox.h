#pragma once

#include "platform/forms/Container.h"
#include "platform/qt/ControlWidget.h"

#include <QColor>
#include <QWidget>

namespace qtforms {

// A frame that holds other controls, flat, without a caption.
class GroupBox : public ControlWidget<QWidget, forms::Container> {
public:
    GroupBox(QWidget* parent, const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
};

}  // namespace qtforms
