#include "shared/WindowFont.h"

#include "platform/qt/Colors.h"

const qtforms::FontSpec& WindowFont::spec()
{
    // Made on first use: the layout tables that copy it are built on first use too.
    static const qtforms::FontSpec font{QStringLiteral("Comic Sans MS"), 16, qtforms::colors::clBlack, false};
    return font;
}
