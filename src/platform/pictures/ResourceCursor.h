#pragma once

#include <QByteArray>
#include <QCursor>
#include <QString>

#include <optional>

// The program's own cursors, stored in the executable as one-image monochrome
// Windows cursor files under ":/cursors/". A missing or damaged cursor yields no
// cursor rather than an error: the control then keeps its ordinary arrow.
class ResourceCursor {
public:
    static std::optional<QCursor> load(const QString& name);
    // The same for the bytes of a .cur file, wherever they come from.
    static std::optional<QCursor> fromData(const QByteArray& file);
};
