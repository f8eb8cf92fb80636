#pragma once

#include "platform/midi/MidiError.h"

#include <memory>
#include <string>

class SynthEngine;

// The system's MIDI sequencer as the title window uses it: open a file, play it once in
// the background, stop, close. Built on FluidSynth with the General MIDI soundfont,
// sounding through PulseAudio or else ALSA. Only open() reports failures; once the
// device is open, nothing that goes wrong may disturb the program.
class MidiSequencer {
public:
    explicit MidiSequencer(std::string soundFontPath = defaultSoundFont);
    ~MidiSequencer(); // closes a device still open
    MidiSequencer(const MidiSequencer&) = delete;
    MidiSequencer& operator=(const MidiSequencer&) = delete;

    // Checks the whole file, loads the soundfont and starts the audio output; waits for
    // all of it. A device already open is closed first. Throws MidiError on any failure
    // and then holds nothing open.
    void open(const std::string& fileName);
    void play();  // from the beginning, once, in the background; returns at once
    void stop();  // waits; ignores errors
    void close(); // waits; ignores errors; safe when not open
    bool isOpen() const;
    bool isPlaying() const;

    static constexpr const char* defaultSoundFont = "/usr/share/sounds/sf2/default-GM.sf2";

private:
    std::string soundFontPath_;
    std::unique_ptr<SynthEngine> engine_;
};
