#pragma once

// The process's resident memory, as the kernel counts it.
class ResidentMemory {
public:
    static long kilobytes();
    // After the allocator has handed its free pages back, so that only memory in use counts.
    static long kilobytesInUse();
};
