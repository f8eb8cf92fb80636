#pragma once

#include "platform/qt/FontSpec.h"

#include <QPlainTextEdit>
#include <functional>

namespace qtforms {

// A multi-line text box: lines wrap at the box's width, no scroll bars; Tab
// leaves the box rather than typing a tab.
class Memo : public QPlainTextEdit {
public:
    Memo(QWidget* parent, const QColor& color, const FontSpec& font);
    void setLines(const QStringList& lines);
    QStringList lines() const;
    // Called when a click (press and release of the left button) lands in the box.
    std::function<void()> onClick;

protected:
    bool viewportEvent(QEvent* event) override;
};

}  // namespace qtforms
