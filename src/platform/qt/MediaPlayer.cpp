#include "platform/qt/MediaPlayer.h"

#include "platform/qt/Convert.h"
#include "platform/qt/MusicPlaces.h"

namespace qtforms {

void MediaPlayer::open(const std::string& fileName) { sequencer_.open(MusicPlaces::locate(toQt(fileName))); }

}  // namespace qtforms
