#include "platform/pictures/ResourcePicture.h"

#include <QColor>
#include <QPixmap>
#include <gtest/gtest.h>

#include <set>

namespace {
const QColor teal(0, 128, 128);
}

TEST(ResourcePictureTest, FloorLoadsAtItsSizeInTealAndBlack)
{
    const QImage floor = ResourcePicture::load(QStringLiteral("floor"));
    ASSERT_FALSE(floor.isNull());
    EXPECT_EQ(floor.size(), QSize(960, 202));
    std::set<QRgb> colours;
    for (int y = 0; y < floor.height(); ++y)
        for (int x = 0; x < floor.width(); ++x)
            colours.insert(floor.pixel(x, y) | 0xFF000000u);
    EXPECT_EQ(colours, (std::set<QRgb>{teal.rgb(), QColor(Qt::black).rgb()}));
}

TEST(ResourcePictureTest, PortraitLoadsAtItsSizeOnTeal)
{
    const QImage portrait = ResourcePicture::load(QStringLiteral("portrait"));
    ASSERT_FALSE(portrait.isNull());
    EXPECT_EQ(portrait.size(), QSize(152, 228));
    EXPECT_EQ(QColor(portrait.pixel(0, 0)), teal);
    EXPECT_EQ(QColor(portrait.pixel(151, 0)), teal);
}

TEST(ResourcePictureTest, MissingPictureIsNull)
{
    EXPECT_TRUE(ResourcePicture::load(QStringLiteral("nothing")).isNull());
    // The icon is no picture: the two kinds live under different names.
    EXPECT_TRUE(ResourcePicture::load(QStringLiteral("MAINICON")).isNull());
}

TEST(ResourcePictureTest, MainIconIsTheOpaqueTankPicture)
{
    const QIcon icon = ResourcePicture::mainIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_TRUE(icon.availableSizes().contains(QSize(32, 32)));
    const QImage image = icon.pixmap(QSize(32, 32)).toImage();
    ASSERT_EQ(image.size(), QSize(32, 32));
    const struct {
        int x, y;
        QColor colour;
    } spots[] = {
        {0, 0, QColor(128, 0, 128)},     // ground
        {31, 31, QColor(128, 0, 128)},
        {6, 28, QColor(128, 0, 128)},    // the tank's shorter last row
        {7, 28, QColor(128, 128, 128)},  // tank
        {25, 9, QColor(128, 128, 128)},
        {14, 6, QColor(255, 0, 0)},      // solid
        {16, 0, QColor(255, 255, 0)},    // buoyancy arrow: tip and shaft over the solid
        {16, 10, QColor(255, 255, 0)},
        {16, 11, QColor(0, 0, 0)},       // weight arrow: shaft and point
        {16, 22, QColor(0, 0, 0)},
        {14, 19, QColor(0, 0, 0)},
        {15, 19, QColor(128, 128, 128)},
    };
    for (const auto& spot : spots) {
        SCOPED_TRACE(testing::Message() << spot.x << "," << spot.y);
        EXPECT_EQ(qAlpha(image.pixel(spot.x, spot.y)), 255);
        EXPECT_EQ(QColor(image.pixel(spot.x, spot.y)).rgb(), spot.colour.rgb());
    }
}
