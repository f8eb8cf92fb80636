#include "platform/forms/ComboBox.h"

#include <QLineEdit>
#include <QListView>
#include <QStyledItemDelegate>

namespace forms {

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
}  // namespace

ComboBox::ComboBox(QWidget* parent, const QColor& color, const FontSpec& font, int rowHeight) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // When editing ends (Return, or the focus leaving the field) the toolkit picks
    // the item whose text the field holds; only the list and the arrow keys may choose.
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
    // Completion would pick items while the pupil types; typing must change nothing.
    setCompleter(nullptr);
    setFont(font.font());
    QPalette palette = this->palette();
    for (auto role : {QPalette::Base, QPalette::Button, QPalette::Window})
        palette.setColor(role, color);
    for (auto role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        palette.setColor(role, font.color);
    setPalette(palette);
    lineEdit()->setPalette(palette);
    auto* list = new QListView(this);
    list->setItemDelegate(new FixedRowDelegate(list, rowHeight));
    list->setUniformItemSizes(true);
    list->setPalette(palette);
    list->setFont(font.font());
    setView(list);
    setFocusPolicy(Qt::StrongFocus);
}

void ComboBox::setStartText(const QString& text)
{
    setCurrentIndex(-1);
    setEditText(text);
}

}  // namespace forms
