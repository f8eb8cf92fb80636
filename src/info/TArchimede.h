#pragma once

#include "platform/forms/Form.h"
#include "platform/forms/Memo.h"
#include "platform/forms/Picture.h"
#include "platform/forms/PushButton.h"

#include <string>
#include <vector>

// The small window about Archimedes: his portrait, a short text, and "chiudi".
class TArchimede : public forms::Form {
public:
    static constexpr int outerWidth = 458;
    static constexpr int outerHeight = 320;

    TArchimede();

    forms::Picture* Image1 = nullptr;
    forms::Memo* Memo1 = nullptr;
    forms::PushButton* Button1 = nullptr;

    // Where the window goes on a screen of that size: centred, in 16-bit
    // arithmetic, truncating toward zero, unclamped.
    static forms::Point centredPlace(int screenWidth, int screenHeight);
    static const std::vector<std::string>& text();

    void Button1Click();

protected:
    void loadLayout() override;
    void FormCreate() override;
};
