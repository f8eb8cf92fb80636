#include "platform/qt/MusicPlaces.h"

#include <QCoreApplication>
#include <QDir>

std::vector<MusicSearch::Place> MusicPlaces::places()
{
    const QDir programFolder(QCoreApplication::applicationDirPath());
    // The data folder is found from the executable's own folder, so that any
    // installation prefix works: the package's /usr/bin and /usr/share/spinta alike.
    return {
        {"la cartella del programma", programFolder.path().toStdString()},
        {"la cartella dei dati del programma",
         QDir::cleanPath(programFolder.filePath(QStringLiteral(SPINTA_DATA_FROM_PROGRAM))).toStdString()},
        {"la cartella di lavoro", QDir::currentPath().toStdString()},
    };
}
