#pragma once

#include "platform/forms/Container.h"
#include "platform/qt/ControlWidget.h"

#include <QColor>
#include <QWidget>

namespace qtforms {

// A plain surface of one colour that holds other controls; no Tab stop.
class Panel : public ControlWidget<QWidget, forms::Container> {
public:
    Panel(QWidget* parent, const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
};

}  // namespace qtforms
