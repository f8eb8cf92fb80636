#pragma once

#include "platform/forms/PushButton.h"
#include "platform/qt/ControlWidget.h"

#include <QPushButton>

namespace qtforms {

// The interface's push button: the toolkit's own.
class PushButton : public ControlWidget<QPushButton, forms::PushButton> {
public:
    PushButton(QWidget* parent, const QString& caption);
    void setCaption(const std::string& caption) override { setText(toQt(caption)); }
    void setEnterPresses(bool on) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
};

}  // namespace qtforms
