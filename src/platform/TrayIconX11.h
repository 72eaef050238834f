#pragma once
// The notification-area icon on X11: a window of our own, docked in the tray host through the
// freedesktop system tray protocol (XEmbed). Its button presses and releases are read from the X
// connection itself, before Qt sees them, so that the icon acts on the release, counts each
// release of a double-click, and is never blocked by a modal dialog as the program's own windows
// are. Where no tray host takes XEmbed icons, the icon goes through QSystemTrayIcon.
#include "platform/Tray.h"
#include <QAbstractNativeEventFilter>
#include <QIcon>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <memory>

class QtTray;
class TrayIconWindow;

class TrayIconX11 : public Tray, private QAbstractNativeEventFilter {
public:
    TrayIconX11();
    ~TrayIconX11() override;

    bool available() const override;
    void add(const QIcon& icon, const QString& tip) override;
    void setIcon(const QIcon& icon) override;
    void setTip(const QString& tip) override;
    void remove() override;
    bool present() const override;

    // The icon's own X window while it is added (0 otherwise), for tests that click it.
    quint32 windowId() const;
    // Whether the tray host has taken the window in.
    bool docked() const { return docked_; }

private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    quint32 manager() const;
    void dock();
    void showTip();
    void hideTip();
    void pointerPressed(int button);
    void pointerReleased(int button);

    std::unique_ptr<TrayIconWindow> window_;
    std::unique_ptr<QtTray> fallback_;
    QString tip_;
    int pressed_ = 0;  // the X button pressed on the icon, 0 when none
    bool docked_ = false;
    bool tipShowing_ = false;
    QTimer tipTimer_;
};

// The tray for this desktop: our own XEmbed icon on X11, QSystemTrayIcon elsewhere.
std::unique_ptr<Tray> MakeDesktopTray();
