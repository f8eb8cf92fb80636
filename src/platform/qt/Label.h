#pragma once

#include "platform/qt/FontSpec.h"

#include <QWidget>

namespace qtforms {

// An opaque text label: fills its box with its parent's colour, then draws the
// caption from the top, breaking at blanks where a word would overrun the box.
// With auto-size on, a change of caption fits the box to the caption on one
// line, keeping the left edge (left-aligned) or the right edge (right-aligned).
class Label : public QWidget {
public:
    enum class Alignment { Left, Right };

    explicit Label(QWidget* parent);

    void setCaption(const QString& caption);
    QString caption() const { return caption_; }
    void setFontSpec(const FontSpec& spec);
    void setBackground(const QColor& color);
    void setAlignment(Alignment alignment) { alignment_ = alignment; }
    void setAutoSize(bool on) { autoSize_ = on; }

    // The caption as the box shows it, one entry per drawn line.
    QStringList lines() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void fitToCaption();

    QString caption_;
    FontSpec font_;
    QColor background_;
    Alignment alignment_ = Alignment::Left;
    bool autoSize_ = false;
};

}  // namespace qtforms
