#include "platform/pictures/ResourcePicture.h"

#include "platform/pictures/EmbeddedResources.h"

#include <QImageReader>
#include <QPixmap>

namespace {
// The resource names carry no suffix, so the format is named rather than guessed.
QImage read(const QString& path, const char* format)
{
    EmbeddedResources::ensureRegistered();
    QImageReader reader(path, format);
    return reader.read();
}
}  // namespace

QImage ResourcePicture::load(const QString& name)
{
    return read(QStringLiteral(":/pictures/") + name, "bmp");
}

QIcon ResourcePicture::mainIcon() { return icon(QStringLiteral("MAINICON")); }

QIcon ResourcePicture::icon(const QString& name)
{
    const QImage image = read(QStringLiteral(":/icons/") + name, "ico");
    if (image.isNull())
        return QIcon();
    return QIcon(QPixmap::fromImage(image));
}
