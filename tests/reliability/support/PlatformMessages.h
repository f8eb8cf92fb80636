#pragma once

// The offscreen platform warns at every popup and raise that it cannot grab
// the keyboard or raise a window; in a run of thousands of popups those
// lines would bury the report. Every other message goes through.
class PlatformMessages {
public:
    static void quieten();
};
