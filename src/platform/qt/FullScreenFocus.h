#pragma once

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <cstdint>

namespace qtforms {

// Where the window manager takes a full-screen window off the top, below the
// panels, as soon as the focus leaves it, even for a window that is its own
// transient (xfwm4, icewm): a window opened over it leaves the focus with the
// full-screen window, which hands the keys over (ModalInput).
//
// An instance lives while such a window is open over its owner. icewm still
// lowers the owner when the window is activated by a click on its title bar,
// though the focus stays where it was: seeing the owner's layer fall, the
// instance moves the focus to the window and back, which icewm answers by
// putting the focused full-screen owner back on top.
class FullScreenFocus : public QAbstractNativeEventFilter {
public:
    FullScreenFocus(QWindow* window, QWindow* owner);
    ~FullScreenFocus() override;
    FullScreenFocus(const FullScreenFocus&) = delete;
    FullScreenFocus& operator=(const FullScreenFocus&) = delete;

    // Whether the X11 window manager running now is one of those.
    static bool ownerMustKeepIt();
    // The window, already created and not yet mapped, offers the window
    // manager no WM_TAKE_FOCUS either: with no input hint but that offer, both
    // still move the focus off the owner when it maps, to a window of their own.
    static void refuseOffers(QWindow* window);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void bounceIfLowered();

    QPointer<QWindow> window_;
    QPointer<QWindow> owner_;
    uint32_t layerAtom_ = 0;
    uint32_t stateAtom_ = 0;
    uint32_t ownerLayer_ = 0;
    // The layer is read again once the toolkit is done with the event that
    // told of its change.
    QTimer recheck_;
    // The focus on its way to the window, to go back to the owner.
    QTimer back_;
    bool handing_ = false;
};

}  // namespace qtforms
