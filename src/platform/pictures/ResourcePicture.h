#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

// The pictures and the icon compiled into the executable: bitmaps under
// ":/pictures/", the program icon at ":/icons/MAINICON". A missing picture comes
// back null, a missing icon empty; neither is an error the user must see.
class ResourcePicture {
public:
    static QImage load(const QString& name);
    static QIcon mainIcon();
    static QIcon icon(const QString& name);
};
