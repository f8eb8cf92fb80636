#include "platform/qt/Picture.h"

#include "platform/pictures/ResourcePicture.h"

#include <QPainter>

namespace qtforms {

Picture::Picture(QWidget* parent) : ControlWidget(parent) {}

void Picture::setPicture(const std::string& resource, bool autoSize)
{
    setImage(ResourcePicture::load(toQt(resource)), autoSize);
}

void Picture::setImage(const QImage& image, bool autoSize)
{
    // Kept in the format the window is painted in: a picture of few colours
    // would be converted at every paint, the first one of its window included.
    image_ = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                           : QImage::Format_RGB32);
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
