#include "platform/qt/ComboBox.h"

#include "platform/qt/Accessibility.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QListView>
#include <QStyledItemDelegate>

namespace qtforms {

namespace {
class FixedRowDelegate : public QStyledItemDelegate {
public:
    FixedRowDelegate(QObject* parent, int height) : QStyledItemDelegate(parent), height_(height) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
    }

private:
    int height_;
};

// The edit field shows its text from the first character. The toolkit puts the
// caret at the end when it writes an item's text and selects all on a Tab
// into the field, and a text wider than the field then shows scrolled.
class FieldEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QLineEdit::focusInEvent(event);
        if (selectedText() == text())
            setSelection(int(text().size()), -int(text().size()));
    }
};
}  // namespace

ComboBox::ComboBox(QWidget* parent, const QColor& color, const forms::Font& font, int rowHeight) : ControlWidget(parent)
{
    Accessibility::install();
    setEditable(true);
    setLineEdit(new FieldEdit(this));
    setInsertPolicy(QComboBox::NoInsert);
    // When editing ends (Return, or the focus leaving the field) the toolkit picks
    // the item whose text the field holds; only the list and the arrow keys may choose.
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
    // Completion would pick items while the pupil types; typing must change nothing.
    setCompleter(nullptr);
    setFont(toQt(font));
    QPalette palette = this->palette();
    for (auto role : {QPalette::Base, QPalette::Button, QPalette::Window})
        palette.setColor(role, color);
    for (auto role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        palette.setColor(role, toQt(font.color));
    setPalette(palette);
    lineEdit()->setPalette(palette);
    auto* list = new QListView(this);
    list->setItemDelegate(new FixedRowDelegate(list, rowHeight));
    list->setUniformItemSizes(true);
    list->setTextElideMode(Qt::ElideNone);
    list->setPalette(palette);
    list->setFont(toQt(font));
    setView(list);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QComboBox::currentIndexChanged, this, &ComboBox::showFromStart);
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (onChange)
            onChange();
    });
}

void ComboBox::setItems(const std::vector<std::string>& items)
{
    clear();
    addItems(toQt(items));
}

void ComboBox::showFromStart() { lineEdit()->setCursorPosition(0); }

void ComboBox::showPopup()
{
    // The open list is as wide as its widest item, never cut short.
    view()->setMinimumWidth(view()->sizeHintForColumn(0) + 2 * view()->frameWidth());
    QComboBox::showPopup();
}

void ComboBox::setStartText(const std::string& text)
{
    setCurrentIndex(-1);
    setEditText(toQt(text));
    lineEdit()->setCursorPosition(0);
}

}  // namespace qtforms
