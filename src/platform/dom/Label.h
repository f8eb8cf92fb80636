#pragma once

#include "platform/dom/ControlElement.h"
#include "platform/forms/Label.h"

namespace domforms {

// The interface's label: an opaque box with one element a drawn line, the
// lines broken as every backend breaks them, blanks kept.
class Label : public ControlElement<forms::Label> {
public:
    Label(FormElement& form, val parent);
    void setCaption(const std::string& caption) override;
    std::string caption() const override { return caption_; }
    void setFont(const forms::Font& font) override;
    void setBackground(const forms::Color& color) override;
    void setAlignment(Alignment alignment) override;
    void setAutoSize(bool on) override { autoSize_ = on; }
    std::vector<std::string> lines() const override;

protected:
    void moved() override { showLines(); }

private:
    void showLines();

    std::string caption_;
    forms::Font font_;
    Alignment alignment_ = Alignment::Left;
    bool autoSize_ = false;
    std::vector<std::string> shown_;
};

}  // namespace domforms
