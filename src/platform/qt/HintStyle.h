#pragma once

#include <QProxyStyle>

namespace qtforms {

// The application's look, with a settable pause before a hint shows.
class HintStyle : public QProxyStyle {
public:
    HintStyle();
    void setHintPause(int milliseconds) { hintPause_ = milliseconds; }
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;

private:
    int hintPause_ = 500;
};

}  // namespace qtforms
