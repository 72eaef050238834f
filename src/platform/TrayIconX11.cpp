#include "platform/TrayIconX11.h"
#include "platform/QtTray.h"
#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QRasterWindow>
#include <QSystemTrayIcon>
#include <QToolTip>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace {

constexpr int kIconSide = 22;  // what tray hosts give an icon that asks for nothing else
constexpr int kTipDelayMs = 700;
constexpr quint32 kRequestDock = 0;  // SYSTEM_TRAY_REQUEST_DOCK
constexpr quint32 kXEmbedMapped = 1;

xcb_connection_t* Connection() {
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Intern(xcb_connection_t* c, const QByteArray& name) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, false, name.size(), name.constData()), nullptr);
    const xcb_atom_t atom = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return atom;
}

// The screen Qt opened: the one that DISPLAY names (":0.1" is screen 1).
int ScreenNumber() {
    const QByteArray display = qgetenv("DISPLAY");
    const qsizetype dot = display.indexOf('.', display.lastIndexOf(':'));
    return dot < 0 ? 0 : display.mid(dot + 1).toInt();
}

struct X11 {
    xcb_connection_t* c = nullptr;
    xcb_window_t root = XCB_WINDOW_NONE;
    xcb_atom_t selection = XCB_ATOM_NONE;  // _NET_SYSTEM_TRAY_S<n>
    xcb_atom_t opcode = XCB_ATOM_NONE;
    xcb_atom_t manager = XCB_ATOM_NONE;
    xcb_atom_t xembedInfo = XCB_ATOM_NONE;
    int xinput = -1;  // the input extension's opcode: Qt takes the mouse through it where it can
};

// Looked up once, on the connection Qt made.
const X11& TrayDisplay() {
    static X11 x = [] {
        X11 d;
        d.c = Connection();
        if (!d.c) return d;
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(d.c));
        for (int i = ScreenNumber(); i > 0 && it.rem; --i) xcb_screen_next(&it);
        if (!it.rem) {
            d.c = nullptr;
            return d;
        }
        d.root = it.data->root;
        d.selection = Intern(d.c, "_NET_SYSTEM_TRAY_S" + QByteArray::number(ScreenNumber()));
        d.opcode = Intern(d.c, "_NET_SYSTEM_TRAY_OPCODE");
        d.manager = Intern(d.c, "MANAGER");
        d.xembedInfo = Intern(d.c, "_XEMBED_INFO");
        static const char xi[] = "XInputExtension";
        xcb_query_extension_reply_t* e =
            xcb_query_extension_reply(d.c, xcb_query_extension(d.c, sizeof xi - 1, xi), nullptr);
        if (e && e->present) d.xinput = e->major_opcode;
        std::free(e);
        // A tray host that starts later announces itself on the root window.
        xcb_get_window_attributes_reply_t* a =
            xcb_get_window_attributes_reply(d.c, xcb_get_window_attributes(d.c, d.root), nullptr);
        if (a && !(a->your_event_mask & XCB_EVENT_MASK_STRUCTURE_NOTIFY)) {
            const quint32 mask = a->your_event_mask | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
            xcb_change_window_attributes(d.c, d.root, XCB_CW_EVENT_MASK, &mask);
        }
        std::free(a);
        return d;
    }();
    return x;
}

}  // namespace

// The picture, on the colour of the desktop's windows.
class TrayIconWindow : public QRasterWindow {
public:
    TrayIconWindow() {
        setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint |
                 Qt::WindowDoesNotAcceptFocus);
        setTitle(QStringLiteral("vantaSTRIP42"));
        setGeometry(0, 0, kIconSide, kIconSide);
        // Hosts size an icon from its size hints, which Qt writes again at each show.
        setMinimumSize(QSize(kIconSide, kIconSide));
        setBaseSize(QSize(kIconSide, kIconSide));
    }
    void setIcon(const QIcon& icon) {
        icon_ = icon;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QRect all(QPoint(0, 0), size());
        p.fillRect(all, QGuiApplication::palette().window());
        icon_.paint(&p, all, Qt::AlignCenter);
    }

private:
    QIcon icon_;
};

TrayIconX11::TrayIconX11() {
    tipTimer_.setSingleShot(true);
    tipTimer_.setInterval(kTipDelayMs);
    QObject::connect(&tipTimer_, &QTimer::timeout, [this] { showTip(); });
    if (TrayDisplay().c) QCoreApplication::instance()->installNativeEventFilter(this);
}

TrayIconX11::~TrayIconX11() {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

quint32 TrayIconX11::manager() const {
    const X11& x = TrayDisplay();
    if (!x.c || x.selection == XCB_ATOM_NONE) return 0;
    xcb_get_selection_owner_reply_t* r =
        xcb_get_selection_owner_reply(x.c, xcb_get_selection_owner(x.c, x.selection), nullptr);
    const xcb_window_t owner = r ? r->owner : xcb_window_t(XCB_WINDOW_NONE);
    std::free(r);
    return owner;
}

bool TrayIconX11::available() const {
    return manager() != 0 || QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayIconX11::add(const QIcon& icon, const QString& tip) {
    tip_ = tip;
    if (!window_ && !fallback_ && manager() == 0) {
        // A tray that takes no XEmbed icons (a StatusNotifier host): Qt's icon speaks to it.
        fallback_ = std::make_unique<QtTray>();
        fallback_->onButtonUp([this](int button) { buttonUp(button); });
    }
    if (fallback_) {
        fallback_->add(icon, tip);
        return;
    }
    if (!window_) window_ = std::make_unique<TrayIconWindow>();
    window_->setIcon(icon);
    if (!docked_) dock();
}

void TrayIconX11::dock() {
    const X11& x = TrayDisplay();
    const xcb_window_t owner = manager();
    if (!x.c || !owner || !window_) return;
    // The host maps the window once it has embedded it, and sizes it from its size hints then: a
    // window mapped before (a show now) is given the width of one pixel. Qt is told of the show
    // once the host has it.
    const xcb_window_t w = xcb_window_t(window_->winId());
    quint32 hints[18] = {};
    hints[0] = 16 | 256;  // PMinSize, PBaseSize
    hints[5] = hints[15] = kIconSide;
    hints[6] = hints[16] = kIconSide;
    xcb_change_property(x.c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32,
                        18, hints);
    const quint32 info[2] = {0, kXEmbedMapped};  // XEmbed version 0, mapped by the host
    xcb_change_property(x.c, XCB_PROP_MODE_REPLACE, w, x.xembedInfo, x.xembedInfo, 32, 2, info);
    xcb_client_message_event_t ev;
    std::memset(&ev, 0, sizeof ev);
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = owner;
    ev.type = x.opcode;
    ev.data.data32[0] = XCB_CURRENT_TIME;
    ev.data.data32[1] = kRequestDock;
    ev.data.data32[2] = w;
    xcb_send_event(x.c, false, owner, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&ev));
    xcb_flush(x.c);
}

void TrayIconX11::setIcon(const QIcon& icon) {
    if (fallback_) fallback_->setIcon(icon);
    if (window_) window_->setIcon(icon);
}

void TrayIconX11::setTip(const QString& tip) {
    if (fallback_) fallback_->setTip(tip);
    if (!window_) return;
    tip_ = tip;
    if (tipShowing_) QToolTip::showText(QCursor::pos(), tip_);
}

void TrayIconX11::remove() {
    if (fallback_) fallback_->remove();
    if (!window_) return;
    hideTip();
    pressed_ = 0;
    docked_ = false;
    window_.reset();  // the host drops an icon whose window is gone
}

bool TrayIconX11::present() const {
    return window_ != nullptr || (fallback_ && fallback_->present());
}

quint32 TrayIconX11::windowId() const {
    return window_ ? quint32(window_->winId()) : 0;
}

void TrayIconX11::showTip() {
    if (!window_ || tip_.isEmpty()) return;
    tipShowing_ = true;
    QToolTip::showText(QCursor::pos(), tip_);
}

void TrayIconX11::pointerPressed(int button) {
    hideTip();
    if (!pressed_ && (button == 1 || button == 3)) pressed_ = button;
}

void TrayIconX11::pointerReleased(int button) {
    if (button != pressed_) return;
    pressed_ = 0;
    // Only a release over the icon counts, as on any button.
    const X11& x = TrayDisplay();
    const xcb_window_t w = xcb_window_t(window_->winId());
    xcb_query_pointer_reply_t* p = xcb_query_pointer_reply(x.c, xcb_query_pointer(x.c, w), nullptr);
    const QSize s = window_->size() * window_->devicePixelRatio();
    const bool over = p && p->same_screen && p->win_x >= 0 && p->win_y >= 0 && p->win_x < s.width() &&
                      p->win_y < s.height();
    std::free(p);
    if (!over) return;
    // 1 the left button, 2 the right. The panel's answer may open a menu, so it runs once this
    // event is done with.
    const int up = button == 1 ? 1 : 2;
    QTimer::singleShot(0, &tipTimer_, [this, up] { buttonUp(up); });
}

void TrayIconX11::hideTip() {
    tipTimer_.stop();
    if (tipShowing_) QToolTip::hideText();
    tipShowing_ = false;
}

bool TrayIconX11::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (!window_ || eventType != "xcb_generic_event_t") return false;
    const auto* ev = static_cast<const xcb_generic_event_t*>(message);
    const xcb_window_t w = xcb_window_t(window_->winId());
    switch (ev->response_type & 0x7f) {
    case XCB_GE_GENERIC: {
        // The input extension's device events: their first 32 bytes are laid out alike.
        const auto* g = reinterpret_cast<const xcb_ge_generic_event_t*>(ev);
        if (int(g->extension) != TrayDisplay().xinput) return false;
        const auto* raw = reinterpret_cast<const unsigned char*>(ev);
        quint32 detail, event;
        std::memcpy(&detail, raw + 16, 4);
        std::memcpy(&event, raw + 24, 4);
        if (event != w) return false;
        enum { XI_ButtonPress = 4, XI_ButtonRelease = 5, XI_Enter = 7, XI_Leave = 8 };
        if (g->event_type == XI_ButtonPress || g->event_type == XI_ButtonRelease) {
            // One press comes twice when Qt listens to the physical devices as well: from the
            // pointer, and from the device itself (its own id as the source). Their times may
            // differ by a millisecond, so only the pointer's report counts.
            quint16 device, source;
            std::memcpy(&device, raw + 10, 2);
            std::memcpy(&source, raw + 56, 2);
            if (device != source) {
                if (g->event_type == XI_ButtonPress)
                    pointerPressed(int(detail));  // nothing happens on a press
                else
                    pointerReleased(int(detail));
            }
            return true;
        }
        switch (g->event_type) {
        case XI_Enter:
            if (!pressed_) tipTimer_.start();
            return false;
        case XI_Leave: hideTip(); return false;
        default: return false;
        }
    }
    case XCB_BUTTON_PRESS: {
        const auto* e = reinterpret_cast<const xcb_button_press_event_t*>(ev);
        if (e->event != w) return false;
        pointerPressed(e->detail);
        return true;
    }
    case XCB_BUTTON_RELEASE: {
        const auto* e = reinterpret_cast<const xcb_button_release_event_t*>(ev);
        if (e->event != w) return false;
        pointerReleased(e->detail);
        return true;
    }
    case XCB_ENTER_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_enter_notify_event_t*>(ev);
        if (e->event == w && !pressed_) tipTimer_.start();
        return false;
    }
    case XCB_LEAVE_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_leave_notify_event_t*>(ev);
        if (e->event == w) hideTip();
        return false;
    }
    case XCB_REPARENT_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_reparent_notify_event_t*>(ev);
        if (e->window != w) return false;
        docked_ = e->parent != TrayDisplay().root;
        // Taken in: shown from now on. A host that ended gives the window back to the root: keep
        // it out of sight until the next host takes it in.
        QTimer::singleShot(0, &tipTimer_, [this] {
            if (!window_) return;
            if (docked_)
                window_->show();
            else
                window_->hide();
        });
        return false;
    }
    case XCB_CLIENT_MESSAGE: {
        const auto* e = reinterpret_cast<const xcb_client_message_event_t*>(ev);
        const X11& x = TrayDisplay();
        if (e->window == x.root && e->type == x.manager && e->format == 32 &&
            e->data.data32[1] == x.selection)
            QTimer::singleShot(0, &tipTimer_, [this] {
                if (window_ && !docked_) dock();
            });
        return false;
    }
    default: return false;
    }
}

std::unique_ptr<Tray> MakeDesktopTray() {
    if (TrayDisplay().c) return std::make_unique<TrayIconX11>();
    return std::make_unique<QtTray>();
}
