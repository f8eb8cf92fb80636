#pragma once

#include "platform/forms/Form.h"

namespace forms {
class Memo;
class Picture;
}  // namespace forms
class QPushButton;

// The small window about Archimedes: his portrait, a short text, and "chiudi".
class TArchimede : public forms::Form {
public:
    static constexpr int outerWidth = 458;
    static constexpr int outerHeight = 320;

    TArchimede();

    forms::Picture* Image1 = nullptr;
    forms::Memo* Memo1 = nullptr;
    QPushButton* Button1 = nullptr;

    // Where the window goes on a screen of that size: centred, in 16-bit
    // arithmetic, truncating toward zero, unclamped.
    static QPoint centredPlace(int screenWidth, int screenHeight);
    static const QStringList& text();

    void Button1Click();

protected:
    void loadLayout() override;
    void FormCreate() override;
};
