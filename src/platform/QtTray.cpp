/*
 * Shows the notification-area icon through a QSystemTrayIcon made on the first add() and kept
 * afterwards. remove() only hides it, so a later add() shows the same object, whose click handler
 * was connected just once.
 */
#include "platform/QtTray.h"
#include <QSystemTrayIcon>

QtTray::QtTray() = default;

// Defined here because the unique_ptr needs the complete QSystemTrayIcon type to delete it.
QtTray::~QtTray() = default;

bool QtTray::available() const {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void QtTray::add(const QIcon& icon, const QString& tip) {
    if (!icon_) {
        icon_ = std::make_unique<QSystemTrayIcon>();
        QObject::connect(icon_.get(), &QSystemTrayIcon::activated,
                         [this](QSystemTrayIcon::ActivationReason why) {
                             // Other reasons, such as a double click, report nothing.
                             if (why == QSystemTrayIcon::Trigger) buttonUp(1);
                             if (why == QSystemTrayIcon::Context) buttonUp(2);
                         });
    }
    icon_->setIcon(icon);
    icon_->setToolTip(tip);
    icon_->show();
}

// Changes to an icon that is not there are ignored, as the shell does.
void QtTray::setIcon(const QIcon& icon) {
    if (present()) icon_->setIcon(icon);
}

void QtTray::setTip(const QString& tip) {
    if (present()) icon_->setToolTip(tip);
}

void QtTray::remove() {
    if (icon_) icon_->hide();
}

bool QtTray::present() const {
    return icon_ && icon_->isVisible();
}
