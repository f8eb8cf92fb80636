#include "floor/FloorSequence.h"
#include "platform/qt/ToolkitEnvironment.h"

int main(int argc, char** argv)
{
    // The toolkit as the program has it: device pixels, no scaling, no D-Bus daemon of its own.
    qtforms::ToolkitEnvironment::prepare();
    FloorSequence floor(argc, argv);
    return floor.run();
}
