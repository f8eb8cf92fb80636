#pragma once

#include "platform/dom/ControlElement.h"
#include "platform/forms/ComboBox.h"

namespace domforms {

// The interface's combo box, a control of our own: an edit field that the
// pupil may type into, which chooses nothing, and a list of fixed rows that
// opens under it. A plain select would collapse the items' runs of blanks.
// The arrow keys in the field choose the next or the previous item.
class ComboBox : public ControlElement<forms::ComboBox> {
public:
    ComboBox(FormElement& form, val parent, const forms::Color& color, const forms::Font& font, int rowHeight);
    void setName(const std::string& name) override;
    void setItems(const std::vector<std::string>& items) override;
    void setVisibleRows(int rows) override { visibleRows_ = rows; }
    void setStartText(const std::string& text) override;
    int itemIndex() const override { return index_; }
    val focusTarget() const override { return field_; }
    bool takesFocus() const override { return true; }

    void choose(int index);

protected:
    void moved() override;

private:
    void open();
    void close();
    bool isOpen() const;
    void highlight(int row);

    val field_;
    val button_;
    val list_;
    std::vector<std::string> items_;
    forms::Color color_;
    forms::Font font_;
    int rowHeight_;
    int visibleRows_ = 8;
    int index_ = -1;
    int highlighted_ = -1;
};

}  // namespace domforms
