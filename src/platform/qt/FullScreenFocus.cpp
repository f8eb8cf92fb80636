#include "platform/qt/FullScreenFocus.h"

#include <QByteArray>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <vector>

namespace qtforms {

namespace {
xcb_connection_t* connection()
{
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    const auto length = static_cast<uint16_t>(qstrlen(name));
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, length, name), nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return found;
}

QByteArray property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    constexpr uint32_t longest = 256;
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, longest), nullptr);
    QByteArray value;
    if (reply && reply->type == type)
        value = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                           xcb_get_property_value_length(reply));
    std::free(reply);
    return value;
}

// The name the running window manager gives itself (EWMH), or nothing.
QByteArray windowManagerName(xcb_connection_t* c)
{
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const QByteArray check = property(c, root, atom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
    if (check.size() != sizeof(xcb_window_t))
        return {};
    const xcb_window_t wm = *reinterpret_cast<const xcb_window_t*>(check.constData());
    return property(c, wm, atom(c, "_NET_WM_NAME"), atom(c, "UTF8_STRING"));
}

// The layer the window manager says the window is in (the GNOME hint icewm
// keeps up to date), or 0 where it says none.
uint32_t layerOf(xcb_connection_t* c, xcb_window_t window, xcb_atom_t layer)
{
    const QByteArray value = property(c, window, layer, XCB_ATOM_CARDINAL);
    return value.size() == sizeof(uint32_t) ? *reinterpret_cast<const uint32_t*>(value.constData()) : 0;
}

void focus(xcb_connection_t* c, const QWindow* window)
{
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(window->winId()), XCB_CURRENT_TIME);
}
}  // namespace

FullScreenFocus::FullScreenFocus(QWindow* window, QWindow* owner) : window_(window), owner_(owner)
{
    xcb_connection_t* c = connection();
    if (!c || !window || !owner)
        return;
    layerAtom_ = atom(c, "_WIN_LAYER");
    stateAtom_ = atom(c, "_NET_WM_STATE");
    ownerLayer_ = layerOf(c, static_cast<xcb_window_t>(owner->winId()), layerAtom_);
    recheck_.setSingleShot(true);
    recheck_.setInterval(0);
    QObject::connect(&recheck_, &QTimer::timeout, [this] { bounceIfLowered(); });
    back_.setSingleShot(true);
    QObject::connect(&back_, &QTimer::timeout, [this] {
        handing_ = false;
        xcb_connection_t* x = connection();
        if (x && owner_ && owner_->isExposed()) {
            focus(x, owner_);
            xcb_flush(x);
        }
    });
    qApp->installNativeEventFilter(this);
}

FullScreenFocus::~FullScreenFocus() { qApp->removeNativeEventFilter(this); }

bool FullScreenFocus::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t" || !owner_)
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
    if (change->atom == layerAtom_ && change->window == static_cast<xcb_window_t>(owner_->winId()))
        recheck_.start();
    // The window manager marks the window focused once it has seen the focus
    // come to it; handed back any sooner, the focus may come back to an owner
    // it still believes focused, and nothing changes.
    if (handing_ && window_ && change->atom == stateAtom_
        && change->window == static_cast<xcb_window_t>(window_->winId()))
        back_.start(0);
    return false;
}

void FullScreenFocus::bounceIfLowered()
{
    xcb_connection_t* c = connection();
    if (!c || !window_ || !owner_ || !window_->isExposed())
        return;
    const uint32_t layer = layerOf(c, static_cast<xcb_window_t>(owner_->winId()), layerAtom_);
    if (layer >= ownerLayer_) {
        ownerLayer_ = layer;
        return;
    }
    focus(c, window_);
    xcb_flush(c);
    handing_ = true;
    constexpr int longestWait = 500;
    back_.start(longestWait);
}

bool FullScreenFocus::ownerMustKeepIt()
{
    xcb_connection_t* c = connection();
    if (!c)
        return false;
    // xfwm4 lowers a full-screen window to the layer it had before full
    // screen whenever another window gets the focus; icewm puts a focused
    // full-screen window out of its full-screen layer, below the other one,
    // whenever it activates another window, its transient included, and keeps
    // it in that layer only while the focus is on it or on a window it owns.
    const QByteArray name = windowManagerName(c).toLower();
    return name.startsWith("xfwm4") || name.startsWith("icewm");
}

void FullScreenFocus::refuseOffers(QWindow* window)
{
    xcb_connection_t* c = connection();
    if (!c || !window)
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t protocols = atom(c, "WM_PROTOCOLS");
    const xcb_atom_t takeFocus = atom(c, "WM_TAKE_FOCUS");
    const QByteArray listed = property(c, id, protocols, XCB_ATOM_ATOM);
    std::vector<xcb_atom_t> kept;
    for (qsizetype at = 0; at + qsizetype(sizeof(xcb_atom_t)) <= listed.size(); at += sizeof(xcb_atom_t)) {
        const xcb_atom_t one = *reinterpret_cast<const xcb_atom_t*>(listed.constData() + at);
        if (one != takeFocus)
            kept.push_back(one);
    }
    if (kept.size() * sizeof(xcb_atom_t) == std::size_t(listed.size()))
        return;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, protocols, XCB_ATOM_ATOM, 32, static_cast<uint32_t>(kept.size()),
                        kept.data());
    xcb_flush(c);
}

}  // namespace qtforms
