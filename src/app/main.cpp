#include "app/StartUp.h"
#include "platform/forms/ToolkitEnvironment.h"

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
    forms::ToolkitEnvironment::prepare();
    toolkitHandler = qInstallMessageHandler(startUpMessages);
    return StartUp::run(argc, argv);
}
