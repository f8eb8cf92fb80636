#pragma once

class QWindow;

namespace qtforms {

// Where the window manager takes a full-screen window off the top, below the
// panels, as soon as the focus leaves it, even for a window that is its own
// transient (xfwm4, icewm): a window opened over it leaves the focus with the
// full-screen window, which hands the keys over (ModalInput).
class FullScreenFocus {
public:
    // Whether the X11 window manager running now is one of those.
    static bool ownerMustKeepIt();
    // The window, already created and not yet mapped, offers the window
    // manager no WM_TAKE_FOCUS either: with no input hint but that offer, both
    // still move the focus off the owner when it maps, to a window of their own.
    static void refuseOffers(QWindow* window);
};

}  // namespace qtforms
