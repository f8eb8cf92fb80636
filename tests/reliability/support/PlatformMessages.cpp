#include "support/PlatformMessages.h"

#include <QString>
#include <QtGlobal>

namespace {
QtMessageHandler toolkitHandler = nullptr;

void filter(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    toolkitHandler(type, context, message);
}
}  // namespace

void PlatformMessages::quieten() { toolkitHandler = qInstallMessageHandler(filter); }
