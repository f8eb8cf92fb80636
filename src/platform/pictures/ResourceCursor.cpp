#include "platform/pictures/ResourceCursor.h"

#include "platform/pictures/EmbeddedResources.h"

#include <QImage>
#include <QPixmap>
#include <QFile>
#include <QGuiApplication>
#include <QtEndian>

namespace {

constexpr qint64 directorySize = 6;
constexpr qint64 entrySize = 16;
constexpr qint64 infoHeaderMinimum = 40;
constexpr int largestSide = 256;

// Reads little-endian fields, failing softly past the end instead of reading out of bounds.
class Reader {
public:
    explicit Reader(const QByteArray& data) : data_(data) {}
    bool has(qint64 offset, qint64 length) const
    {
        return offset >= 0 && length >= 0 && offset <= data_.size() && length <= data_.size() - offset;
    }
    quint8 u8(qint64 offset) const { return static_cast<quint8>(data_[offset]); }
    quint16 u16(qint64 offset) const { return qFromLittleEndian<quint16>(data_.constData() + offset); }
    quint32 u32(qint64 offset) const { return qFromLittleEndian<quint32>(data_.constData() + offset); }
    qint32 i32(qint64 offset) const { return qFromLittleEndian<qint32>(data_.constData() + offset); }
    bool bit(qint64 rowStart, int x) const { return (u8(rowStart + x / 8) >> (7 - x % 8)) & 1; }

private:
    const QByteArray& data_;
};

// The cursor as colour pixels: opaque black, opaque white or see-through. A
// pixel that inverts the screen has no colour of its own; it shows black, as
// ink that is seen over any background. Colour pixels work on every platform;
// 1-bit cursors draw nothing on Wayland.
constexpr QRgb opaqueBlack = 0xff000000;
constexpr QRgb opaqueWhite = 0xffffffff;
constexpr QRgb seeThrough = 0x00000000;

bool isLight(const Reader& file, qint64 palette, int index)
{
    const qint64 entry = palette + 4 * qint64(index);
    const int blue = file.u8(entry), green = file.u8(entry + 1), red = file.u8(entry + 2);
    return 299 * red + 587 * green + 114 * blue >= 128 * 1000;
}

std::optional<QImage> decode(const QByteArray& data, QPoint& hotSpot)
{
    const Reader file(data);
    if (!file.has(0, directorySize + entrySize))
        return std::nullopt;
    if (file.u16(0) != 0 || file.u16(2) != 2 || file.u16(4) < 1)
        return std::nullopt;
    // Only the first image of the directory is used.
    hotSpot = QPoint(file.u16(directorySize + 4), file.u16(directorySize + 6));
    const qint64 imageSize = file.u32(directorySize + 8);
    const qint64 image = file.u32(directorySize + 12);
    if (!file.has(image, imageSize) || !file.has(image, infoHeaderMinimum))
        return std::nullopt;

    const qint64 headerSize = file.u32(image);
    const qint32 width = file.i32(image + 4);
    const qint32 storedHeight = file.i32(image + 8);
    const int planes = file.u16(image + 12);
    const int bitsPerPixel = file.u16(image + 14);
    const quint32 compression = file.u32(image + 16);
    const quint32 coloursUsed = file.u32(image + 32);
    // The stored height counts the colour image and the mask together.
    const qint32 height = storedHeight / 2;
    if (headerSize < infoHeaderMinimum || planes != 1 || bitsPerPixel != 1 || compression != 0)
        return std::nullopt;
    if (width <= 0 || width > largestSide || storedHeight <= 0 || storedHeight % 2 != 0 || height > largestSide)
        return std::nullopt;
    if (coloursUsed > 2)
        return std::nullopt;
    if (hotSpot.x() >= width || hotSpot.y() >= height)
        return std::nullopt;

    // Two palette entries, then the colour rows and the mask rows, all within the image.
    const qint64 palette = image + headerSize;
    const qint64 rowBytes = (qint64(width) + 31) / 32 * 4;
    const qint64 colourRows = palette + 2 * 4;
    const qint64 maskRows = colourRows + rowBytes * height;
    const qint64 imageEnd = maskRows + rowBytes * height;
    if (imageEnd - image > imageSize || !file.has(image, imageEnd - image))
        return std::nullopt;
    const bool light[2] = {isLight(file, palette, 0), isLight(file, palette, 1)};

    QImage out(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        // Rows are stored bottom first.
        const qint64 colourRow = colourRows + rowBytes * (height - 1 - y);
        const qint64 maskRow = maskRows + rowBytes * (height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const bool keepsScreen = file.bit(maskRow, x);
            const bool white = light[file.bit(colourRow, x)];
            out.setPixel(x, y, keepsScreen ? (white ? opaqueBlack : seeThrough) : (white ? opaqueWhite : opaqueBlack));
        }
    }
    return out;
}

}  // namespace

std::optional<QCursor> ResourceCursor::fromData(const QByteArray& file)
{
    // Cursor images are pixmaps, which need the application's screen connection.
    if (!qGuiApp)
        return std::nullopt;
    QPoint hotSpot;
    const auto image = decode(file, hotSpot);
    if (!image)
        return std::nullopt;
    return QCursor(QPixmap::fromImage(*image), hotSpot.x(), hotSpot.y());
}

std::optional<QCursor> ResourceCursor::load(const QString& name)
{
    EmbeddedResources::ensureRegistered();
    QFile file(QStringLiteral(":/cursors/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return fromData(file.readAll());
}
