#include "floor/FloorSequence.h"

#include <QtGlobal>

int main(int argc, char** argv)
{
    // As the program does: device pixels, no scaling.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    FloorSequence floor(argc, argv);
    return floor.run();
}
