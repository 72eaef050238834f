/*
 * Opens the preferences dialog on the panel's menu command and holds the alarm scan for as long as
 * it runs.
 */
#include "preferences/Preferences.h"
#include "panel/frmClock.h"
#include "panel/frmMenu.h"
#include "preferences/frmPreference.h"

Preferences::Preferences(frmClock& panel) : panel_(panel) {
    panel_.menu().onCommand(QStringLiteral("mnuPreference"), [this] { ShowPreferences(); });
}

Preferences::~Preferences() { panel_.menu().onCommand(QStringLiteral("mnuPreference"), {}); }

void Preferences::ShowPreferences() {
    if (dialog_) {  // one dialog at a time
        dialog_->raise();
        return;
    }
    panel_.PauseAlarmCheck();
    panel_.RepaintPanel();
    panel_.StopLowDiskCheck();
    frmPreference dialog(panel_);
    dialog_ = &dialog;
    dialog.Form_Load();
    dialog.exec();
    // The dialog lives on the stack, so the pointer must be cleared before it goes.
    dialog_ = nullptr;
    panel_.ResumeAlarmCheck();
}
