#pragma once

#include <QImage>
#include <QWidget>

namespace qtforms {

// A picture drawn at its natural size from the control's top-left corner;
// with auto-size the control takes the picture's size.
class Picture : public QWidget {
public:
    explicit Picture(QWidget* parent);
    void setImage(const QImage& image, bool autoSize);
    const QImage& image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
};

}  // namespace qtforms
