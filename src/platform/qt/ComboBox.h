#pragma once

#include "platform/qt/FontSpec.h"

#include <QComboBox>

namespace qtforms {

// A drop-down combo box with an edit field. Its selection event comes whenever
// the selected item changes (a pick from the list or an arrow key), never for
// typing into the edit field. The edit field and the open list show every
// item's text whole from its first character, blanks included.
class ComboBox : public QComboBox {
public:
    ComboBox(QWidget* parent, const QColor& color, const FontSpec& font, int rowHeight);
    // Shows a text in the edit field with no item selected.
    void setStartText(const QString& text);
    void showPopup() override;

private:
    void showFromStart();
};

}  // namespace qtforms
