#include "shared/WindowFont.h"

#include "platform/forms/Colors.h"

const forms::Font& WindowFont::spec()
{
    // Made on first use: the layout tables that copy it are built on first use too.
    static const forms::Font font{"Comic Sans MS", 16, forms::colors::clBlack, false};
    return font;
}
