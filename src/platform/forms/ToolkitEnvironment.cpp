#include "platform/forms/ToolkitEnvironment.h"

#include <QByteArray>
#include <QtGlobal>

namespace forms {

namespace {
// Every variable through which the toolkit (Qt 6's gui and widgets libraries)
// would scale a window on its own; QT_SCALE_FACTOR scales even with high-DPI
// scaling off. The layouts are in device pixels and are never scaled; the logical
// resolution (QT_FONT_DPI, QT_WAYLAND_FORCE_DPI, Xft.dpi) is another matter and
// stays the desktop's.
constexpr const char* scalingVariables[] = {
    "QT_SCALE_FACTOR",
    "QT_SCREEN_SCALE_FACTORS",
    "QT_SCALE_FACTOR_ROUNDING_POLICY",
    "QT_USE_PHYSICAL_DPI",
    "QT_DPI_ADJUSTMENT_POLICY",
    "QT_WIDGETS_HIGHDPI_DOWNSCALE",
    // Qt 5's names, which a desktop may still export for its older programs.
    "QT_AUTO_SCREEN_SCALE_FACTOR",
    "QT_DEVICE_PIXEL_RATIO",
};
}  // namespace

void ToolkitEnvironment::prepare()
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    for (const char* name : scalingVariables)
        qunsetenv(name);
    // Without a session bus the D-Bus library would start one of its own and leave
    // the daemon running after the program; an address it cannot use makes it give
    // up at once. A desktop's own bus is still used.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

}  // namespace forms
