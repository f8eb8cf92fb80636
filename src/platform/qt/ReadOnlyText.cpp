#include "platform/qt/ReadOnlyText.h"

#include <algorithm>

namespace qtforms {

void ReadOnlyText::selection(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

QString ReadOnlyText::text(int startOffset, int endOffset) const
{
    const QString whole = readText();
    if (endOffset < 0 || endOffset > whole.size())
        endOffset = int(whole.size());
    startOffset = std::clamp(startOffset, 0, endOffset);
    return whole.mid(startOffset, endOffset - startOffset);
}

int ReadOnlyText::characterCount() const { return int(readText().size()); }

QRect ReadOnlyText::characterRect(int offset) const
{
    const int count = characterCount();
    if (offset < 0 || offset >= count)
        return {};
    const QRect box = readRect();
    const int left = box.left() + box.width() * offset / count;
    const int right = box.left() + box.width() * (offset + 1) / count;
    return {left, box.top(), right - left, box.height()};
}

int ReadOnlyText::offsetAtPoint(const QPoint& point) const
{
    const QRect box = readRect();
    const int count = characterCount();
    if (!box.contains(point) || count == 0)
        return -1;
    return std::min(count - 1, (point.x() - box.left()) * count / std::max(1, box.width()));
}

QString ReadOnlyText::attributes(int offset, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    Q_UNUSED(offset);
    return {};
}

}  // namespace qtforms
