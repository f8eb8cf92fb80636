#pragma once

#include "platform/qt/FontSpec.h"

#include <QAbstractButton>

namespace qtforms {

// A flat push button that never takes the keyboard focus; a press and release
// over it raises clicked().
class SpeedButton : public QAbstractButton {
public:
    explicit SpeedButton(QWidget* parent);
    void setFontSpec(const FontSpec& spec);
    // The text on the button; a screen reader hears of each change.
    void setCaption(const QString& caption);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FontSpec font_;
};

}  // namespace qtforms
