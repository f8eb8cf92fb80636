#pragma once

#include <QString>
#include <QStringList>

// What a floor run does, from its command line:
//   --linger MS     quit MS milliseconds after the first paint (0: at once)
//   --stage         instead, wait for a click and go on to the stage
//   --soundfont F   the soundfont to load before the window shows
//   --music F       also play this MIDI file through the sound server
struct FloorOptions {
    int lingerMilliseconds = 0;
    bool stage = false;
    QString soundFont = QStringLiteral("/usr/share/sounds/sf2/default-GM.sf2");
    QString music;

    static FloorOptions parse(const QStringList& arguments);
};
