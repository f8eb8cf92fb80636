#include "platform/pictures/EmbeddedResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void registerSpintaResources() { Q_INIT_RESOURCE(spinta); }

void EmbeddedResources::ensureRegistered()
{
    static const bool registered = (registerSpintaResources(), true);
    (void)registered;
}
