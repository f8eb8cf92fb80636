#pragma once

#include <QList>
#include <QString>

#include <string>

// Where the title looks for its music, in order: the working folder, where a
// program started from its own folder finds it; the data folder the package
// installs it into; and beside the executable, for a copy unpacked anywhere.
class MusicPlaces {
public:
    struct Place {
        QString description;
        QString folder;
    };
    static QList<Place> places();
    // The name to open: the first place that holds an entry of that name,
    // whatever it is, so that the sequencer can say what is wrong with it. In the
    // working folder it stays the relative name. Throws, naming the places, when
    // none holds it.
    static std::string locate(const QString& fileName);
};
