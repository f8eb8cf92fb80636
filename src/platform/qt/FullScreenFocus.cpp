#include "platform/qt/FullScreenFocus.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QWindow>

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
}  // namespace

bool FullScreenFocus::ownerMustKeepIt()
{
    xcb_connection_t* c = connection();
    if (!c)
        return false;
    // xfwm4 lowers a full-screen window to the layer it had before full
    // screen whenever another window gets the focus; icewm keeps one in its
    // full-screen layer only while the focus is on it, and a transient of it
    // with the focus was seen to take it out all the same (icewm 3.3).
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
