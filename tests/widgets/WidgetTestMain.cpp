#include "platform/qt/Toolkit.h"
#include "platform/qt/ToolkitEnvironment.h"

#include <QByteArray>
#include <gtest/gtest.h>

// Widget tests run on Qt's offscreen platform, on a 1024x768 screen at 96 dpi
// unless the test run names another screen.
int main(int argc, char** argv)
{
    qtforms::ToolkitEnvironment::prepare();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" SPINTA_DEFAULT_SCREEN);
    ::testing::InitGoogleTest(&argc, argv);
    qtforms::Toolkit toolkit(argc, argv);
    return RUN_ALL_TESTS();
}
