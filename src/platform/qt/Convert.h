#pragma once

#include "platform/forms/Color.h"
#include "platform/forms/Font.h"
#include "platform/forms/Geometry.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

// The interface's value types in the toolkit's terms, and back.
namespace qtforms {

inline QString toQt(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }
inline std::string fromQt(const QString& text) { return text.toStdString(); }

inline QColor toQt(const forms::Color& c) { return c.valid ? QColor(c.red, c.green, c.blue) : QColor(); }
inline forms::Color fromQt(const QColor& c) { return c.isValid() ? forms::Color(c.red(), c.green(), c.blue()) : forms::Color(); }

inline QRect toQt(const forms::Rect& r) { return {r.left, r.top, r.width, r.height}; }
inline forms::Rect fromQt(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }
inline QSize toQt(forms::Size s) { return {s.width, s.height}; }
inline QPoint toQt(forms::Point p) { return {p.x, p.y}; }

inline QStringList toQt(const std::vector<std::string>& lines)
{
    QStringList list;
    for (const std::string& line : lines)
        list << toQt(line);
    return list;
}

inline std::vector<std::string> fromQt(const QStringList& lines)
{
    std::vector<std::string> list;
    for (const QString& line : lines)
        list.push_back(fromQt(line));
    return list;
}

// Pixel sizes, not points: the layouts must not move with the screen's resolution.
inline QFont toQt(const forms::Font& spec)
{
    QFont f(toQt(spec.face));
    f.setPixelSize(spec.pixelHeight);
    f.setBold(spec.bold);
    return f;
}

}  // namespace qtforms
