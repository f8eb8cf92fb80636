#include "platform/qt/MusicPlaces.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <stdexcept>

QList<MusicPlaces::Place> MusicPlaces::places()
{
    const QDir programFolder(QCoreApplication::applicationDirPath());
    // The data folder is found from the executable's own folder, so that any
    // installation prefix works: the package's /usr/bin and /usr/share/spinta alike.
    return {
        {QStringLiteral("la cartella di lavoro"), QDir::currentPath()},
        {QStringLiteral("la cartella dei dati del programma"),
         QDir::cleanPath(programFolder.filePath(QStringLiteral(SPINTA_DATA_FROM_PROGRAM)))},
        {QStringLiteral("la cartella del programma"), programFolder.path()},
    };
}

std::string MusicPlaces::locate(const QString& fileName)
{
    const QList<Place> where = places();
    if (QFileInfo(fileName).exists() || QFileInfo(fileName).isSymLink())
        return fileName.toStdString();
    for (const Place& place : where.mid(1)) {
        const QString path = QDir(place.folder).filePath(fileName);
        if (QFileInfo(path).exists())
            return path.toStdString();
    }
    QStringList named;
    for (const Place& place : where)
        named << place.description + QStringLiteral(" («") + place.folder + QStringLiteral("»)");
    throw std::runtime_error(
        QStringLiteral("Impossibile aprire il file musicale \"%1\": il file non c'è in nessuna delle cartelle in cui "
                       "il programma lo cerca, nell'ordine: %2. Copiarlo in una di queste cartelle.")
            .arg(fileName, named.join(QStringLiteral(", ")))
            .toStdString());
}
