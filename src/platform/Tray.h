/*
 * Defines the notification-area icon and the way its clicks travel: an implementation calls
 * buttonUp(), which passes the button number to the one handler set by onButtonUp(), or drops it
 * while none is set.
 */
#pragma once
#include <QIcon>
#include <QString>
#include <functional>

// The notification-area icon.
class Tray {
public:
    virtual ~Tray() = default;
    virtual bool available() const = 0;
    virtual void add(const QIcon& icon, const QString& tip) = 0;
    virtual void setIcon(const QIcon& icon) = 0;
    virtual void setTip(const QString& tip) = 0;
    virtual void remove() = 0;
    virtual bool present() const = 0;
    // 1 left button released, 2 right button released.
    void onButtonUp(std::function<void(int button)> handler) { handler_ = std::move(handler); }

protected:
    void buttonUp(int button) {
        if (handler_) handler_(button);
    }

private:
    std::function<void(int)> handler_;
};
