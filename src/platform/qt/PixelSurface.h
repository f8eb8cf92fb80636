#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>

class QPaintDevice;

namespace qtforms {

// The window's own pixels, reached from inside a widget's paint event, where
// the toolkit paints into the window's backing image: a rectangle of a few
// pixels is written there directly, for a fraction of what a painter costs to
// begin and to fill with. Where the paint goes anywhere else (a grab, a
// printer, a surface of another format), the surface is not valid and the
// widget paints with its painter as before.
class PixelSurface {
public:
    // What a widget's redirected() answers in its paint event. Boxes are in
    // the widget's coordinates and must lie in the paint event's region: the
    // toolkit's clip is not applied here.
    PixelSurface(QPaintDevice* device, QPoint offset);

    bool valid() const { return image_ != nullptr; }
    // The rectangle becomes the colour.
    void fill(const QRect& box, QRgb colour);
    // Each pixel becomes the bitwise inverse of (itself OR the colour), alpha opaque.
    void notMerge(const QRect& box, QRgb colour);
    // The box takes opaque pixels from rows `stride` apart, the first at its corner.
    void copy(const QRect& box, const QRgb* pixels, int stride);

private:
    template <class Op>
    void forEachRow(const QRect& box, Op op);

    QImage* image_;
    QPoint offset_;
    // Its first row and the distance between rows, asked once: each asking
    // checks the image is not shared, row after row.
    uchar* bits_ = nullptr;
    qsizetype bytesPerLine_ = 0;
};

}  // namespace qtforms
