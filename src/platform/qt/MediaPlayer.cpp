#include "platform/qt/MediaPlayer.h"

#include "platform/midi/MusicSearch.h"
#include "platform/qt/MusicPlaces.h"

namespace qtforms {

void MediaPlayer::open(const std::string& fileName)
{
    sequencer_.open(MusicSearch::find(MusicPlaces::places(), fileName));
}

}  // namespace qtforms
