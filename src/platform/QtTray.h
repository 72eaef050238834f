#pragma once
#include "platform/Tray.h"
#include <memory>

class QSystemTrayIcon;

// The icon in the desktop's notification area. It has no menu of its own: a right-button
// release is reported as button 2 and the panel opens its own menu.
class QtTray : public Tray {
public:
    QtTray();
    ~QtTray() override;
    bool available() const override;
    void add(const QIcon& icon, const QString& tip) override;
    void setIcon(const QIcon& icon) override;
    void setTip(const QString& tip) override;
    void remove() override;
    bool present() const override;

private:
    std::unique_ptr<QSystemTrayIcon> icon_;
};
