#pragma once

#include "platform/qt/Form.h"

namespace qtforms {
class Memo;
class Picture;
}  // namespace qtforms
class QPushButton;

// The small window about Archimedes: his portrait, a short text, and "chiudi".
class TArchimede : public qtforms::Form {
public:
    static constexpr int outerWidth = 458;
    static constexpr int outerHeight = 320;

    TArchimede();

    qtforms::Picture* Image1 = nullptr;
    qtforms::Memo* Memo1 = nullptr;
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
