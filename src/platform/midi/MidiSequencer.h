#pragma once

#include "platform/midi/MidiError.h"

#include <chrono>
#include <memory>
#include <string>

class AudioOutput;
class SynthEngine;
class SynthMidiFile;
class SynthPreload;

// The system's MIDI sequencer as the title window uses it: open a file, play it once in
// the background, stop, close. Built on FluidSynth with the General MIDI soundfont,
// sounding through the desktop's sound server or else ALSA. Only open() reports
// failures; once the device is open, nothing that goes wrong may disturb the program,
// and no call waits on the sound server.
class MidiSequencer {
public:
    explicit MidiSequencer(std::string soundFontPath = defaultSoundFont);
    // The soundfont the preload is loading, which the first opening takes instead of
    // loading it again; without a preload, the default one.
    explicit MidiSequencer(std::unique_ptr<SynthPreload> preload);
    ~MidiSequencer(); // closes a device still open
    MidiSequencer(const MidiSequencer&) = delete;
    MidiSequencer& operator=(const MidiSequencer&) = delete;

    // Checks the whole file, loads the soundfont and starts the audio output; waits for
    // all of it, but for a sound server that does not answer no longer than
    // serverTimeout. A device already open is closed first. Throws MidiError on any
    // failure and then holds nothing open.
    void open(const std::string& fileName);
    // The same with a file already read and checked.
    void open(const SynthMidiFile& file);
    void play();  // from the beginning, once, in the background; returns at once
    void stop();  // returns at once; ignores errors
    void close(); // returns at once; ignores errors; safe when not open
    bool isOpen() const;
    bool isPlaying() const;

    static constexpr const char* defaultSoundFont = "/usr/share/sounds/sf2/default-GM.sf2";
    static constexpr std::chrono::milliseconds serverTimeout{3000};

private:
    void startOutput();
    std::unique_ptr<SynthEngine> makeEngine(const SynthMidiFile& file);

    std::string soundFontPath_;
    std::unique_ptr<SynthPreload> preload_;
    // Declared in build order: the output, which pulls from the engine, goes first.
    std::unique_ptr<SynthEngine> engine_;
    std::unique_ptr<AudioOutput> output_;
};
