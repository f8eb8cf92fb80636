#include "app/StartUp.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace {
QtMessageHandler toolkitHandler = nullptr;

// Qt ends the process with abort() when it cannot reach a display; a teacher
// should read why, and the status should say the program did not start.
void startUpMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        if (toolkitHandler)
            toolkitHandler(type, context, message);
        return;
    }
    std::fprintf(stderr, "spinta: impossibile avviare il programma: nessuno schermo grafico disponibile.\n"
                         "Avviare Spinta da una sessione grafica (variabile DISPLAY).\n(%s)\n",
                 message.toLocal8Bit().constData());
    std::_Exit(StartUp::startUpFailed);
}
}  // namespace

int main(int argc, char** argv)
{
    // The layouts are in device pixels; the toolkit must not scale them.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // Without a session bus the D-Bus library would start one of its own and leave
    // the daemon running after the program; an address it cannot use makes it give
    // up at once. A desktop's own bus is still used.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    toolkitHandler = qInstallMessageHandler(startUpMessages);
    return StartUp::run(argc, argv);
}
