#pragma once
// What the desktop tier asks the X server itself: where a window really is, whether it is on the
// screen, the window manager's stacking order, and the pointer driven through xdotool as a user
// would drive it.
#include <QByteArray>
#include <QGuiApplication>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <xcb/xcb.h>

namespace desktop {

inline xcb_connection_t* X() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

inline xcb_window_t Root() {
    return xcb_setup_roots_iterator(xcb_get_setup(X())).data->root;
}

inline xcb_atom_t Atom(const char* name) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(X(), xcb_intern_atom(X(), false, std::strlen(name), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

// The window's rectangle on the screen, as the X server has it now (not Qt's idea of it).
inline QRect ScreenRect(xcb_window_t w) {
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(X(), xcb_get_geometry(X(), w), nullptr);
    xcb_translate_coordinates_reply_t* t =
        xcb_translate_coordinates_reply(X(), xcb_translate_coordinates(X(), w, Root(), 0, 0), nullptr);
    QRect r;
    if (g && t) r = QRect(t->dst_x, t->dst_y, g->width, g->height);
    std::free(g);
    std::free(t);
    return r;
}

inline bool Viewable(xcb_window_t w) {
    xcb_get_window_attributes_reply_t* a =
        xcb_get_window_attributes_reply(X(), xcb_get_window_attributes(X(), w), nullptr);
    const bool v = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(a);
    return v;
}

inline std::vector<quint32> WindowList(xcb_window_t w, const char* property, xcb_atom_t type) {
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(X(), xcb_get_property(X(), false, w, Atom(property), type, 0, 4096), nullptr);
    std::vector<quint32> out;
    if (r && r->format == 32) {
        const auto* v = static_cast<const quint32*>(xcb_get_property_value(r));
        out.assign(v, v + xcb_get_property_value_length(r) / 4);
    }
    std::free(r);
    return out;
}

// The managed windows, bottom to top, as the window manager stacks them.
inline std::vector<quint32> Stacking() {
    return WindowList(Root(), "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW);
}

// Where in the stacking order a window is, -1 when it is not there.
inline int StackIndex(xcb_window_t w) {
    const std::vector<quint32> s = Stacking();
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] == w) return int(i);
    return -1;
}

inline bool HasState(xcb_window_t w, const char* state) {
    for (quint32 a : WindowList(w, "_NET_WM_STATE", XCB_ATOM_ATOM))
        if (a == Atom(state)) return true;
    return false;
}

inline QByteArray Text(xcb_window_t w, const char* property) {
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        X(), xcb_get_property(X(), false, w, Atom(property), XCB_ATOM_ANY, 0, 1024), nullptr);
    QByteArray out;
    if (r && r->format == 8)
        out =
            QByteArray(static_cast<const char*>(xcb_get_property_value(r)), xcb_get_property_value_length(r));
    std::free(r);
    return out;
}

// A managed window of the process pid titled title; 0 when there is none.
inline xcb_window_t FindClient(qint64 pid, const QByteArray& title) {
    for (quint32 w : WindowList(Root(), "_NET_CLIENT_LIST", XCB_ATOM_WINDOW)) {
        const std::vector<quint32> p = WindowList(w, "_NET_WM_PID", XCB_ATOM_CARDINAL);
        if (!p.empty() && qint64(p[0]) == pid && Text(w, "_NET_WM_NAME") == title) return w;
    }
    return 0;
}

inline xcb_window_t Id(QWindow* w) {
    return w ? xcb_window_t(w->winId()) : 0;
}

// The pointer, moved and pressed through the X server as a user's mouse is.
inline void Pointer(const QStringList& args) {
    QProcess::execute(QStringLiteral("xdotool"), args);
}
inline void MoveTo(QPoint p) {
    Pointer({"mousemove", QString::number(p.x()), QString::number(p.y())});
}
inline void Press(int button) {
    Pointer({"mousedown", QString::number(button)});
}
inline void Release(int button) {
    Pointer({"mouseup", QString::number(button)});
}
inline void Click(int button, int times = 1) {
    Pointer({"click", "--repeat", QString::number(times), "--delay", "60", QString::number(button)});
}

// What the window manager sends when it has placed a frame: a position that Qt takes as it is. A
// window manager that is slow to move its new frame makes Qt read the frame's first corner.
inline void SendEarlyPlace(xcb_window_t w, QPoint at, QSize size) {
    xcb_configure_notify_event_t ev;
    std::memset(&ev, 0, sizeof ev);
    ev.response_type = XCB_CONFIGURE_NOTIFY;
    ev.event = w;
    ev.window = w;
    ev.x = qint16(at.x());
    ev.y = qint16(at.y());
    ev.width = quint16(size.width());
    ev.height = quint16(size.height());
    xcb_send_event(X(), false, w, XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char*>(&ev));
    xcb_flush(X());
}

// Lets the window manager and the X server catch up.
inline void Settle(int ms = 150) {
    std::free(xcb_get_input_focus_reply(X(), xcb_get_input_focus(X()), nullptr));  // a round trip
    QTest::qWait(ms);
}

}  // namespace desktop
