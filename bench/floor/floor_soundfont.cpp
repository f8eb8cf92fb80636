#include "floor/FloorSequence.h"
#include "floorsynth/FloorSynth.h"
#include "platform/qt/ToolkitEnvironment.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

int main(int argc, char** argv)
{
    qtforms::ToolkitEnvironment::prepare();
    FloorSequence floor(argc, argv);
    std::unique_ptr<FloorSynth> synth;
    try {
        return floor.run(
            [&] {
                const FloorOptions& o = floor.options();
                synth = std::make_unique<FloorSynth>(o.soundFont.toStdString(), o.music.toStdString());
            },
            [&] { synth.reset(); });
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "floor_soundfont: %s\n", error.what());
        return 1;
    }
}
