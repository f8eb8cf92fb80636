#include "platform/dom/MediaPlayer.h"

#include "platform/dom/Dom.h"
#include "platform/midi/SynthMidiCheck.h"

#include <emscripten/val.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace domforms {

namespace {
// The player the page provides, or undefined where it has none.
val music() { return val::global("Module")["spintaMusic"]; }
}  // namespace

void MediaPlayer::open(const std::string& fileName)
{
    close();
    // The site's files are packed with the program: nothing is fetched at open.
    std::ifstream file("/" + fileName, std::ios::binary);
    if (!file)
        throw std::runtime_error("Impossibile aprire il file musicale \"" + fileName + "\": il file non c'è.");
    data_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    const std::string problem = SynthMidiCheck::problemWith(data_);
    if (!problem.empty())
        throw std::runtime_error("Impossibile aprire il file musicale \"" + fileName + "\": " + problem);
    if (!music().isUndefined())
        music().call<void>("open", val(emscripten::typed_memory_view(data_.size(), data_.data())));
    open_ = true;
}

void MediaPlayer::play()
{
    if (open_ && !music().isUndefined())
        music().call<void>("play");
}

void MediaPlayer::stop()
{
    if (open_ && !music().isUndefined())
        music().call<void>("stop");
}

void MediaPlayer::close()
{
    if (open_ && !music().isUndefined())
        music().call<void>("close");
    open_ = false;
}

}  // namespace domforms
