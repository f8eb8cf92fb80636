#include "platform/forms/Toolkit.h"

#include <stdexcept>

namespace forms {

namespace {
Toolkit* installed = nullptr;
}  // namespace

Toolkit& Toolkit::current()
{
    if (!installed)
        throw std::logic_error("Nessuna piattaforma grafica è stata avviata.");
    return *installed;
}

void Toolkit::install(Toolkit* toolkit) { installed = toolkit; }

void Toolkit::uninstall(Toolkit* toolkit)
{
    if (installed == toolkit)
        installed = nullptr;
}

}  // namespace forms
