#pragma once

#include "platform/forms/MediaPlayer.h"

#include <cstdint>
#include <vector>

namespace domforms {

// The interface's media player on a page: the file is read from the site's
// files and checked as the desktop checks it; the page's synthesizer, when it
// is there (Module.spintaMusic), plays it.
class MediaPlayer : public forms::MediaPlayer {
public:
    void open(const std::string& fileName) override;
    void play() override;
    void stop() override;
    void close() override;

private:
    std::vector<std::uint8_t> data_;
    bool open_ = false;
};

}  // namespace domforms
