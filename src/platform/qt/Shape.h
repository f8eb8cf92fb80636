#pragma once

#include <QColor>
#include <QWidget>

namespace qtforms {

// A figure drawn in its box: an outline band of the pen's width just inside the
// box and the inside filled with the brush, each pixel combined with what lies
// beneath by the pen mode.
class Shape : public QWidget {
public:
    enum class Kind { Rectangle, RoundRect };
    enum class PenStyle { Solid, Dot, Dash };
    enum class PenMode { Copy, NotMerge, White };
    enum class BrushStyle { Solid, Cross };

    struct Style {
        Kind kind = Kind::Rectangle;
        QColor penColor;
        int penWidth = 1;
        PenStyle penStyle = PenStyle::Solid;
        PenMode penMode = PenMode::Copy;
        QColor brushColor;
        BrushStyle brushStyle = BrushStyle::Solid;
    };

    explicit Shape(QWidget* parent, const Style& style);

    void setPenWidth(int width);
    int penWidth() const { return style_.penWidth; }
    // The box given to the figure; a negative height draws nothing.
    void setBox(int left, int top, int width, int height);

    static constexpr int hatchSpacing = 8;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Style style_;
};

}  // namespace qtforms
