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

    // Where a window of that outer size goes on a screen of that size: centred,
    // in 16-bit arithmetic, truncating toward zero, unclamped.
    static forms::Point centredPlace(int screenWidth, int screenHeight,
                                     forms::Size window = {outerWidth, outerHeight});
    // The outer size it opens with: the design's, or just enough more for the
    // controls where the resolution has grown them past it.
    forms::Size outerSize() const { return outer_; }
    static const std::vector<std::string>& text();

    void Button1Click();

protected:
    void loadLayout() override;
    void FormCreate() override;

private:
    forms::Size leastInside_;
    forms::Size outer_{outerWidth, outerHeight};
};
