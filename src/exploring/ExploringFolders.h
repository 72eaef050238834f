#pragma once
// The "Expl&oring..." submenu: up to 20 stored folders, each opening Explorer on its folder.
// The section "Exploring" is written only by the Exploring Setup dialog; the loaders rebuild the
// numbered entries from it before every popup of the main menu.
#include <QString>

class frmClock;
class frmExploring;

inline constexpr int kExploringFolderCount = 20;

inline const QString kExploringFailure = QStringLiteral(
    "An error has occurred while trying to launch Explorer to this folder. The folder may no longer exist, "
    "please verify and reconfigure this item.\r\rIf the problem persist, please contact the vendor of the "
    "software.");

// The short name stored for a folder: the text after its last backslash, a blank, and the
// first two characters of the drive list's text, upper-cased, in brackets ("Desktop (C:)").
QString FolderShortName(const QString& path, const QString& driveText);

class ExploringFolders {
public:
    // Attaches the 20 folder commands and "Exploring Setup..." to their entries.
    explicit ExploringFolders(frmClock& panel);

    // The entries captioned with the full paths (EItem<k>) or with the short names (EItems<k>).
    void LoadExploringFullPath();
    void LoadExploringShortName();

    // The command of mnuExploring<n>: Explorer on the folder stored now, whatever the caption.
    void ExploreFolder(int n);
    // The command line of folder n; empty when the Windows folder cannot be had.
    QString FolderCommandLine(int n) const;

    // "Exploring Setup...": the dialog, modal, with the alarm scan paused while it is open.
    void ExploringSetup();
    // The dialog while it is shown, else null.
    frmExploring* SetupDialog() const { return setup_; }

private:
    void load(const QString& captionStem);

    frmClock& panel_;
    frmExploring* setup_ = nullptr;
};
