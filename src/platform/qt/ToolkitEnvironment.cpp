#include "platform/qt/ToolkitEnvironment.h"

#include "platform/midi/PulseEnvironment.h"

#include <QByteArray>
#include <QtGlobal>
#include <sys/stat.h>
#include <unistd.h>

namespace qtforms {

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

bool privateFolder(const QByteArray& path)
{
    struct stat status {};
    return ::stat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::geteuid()
        && (status.st_mode & 07777) == 0700;
}

// Without XDG_RUNTIME_DIR the toolkit makes /tmp/runtime-<user> at start-up, only to
// look in it for a sandbox's marker file. A folder of the user's that the toolkit
// accepts as it is (theirs, mode 0700) is named instead: the session's own under
// /run/user, where systemd keeps it, or else a private home, as root's is.
void nameARuntimeFolder()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const QByteArray session = "/run/user/" + QByteArray::number(::geteuid());
    const QByteArray home = qgetenv("HOME");
    for (const QByteArray& folder : {session, home})
        if (!folder.isEmpty() && privateFolder(folder)) {
            qputenv("XDG_RUNTIME_DIR", folder);
            return;
        }
}
}  // namespace

void ToolkitEnvironment::prepare()
{
    // The media player's sound library reads the environment from threads of its own.
    PulseEnvironment::prepare();
    nameARuntimeFolder();
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    for (const char* name : scalingVariables)
        qunsetenv(name);
    // Without a session bus address the D-Bus library looks for the user's bus in
    // the runtime folder and, finding none, starts a bus of its own that outlives
    // the program. A desktop's bus, named or in the runtime folder, is used: screen
    // readers reach the program through it. Otherwise an address the library
    // cannot use makes it give up at once.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        const QByteArray userBus = runtime + "/bus";
        struct stat status {};
        const bool found = !runtime.isEmpty() && ::stat(userBus.constData(), &status) == 0 && S_ISSOCK(status.st_mode);
        // Outside letters, digits and "-_/.*" an address escapes every byte.
        qputenv("DBUS_SESSION_BUS_ADDRESS",
                found ? "unix:path=" + userBus.toPercentEncoding("/*", "~") : QByteArray("disabled:"));
    }
}

}  // namespace qtforms
