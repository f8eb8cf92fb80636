#include "platform/qt/Picture.h"

#include <QPainter>

namespace qtforms {

Picture::Picture(QWidget* parent) : QWidget(parent) {}

void Picture::setImage(const QImage& image, bool autoSize)
{
    image_ = image;
    if (autoSize && !image.isNull())
        resize(image.size());
    update();
}

void Picture::paintEvent(QPaintEvent*)
{
    if (image_.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, image_);
}

}  // namespace qtforms
