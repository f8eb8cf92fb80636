#include "platform/midi/MidiSequencer.h"

#include "platform/midi/SynthEngine.h"
#include "platform/midi/SynthLog.h"
#include "platform/midi/SynthMidiFile.h"

#include <utility>

MidiSequencer::MidiSequencer(std::string soundFontPath)
    : soundFontPath_(std::move(soundFontPath))
{
    SynthLog::install();
}

MidiSequencer::~MidiSequencer()
{
    close();
}

void MidiSequencer::open(const std::string& fileName)
{
    close();
    const SynthMidiFile file(fileName);
    engine_ = std::make_unique<SynthEngine>(soundFontPath_, file.bytes());
}

// Playing and stopping report nothing: a title screen without music is still a title
// screen, so FluidSynth's return codes are left unread there.
void MidiSequencer::play()
{
    if (engine_)
        engine_->play();
}

void MidiSequencer::stop()
{
    if (engine_)
        engine_->stop();
}

void MidiSequencer::close()
{
    engine_.reset();
}

bool MidiSequencer::isOpen() const
{
    return engine_ != nullptr;
}

bool MidiSequencer::isPlaying() const
{
    return engine_ && engine_->isPlaying();
}
