#include "support/ResidentMemory.h"

#include <cstdio>
#include <malloc.h>
#include <unistd.h>

long ResidentMemory::kilobytes()
{
    long pages = 0, resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "re")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long ResidentMemory::kilobytesInUse()
{
    malloc_trim(0);
    return kilobytes();
}
