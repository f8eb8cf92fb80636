#include "platform/qt/Screen.h"

#include "platform/pictures/ResourceCursor.h"
#include "platform/qt/Convert.h"
#include "platform/qt/CursorTable.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

namespace qtforms {

forms::Size Screen::size() const
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    return {screen.width(), screen.height()};
}

int Screen::pixelsPerInch() const { return static_cast<int>(QGuiApplication::primaryScreen()->logicalDotsPerInchY()); }

int Screen::lineHeight(const forms::Font& font) const { return QFontMetrics(toQt(font)).height(); }

bool Screen::loadCursor(int number, const std::string& resource)
{
    auto cursor = ResourceCursor::load(toQt(resource));
    if (!cursor)
        return false;
    CursorTable::enter(number, *cursor);
    return true;
}

void Screen::removeCursor(int number) { CursorTable::remove(number); }

}  // namespace qtforms
