#pragma once

#include "platform/forms/Control.h"

#include <functional>
#include <string>
#include <vector>

namespace forms {

// A drop-down combo box with an edit field. Its change event comes whenever
// the selected item changes (a pick from the list or an arrow key), never for
// typing into the edit field. The edit field and the open list show every
// item's text whole from its first character, blanks included.
class ComboBox : public Control {
public:
    virtual void setItems(const std::vector<std::string>& items) = 0;
    virtual void setVisibleRows(int rows) = 0;
    // Shows a text in the edit field with no item selected.
    virtual void setStartText(const std::string& text) = 0;
    // The selected item, -1 for none.
    virtual int itemIndex() const = 0;

    std::function<void()> onChange;
};

}  // namespace forms
