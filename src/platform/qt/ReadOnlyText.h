#pragma once

#include <QAccessibleTextInterface>
#include <QRect>
#include <QString>

namespace qtforms {

// What a screen reader reads of a text that is drawn, not edited: the whole
// text, one line of it, no caret and no selection.
class ReadOnlyText : public QAccessibleTextInterface {
public:
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

protected:
    ~ReadOnlyText() override = default;
    virtual QString readText() const = 0;
    // Where the text lies on the screen; characters share it out evenly.
    virtual QRect readRect() const = 0;
};

}  // namespace qtforms
