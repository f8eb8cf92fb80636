#pragma once

// The pictures and cursors are compiled into this library's archive; a static
// archive's resource table is registered only once something names it.
class EmbeddedResources {
public:
    // Safe to call any number of times, from the GUI thread.
    static void ensureRegistered();
};
