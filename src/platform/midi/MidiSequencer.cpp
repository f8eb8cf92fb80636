#include "platform/midi/MidiSequencer.h"

#include "platform/midi/AlsaOutput.h"
#include "platform/midi/PulseOutput.h"
#include "platform/midi/SynthEngine.h"
#include "platform/midi/SynthLog.h"
#include "platform/midi/SynthMidiFile.h"
#include "platform/midi/SynthPreload.h"

#include <utility>

namespace {

const char* const checkTheSound = " Controllare che l'audio del computer funzioni e che il volume non sia "
                                  "disattivato, poi riavviare il programma.";

} // namespace

MidiSequencer::MidiSequencer(std::string soundFontPath)
    : soundFontPath_(std::move(soundFontPath))
{
    SynthLog::install();
}

MidiSequencer::MidiSequencer(std::unique_ptr<SynthPreload> preload)
    : soundFontPath_(preload ? preload->soundFontPath() : defaultSoundFont)
    , preload_(std::move(preload))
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
    open(SynthMidiFile(fileName));
}

void MidiSequencer::open(const SynthMidiFile& file)
{
    close();
    engine_ = makeEngine(file);
    try {
        startOutput();
    } catch (...) {
        engine_.reset();
        throw;
    }
}

// The preload serves one opening, whatever its outcome: a later one loads anew, as
// every opening did before there was a preload.
std::unique_ptr<SynthEngine> MidiSequencer::makeEngine(const SynthMidiFile& file)
{
    if (!preload_)
        return std::make_unique<SynthEngine>(soundFontPath_, file.tracks(), file.lastTick());
    const std::unique_ptr<SynthPreload> preload = std::move(preload_);
    return std::make_unique<SynthEngine>(preload->take(), file.tracks(), file.lastTick());
}

// The desktop's sound server first; ALSA alone serves a machine without one. A server
// that is there but does not answer is not passed over for ALSA, whose default device
// on such a desktop leads back to the same server and would wait on it without end.
void MidiSequencer::startOutput()
{
    SynthEngine& engine = *engine_;
    const AudioOutput::Render render = [&engine](float* out, int frames) { return engine.render(out, frames); };
    std::string pulse;
    try {
        output_ = std::make_unique<PulseOutput>(render, serverTimeout);
        return;
    } catch (const AudioOutput::Refused& refused) {
        if (refused.noAnswer())
            throw MidiError(withDetails("Impossibile avviare l'uscita audio per la musica: il server audio "
                                        "del computer non risponde."
                                            + std::string(checkTheSound),
                                        std::string("PulseAudio (") + refused.what() + ")."));
        pulse = refused.what();
    }
    try {
        output_ = std::make_unique<AlsaOutput>(render, serverTimeout);
    } catch (const AudioOutput::Refused& refused) {
        throw MidiError(withDetails("Impossibile avviare l'uscita audio per la musica: non risponde né il server "
                                    "audio (PulseAudio o PipeWire) né la scheda audio (ALSA)."
                                        + std::string(checkTheSound),
                                    "PulseAudio (" + pulse + "); ALSA (" + refused.what() + ")."));
    }
}

// Playing and stopping report nothing: a title screen without music is still a title
// screen, so FluidSynth's return codes are left unread there.
void MidiSequencer::play()
{
    if (!engine_)
        return;
    engine_->play();
    output_->wake();
}

void MidiSequencer::stop()
{
    if (engine_)
        engine_->stop();
}

void MidiSequencer::close()
{
    output_.reset();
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
