#pragma once

#include "platform/forms/Memo.h"
#include "platform/qt/ControlWidget.h"

#include <QPlainTextEdit>

namespace qtforms {

// The interface's memo, on the toolkit's plain text box.
class Memo : public ControlWidget<QPlainTextEdit, forms::Memo> {
public:
    Memo(QWidget* parent, const QColor& color, const forms::Font& font);
    void setLines(const std::vector<std::string>& lines) override;
    std::vector<std::string> lines() const override { return fromQt(shownLines()); }
    QStringList shownLines() const;
    void moveCaretToStart() override { moveCursor(QTextCursor::Start); }

protected:
    bool viewportEvent(QEvent* event) override;
};

}  // namespace qtforms
