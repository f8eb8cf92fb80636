#pragma once

#include "platform/forms/MediaPlayer.h"
#include "platform/midi/MidiSequencer.h"
#include "platform/midi/SynthPreload.h"

#include <memory>
#include <utility>

namespace qtforms {

// The interface's media player on the MIDI sequencer, with the file found
// among the places the program keeps its music.
class MediaPlayer : public forms::MediaPlayer {
public:
    // With the soundfont already loading, or without one (null) to load it on opening.
    explicit MediaPlayer(std::unique_ptr<SynthPreload> preload = nullptr) : sequencer_(std::move(preload)) {}
    void open(const std::string& fileName) override;
    void play() override { sequencer_.play(); }
    void stop() override { sequencer_.stop(); }
    void close() override { sequencer_.close(); }
    const MidiSequencer& sequencer() const { return sequencer_; }

private:
    MidiSequencer sequencer_;
};

}  // namespace qtforms
