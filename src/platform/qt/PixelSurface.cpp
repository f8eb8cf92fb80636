#include "platform/qt/PixelSurface.h"

#include <QPaintDevice>

#include <algorithm>

namespace qtforms {

namespace {
bool writable(const QImage& image)
{
    // A shared image would be copied by the first write, which the window would never show.
    return (image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32_Premultiplied)
           && image.devicePixelRatio() == 1.0 && image.isDetached();
}
}  // namespace

PixelSurface::PixelSurface(QPaintDevice* device, QPoint offset) : image_(nullptr), offset_(offset)
{
    if (device && device->devType() == QInternal::Image) {
        auto* image = static_cast<QImage*>(device);
        if (writable(*image)) {
            image_ = image;
            bits_ = image->bits();
            bytesPerLine_ = image->bytesPerLine();
        }
    }
}

template <class Op>
void PixelSurface::forEachRow(const QRect& box, Op op)
{
    // The toolkit paints the widget at its place less the offset it is redirected by.
    const QRect there = box.translated(-offset_).intersected(image_->rect());
    for (int y = there.top(); y <= there.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(bits_ + y * bytesPerLine_);
        for (int x = there.left(); x <= there.right(); ++x)
            row[x] = op(row[x]);
    }
}

void PixelSurface::fill(const QRect& box, QRgb colour)
{
    const QRgb opaque = colour | 0xff000000u;
    forEachRow(box, [opaque](QRgb) { return opaque; });
}

void PixelSurface::notMerge(const QRect& box, QRgb colour)
{
    forEachRow(box, [colour](QRgb beneath) { return ~(beneath | colour) | 0xff000000u; });
}

void PixelSurface::copy(const QRect& box, const QRgb* pixels, int stride)
{
    const QRect there = box.translated(-offset_).intersected(image_->rect());
    const QPoint skip = there.topLeft() - box.translated(-offset_).topLeft();
    for (int y = 0; y < there.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(bits_ + (there.top() + y) * bytesPerLine_);
        const QRgb* from = pixels + (skip.y() + y) * stride + skip.x();
        std::copy(from, from + there.width(), row + there.left());
    }
}

}  // namespace qtforms
