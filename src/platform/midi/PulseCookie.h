#pragma once

// The sound library authenticates with a cookie file and, when it finds none, makes
// one in the user's home (~/.config/pulse/cookie); this program writes no file. A
// cookie that does not exist yet cannot be known to any server, so a stand-in that
// is read and never written changes nothing for the connection.
class PulseCookie {
public:
    // The file to hand the library instead of its default, or nullptr when the user
    // has a cookie, or names one that exists (PULSE_COOKIE, cookie-file in client.conf).
    static const char* standIn();
};
