#pragma once
// The "Add-i&ns" submenu: up to ten integrated add-in modules, each started from the install
// folder. The section "Addin" is written only by the add-in dialog; LoadAddinMenu rebuilds the
// entries from it before every popup of the main menu.
#include "common/SettingsStore.h"
#include <QString>
#include <optional>

class frmAddin;
class frmClock;

inline constexpr int kAddinEntryCount = 10;

inline const QString kAddinFailure = QStringLiteral(
    "An error has occurred while trying to launch this Add-in module! Please reconfigure this module and try "
    "launching it again. If the problem persist, please contact the vendor of the software.");

// The naming of the add-in files, for a chosen file titled Clock.vsa:
// the name recorded, "Clock" (the title without its last four characters) ...
QString AddinName(const QString& fileTitle);
// ... the title of the copy in the install folder, "Clock.vse" (its last character made "e") ...
QString AddinCopyTitle(const QString& fileTitle);
// ... and the file started and deleted, the install folder, "\", the name and ".vse". nullopt
// for a name that could reach outside the install folder or is no file name at all.
std::optional<QString> AddinModulePath(const QString& installPath, const QString& name);

class AddinMenu {
public:
    // Attaches the ten add-in commands and "&Configure Add-ins..." to their entries.
    explicit AddinMenu(frmClock& panel);

    void LoadAddinMenu();
    // The command of mnuAddin<n>: starts the add-in stored in position n now, whatever the caption.
    void StartAddin(int n);
    // "&Configure Add-ins...": the add-in dialog, modal, with the alarm scan paused meanwhile.
    void ConfigureAddins();
    frmAddin* dialog() const { return dialog_; }  // while it is open

private:
    frmClock& panel_;
    frmAddin* dialog_ = nullptr;
};
