// The panel window's mouse, popup menus, quick-launch icon and notification-area icon.
#include "common/SystemHelpers.h"
#include "controls/SSControls.h"
#include "controls/Twips.h"
#include "panel/MenuTree.h"
#include "panel/Pictures.h"
#include "panel/QuickLaunchKinds.h"
#include "panel/frmClock.h"
#include "panel/frmMenu.h"
#include "platform/Platform.h"
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>

namespace {
// Tooltip of the notification-area icon while the panel is on screen; TrayButtonUp swaps it for
// the first row's caption while the panel is hidden.
const QString kTrayActive = QStringLiteral("vantaSTRIP42 is active");
}  // namespace

// Reloads the submenus on each call, so the menu opens with their current content. The hooks are
// optional: an unset one is skipped and its submenu stays as it was.
void frmClock::PopupMainMenu(bool full) {
    const auto loadSubmenus = [this] {
        if (hooks_.LoadLaunchMenu) hooks_.LoadLaunchMenu();
        if (hooks_.LoadAddinMenu) hooks_.LoadAddinMenu();
        if (ReadSwitch(store_, QStringLiteral("Exploring"), QStringLiteral("FullPath"), QStringLiteral("Yes"))) {
            if (hooks_.LoadExploringFullPath) hooks_.LoadExploringFullPath();
        } else if (hooks_.LoadExploringShortName) {
            hooks_.LoadExploringShortName();
        }
    };
    // The order differs on purpose. For the short menu the entries are hidden after the loaders
    // have run, so nothing a loader shows can stay visible in it; for the full menu the loaders
    // run last and have the final say.
    if (full) {
        for (const char* name : kFullMenuEntries) menu_->SetVisible(QString::fromLatin1(name), true);
        loadSubmenus();
    } else {
        loadSubmenus();
        for (const char* name : kFullMenuEntries) menu_->SetVisible(QString::fromLatin1(name), false);
    }
    menu_->Popup(QStringLiteral("mnuPrimary1"), QCursor::pos());
}

// Opens or closes the second row, taking the window's height as the only record of which state it
// is in: more than 300 twips means open.
void frmClock::ToggleSecondRow() {
    TwipsGeometry& window = Twips(this);
    if (window.Height() > 300) {
        CollapseSecondRow();
        return;
    }
    RefreshSecondRow();
    // The height drops by 30 first so that the steps end on two full rows: 300 - 30 = 270, then
    // 165 steps of 2 add 330, giving 600.
    window.setHeight(window.Height() - 30);
    for (int i = 0; i < 165; ++i) {
        window.setHeight(window.Height() + 2);
        Twips(SSPanel2).setTop(Twips(SSPanel2).Top() + 1);
        Twips(SSPanel3).setTop(Twips(SSPanel3).Top() + 1);
    }
    // The steps alone would leave the second row half under the first.
    Twips(SSPanel2).setTop(300);
    Twips(SSPanel3).setTop(300);
}

// Leaves the height at exactly 300, which ToggleSecondRow reads as closed, so the next toggle
// opens the row again.
void frmClock::CollapseSecondRow() {
    Twips(SSPanel2).setTop(0);
    Twips(SSPanel3).setTop(0);
    Twips(this).setHeight(300);
}

void frmClock::QuickLaunch() {
    const QuickLaunchKindRow* kind = FindQuickLaunchKind(state_.QuickLaunchKind);
    // The row found serves only as a check: an unknown kind starts nothing and shows no message.
    if (!kind) return;
    RefreshActiveWindow();
    const QString windows = GetWindowsDir(*platform_.system).toUpper();
    bool started;
    if (state_.QuickLaunchKind == QLatin1String("Explorer"))
        started = StartOrReport(windows + QStringLiteral("explorer.exe"), vbMaximizedFocus, kPreferencesLaunchFailure);
    else if (state_.QuickLaunchKind == QLatin1String("Control"))
        started = StartOrReport(windows + QStringLiteral("control.exe"), vbNormalFocus, kPreferencesLaunchFailure);
    else
        started = StartOrReport(state_.ExplorerCustomPath, vbMaximizedFocus, kPreferencesLaunchFailure);
    // After a failed start the second row stays open.
    if (started) CollapseSecondRow();
}

// The hook replaces the default altogether. Without it the application's active window is
// repainted, and nothing happens when none of its windows is active.
void frmClock::RefreshActiveWindow() {
    if (hooks_.RefreshActiveWindow) {
        hooks_.RefreshActiveWindow();
    } else if (QWidget* active = QApplication::activeWindow()) {
        active->repaint();
    }
}

void frmClock::RepaintPanel() {
    // update() only queues a paint for a row, while repaint() paints the window before returning.
    for (SSPanel* row : {SSPanel1, SSPanel2, SSPanel3}) row->update();
    repaint();
}

void frmClock::ReportFailedStart(const QString& message) {
    platform_.dialogs->beep();
    platform_.dialogs->messageBox(message, vbExclamation, kAppName);
}

// Returns whether the program was started. On failure the user has already been told with the
// caller's text, so callers need not report it again.
bool frmClock::StartOrReport(const QString& commandLine, int windowStyle, const QString& failure) {
    if (platform_.starter->start(commandLine, windowStyle)) return true;
    ReportFailedStart(failure);
    return false;
}

bool frmClock::eventFilter(QObject* watched, QEvent* event) {
    // Image1 is a picture: a left click on it is the quick launch.
    if (watched == Image1) {
        if (event->type() == QEvent::MouseButtonPress) {
            // Remembers whether the latest press was the left button; a press of another button
            // clears it, so its release cannot count as a click.
            imagePressed_ = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* e = static_cast<QMouseEvent*>(event);
            // A click needs press and release of the left button, with the release still inside
            // the picture; dragging off it cancels. Qt delivers the second press of a double click
            // as another event type, so a double click launches once.
            const bool click = imagePressed_ && e->button() == Qt::LeftButton && Image1->rect().contains(e->pos());
            // Cleared before QuickLaunch, which can put up a message box when the start fails.
            imagePressed_ = false;
            if (click) QuickLaunch();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// --- notification-area icon ---------------------------------------------------------------

void frmClock::CreateTray() {
    // Without a notification area the tray state is left untouched.
    if (!platform_.tray->available()) return;
    platform_.tray->add(QIcon(PanelPicture(QStringLiteral("DownArrow"))), kTrayActive);
    panelShown_ = true;
    state_.TrayState = QStringLiteral("On");
}

void frmClock::DestroyTray() {
    platform_.tray->remove();
    state_.TrayState = QStringLiteral("Off");
}

// Button 1 hides or shows the panel, button 2 opens the short menu, other values are ignored. The
// arrow points down while the panel is shown and up while it is hidden.
void frmClock::TrayButtonUp(int button) {
    if (button == 1) {
        if (panelShown_) {
            panelShown_ = false;
            platform_.tray->setIcon(QIcon(PanelPicture(QStringLiteral("UpArrow"))));
            // The caption is read at the moment of hiding, so the tooltip carries what the first
            // row last showed.
            trayTip_ = SSPanel1->Caption();
            platform_.tray->setTip(trayTip_);
            hide();
        } else {
            panelShown_ = true;
            platform_.tray->setIcon(QIcon(PanelPicture(QStringLiteral("DownArrow"))));
            platform_.tray->setTip(kTrayActive);
            show();
        }
    } else if (button == 2) {
        PopupMainMenu(false);
    }
}
