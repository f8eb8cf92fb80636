#pragma once

#include "platform/dom/ControlElement.h"
#include "platform/forms/Memo.h"

namespace domforms {

// The interface's memo: the page's text area, wrapping at its width, with no
// scroll bars; Tab leaves it.
class Memo : public ControlElement<forms::Memo> {
public:
    Memo(FormElement& form, val parent, const forms::Color& color, const forms::Font& font);
    void setLines(const std::vector<std::string>& lines) override;
    std::vector<std::string> lines() const override;
    void moveCaretToStart() override;
    bool takesFocus() const override { return true; }
};

}  // namespace domforms
