#include <QByteArray>
#include <QGuiApplication>
#include <gtest/gtest.h>

// Cursor bitmaps and icons are pixmaps, which need a running application; the
// offscreen platform serves when no display is given.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
