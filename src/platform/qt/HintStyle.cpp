#include "platform/qt/HintStyle.h"

#include <QStyleFactory>

namespace qtforms {

HintStyle::HintStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}

int HintStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* returnData) const
{
    if (hint == SH_ToolTip_WakeUpDelay)
        return hintPause_;
    if (hint == SH_ToolTip_FallAsleepDelay)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

}  // namespace qtforms
