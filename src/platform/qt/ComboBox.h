#pragma once

#include "platform/forms/ComboBox.h"
#include "platform/qt/ControlWidget.h"

#include <QComboBox>

namespace qtforms {

// The interface's combo box, on the toolkit's editable one with the choosing
// on Return, on leaving the field and by completion turned off.
class ComboBox : public ControlWidget<QComboBox, forms::ComboBox> {
public:
    ComboBox(QWidget* parent, const QColor& color, const forms::Font& font, int rowHeight);
    void setItems(const std::vector<std::string>& items) override;
    void setVisibleRows(int rows) override { setMaxVisibleItems(rows); }
    void setStartText(const std::string& text) override;
    int itemIndex() const override { return currentIndex(); }
    void showPopup() override;

private:
    void showFromStart();
};

}  // namespace qtforms
