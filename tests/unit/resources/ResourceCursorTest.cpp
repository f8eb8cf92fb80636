#include "platform/pictures/ResourceCursor.h"

#include <QPixmap>
#include <QFile>
#include <QImage>
#include <QtEndian>
#include <gtest/gtest.h>

#include <functional>

namespace {

QByteArray resourceBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The cursor's colour image: opaque black, opaque white, see-through, or anything else.
enum class Shown { Black, White, Transparent, Other };

Shown shownAt(const QCursor& cursor, int x, int y)
{
    const QRgb pixel = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32).pixel(x, y);
    if (qAlpha(pixel) == 0)
        return Shown::Transparent;
    if (pixel == 0xff000000)
        return Shown::Black;
    return pixel == 0xffffffff ? Shown::White : Shown::Other;
}

}  // namespace

TEST(ResourceCursorTest, BothHandsLoadWithTheHotSpotAtTheCorner)
{
    for (const char* name : {"CURSOR_1", "CURSOR_2"}) {
        SCOPED_TRACE(name);
        const auto cursor = ResourceCursor::load(QString::fromLatin1(name));
        ASSERT_TRUE(cursor.has_value());
        EXPECT_EQ(cursor->shape(), Qt::BitmapCursor);
        EXPECT_EQ(cursor->hotSpot(), QPoint(0, 0));
        // Colour pixels with an alpha channel: 1-bit cursors draw nothing on Wayland.
        EXPECT_EQ(cursor->pixmap().size(), QSize(32, 32));
        EXPECT_TRUE(cursor->pixmap().hasAlphaChannel());
    }
}

TEST(ResourceCursorTest, PixelsKeepTheirColoursAndPlaceInQtsConvention)
{
    // Pointing hand: the fingertip at the corner is outline, the finger white inside,
    // the rest of the cell see-through.
    const auto pointing = ResourceCursor::load(QStringLiteral("CURSOR_1"));
    ASSERT_TRUE(pointing.has_value());
    EXPECT_EQ(shownAt(*pointing, 0, 0), Shown::Black);
    EXPECT_EQ(shownAt(*pointing, 1, 1), Shown::White);
    EXPECT_EQ(shownAt(*pointing, 31, 0), Shown::Transparent);
    EXPECT_EQ(shownAt(*pointing, 31, 31), Shown::Transparent);
    // A row-order slip would move the finger to the bottom of the cell.
    EXPECT_EQ(shownAt(*pointing, 0, 31), Shown::Transparent);

    // Open hand: the hot spot is off the hand; the top of the middle finger is seven pixels right.
    const auto open = ResourceCursor::load(QStringLiteral("CURSOR_2"));
    ASSERT_TRUE(open.has_value());
    EXPECT_EQ(shownAt(*open, 0, 0), Shown::Transparent);
    EXPECT_EQ(shownAt(*open, 7, 0), Shown::Black);
    EXPECT_EQ(shownAt(*open, 7, 1), Shown::White);

    for (const auto* cursor : {&*pointing, &*open})
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                ASSERT_NE(shownAt(*cursor, x, y), Shown::Other) << x << "," << y;
}

TEST(ResourceCursorTest, AnInvertingPixelShowsAsBlackInk)
{
    QByteArray data = resourceBytes(QStringLiteral(":/cursors/CURSOR_1"));
    ASSERT_EQ(data.size(), 326);
    // Palette entry 1 is white; the top row is stored last, its colour bits at 194,
    // its mask bits at 322. Pixel (31, 0) keeps the screen: make it white, which inverts.
    ASSERT_EQ(data.mid(66, 3), QByteArray(3, char(0xff)));
    ASSERT_EQ(data[325] & 1, 1);
    data[197] = char(data[197] | 1);
    const auto cursor = ResourceCursor::fromData(data);
    ASSERT_TRUE(cursor.has_value());
    EXPECT_EQ(shownAt(*cursor, 31, 0), Shown::Black);
    EXPECT_EQ(shownAt(*cursor, 30, 0), Shown::Transparent);
}

TEST(ResourceCursorTest, MissingNameGivesNoCursor)
{
    EXPECT_FALSE(ResourceCursor::load(QStringLiteral("CURSOR_3")).has_value());
    EXPECT_FALSE(ResourceCursor::load(QString()).has_value());
}

TEST(ResourceCursorTest, DamagedFilesGiveNoCursor)
{
    const QByteArray good = resourceBytes(QStringLiteral(":/cursors/CURSOR_1"));
    ASSERT_EQ(good.size(), 326);
    ASSERT_TRUE(ResourceCursor::fromData(good).has_value());

    const auto put16 = [](QByteArray& data, int offset, quint16 value) {
        qToLittleEndian(value, data.data() + offset);
    };
    const auto put32 = [](QByteArray& data, int offset, quint32 value) {
        qToLittleEndian(value, data.data() + offset);
    };
    // Offsets: directory 0, its entry 6 (hot spot 10, size 14, offset 18), bitmap header 22.
    const struct {
        const char* what;
        std::function<void(QByteArray&)> damage;
    } cases[] = {
        {"empty", [](QByteArray& d) { d.clear(); }},
        {"directory only", [](QByteArray& d) { d.truncate(10); }},
        {"header cut short", [](QByteArray& d) { d.truncate(40); }},
        {"mask cut short", [](QByteArray& d) { d.truncate(325); }},
        {"an icon, not a cursor", [&](QByteArray& d) { put16(d, 2, 1); }},
        {"no images", [&](QByteArray& d) { put16(d, 4, 0); }},
        {"image offset past the end", [&](QByteArray& d) { put32(d, 18, 0xFFFFFF00u); }},
        {"image size past the end", [&](QByteArray& d) { put32(d, 14, 5000); }},
        {"rows wider than the image", [&](QByteArray& d) { put32(d, 22 + 4, 200); }},
        {"four bits per pixel", [&](QByteArray& d) { put16(d, 22 + 14, 4); }},
        {"compressed", [&](QByteArray& d) { put32(d, 22 + 16, 1); }},
        {"odd stored height", [&](QByteArray& d) { put32(d, 22 + 8, 63); }},
        {"negative width", [&](QByteArray& d) { put32(d, 22 + 4, 0xFFFFFFE0u); }},
        {"huge header", [&](QByteArray& d) { put32(d, 22, 0x7FFFFFFFu); }},
        {"hot spot off the image", [&](QByteArray& d) { put16(d, 10, 32); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray data = good;
        c.damage(data);
        EXPECT_FALSE(ResourceCursor::fromData(data).has_value());
    }
}
