#include "launch/LaunchMenu.h"
#include "launch/AccessoryCommands.h"
#include "launch/frmConfigure.h"
#include "panel/frmClock.h"
#include "panel/frmMenu.h"

namespace {
const QString kLaunchFailure = QStringLiteral(
    "An error has occurred while trying to launch this application! Please reconfigure this item and try "
    "launching it again.\r\r(Note: You can only configure a valid program executable file to be launched.)");

QString launchEntry(int position) {
    return QStringLiteral("mnuL%1").arg(position);
}
}  // namespace

LaunchMenu::LaunchMenu(frmClock& panel) : panel_(panel) {
    frmMenu& menu = panel_.menu();
    // The handlers capture this, so the object has to stay at its address while the menu can call
    // them.
    for (int n = 1; n <= kLaunchItemCount; ++n) menu.onCommand(launchEntry(n), [this, n] { Launch(n); });
    for (const AccessoryCommand& row : AccessoryCommands())
        menu.onCommand(QLatin1String(row.entry), [this, &row] { RunAccessoryCommand(panel_, row); });
    menu.onCommand(QStringLiteral("mnuConfigure"), [this] { ConfigureLaunchMenu(); });
}

void LaunchMenu::LoadLaunchMenu() {
    ReadLaunchItems(panel_.store(), items_);
    frmMenu& menu = panel_.menu();
    for (int n = 1; n <= kLaunchItemCount; ++n) {
        const QString& name = items_[n - 1].LaunchName;
        menu.SetCaption(launchEntry(n), name);
        // The marker name greys the entry out; Launch tests for it again.
        menu.SetEnabled(launchEntry(n), name != kNoLaunchName);
    }
}

void LaunchMenu::Launch(int position) {
    // at throws std::out_of_range for a position outside 1 to 15.
    const LaunchItem& item = items_.at(position - 1);
    if (item.LaunchName == kNoLaunchName) return;
    panel_.RefreshActiveWindow();
    panel_.StartOrReport(item.LaunchPath, item.LaunchStyle, kLaunchFailure);
}

void LaunchMenu::ConfigureLaunchMenu() {
    // Shown already (the tray's menu still opens under a modal window): bring it forward.
    if (editor_) {
        editor_->raise();
        return;
    }
    panel_.PauseAlarmCheck();
    panel_.RepaintPanel();
    frmConfigure editor(panel_, items_);
    editor.Form_Load();
    editor_ = &editor;
    editor.exec();
    editor_ = nullptr;
    panel_.ResumeAlarmCheck();
}
