#include "platform/qt/Memo.h"

#include <QMouseEvent>

namespace qtforms {

Memo::Memo(QWidget* parent, const QColor& color, const forms::Font& font) : ControlWidget(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setFont(toQt(font));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, color);
    palette.setColor(QPalette::Text, toQt(font.color));
    setPalette(palette);
    document()->setDocumentMargin(1);
    // Tab moves the focus on to the next control; it types nothing.
    setTabChangesFocus(true);
}

void Memo::setLines(const std::vector<std::string>& lines) { setPlainText(toQt(lines).join(u'\n')); }

QStringList Memo::shownLines() const { return toPlainText().split(u'\n'); }

bool Memo::viewportEvent(QEvent* event)
{
    const bool handled = QPlainTextEdit::viewportEvent(event);
    if (event->type() == QEvent::MouseButtonRelease && onClick
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        onClick();
    return handled;
}

}  // namespace qtforms
