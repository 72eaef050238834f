#include "exploring/AddinMenu.h"
#include "exploring/NumberedSubmenu.h"
#include "exploring/frmAddin.h"
#include "panel/frmClock.h"
#include "panel/frmMenu.h"
#include "platform/ProgramStarter.h"
#include <algorithm>

namespace {
const QString kSection = QStringLiteral("Addin");

// The characters a file name cannot hold; a separator or a drive would lead out of the folder.
bool isFileName(const QString& name) {
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    for (QChar c : name)
        if (c.unicode() < 0x20 || forbidden.contains(c)) return false;
    return true;
}
}  // namespace

QString AddinName(const QString& fileTitle) {
    // A title shorter than four characters gives an empty name; the minimum keeps the count within
    // what chopped allows.
    return fileTitle.chopped(std::min<qsizetype>(4, fileTitle.size()));
}

QString AddinCopyTitle(const QString& fileTitle) {
    return fileTitle.chopped(std::min<qsizetype>(1, fileTitle.size())) + u'e';
}

std::optional<QString> AddinModulePath(const QString& installPath, const QString& name) {
    if (!isFileName(name)) return std::nullopt;
    return installPath + u'\\' + name + QStringLiteral(".vse");
}

AddinMenu::AddinMenu(frmClock& panel) : panel_(panel) {
    // Each command holds its own copy of n; a reference would be dead once the loop ends.
    for (int n = 1; n <= kAddinEntryCount; ++n)
        panel_.menu().onCommand(QStringLiteral("mnuAddin%1").arg(n), [this, n] { StartAddin(n); });
    panel_.menu().onCommand(QStringLiteral("mnuAddin"), [this] { ConfigureAddins(); });
}

void AddinMenu::LoadAddinMenu() {
    static const NumberedSubmenu submenu{kSection,
                                         QStringLiteral("Addin"),
                                         QStringLiteral("mnuAddin"),
                                         kAddinEntryCount,
                                         QStringLiteral("mnuAddinBar1"),
                                         QStringLiteral("Addin"),
                                         QStringLiteral("(none)")};
    LoadNumberedSubmenu(submenu, panel_.store(), panel_.menu());
}

void AddinMenu::StartAddin(int n) {
    panel_.RefreshActiveWindow();
    const QString installPath =
        panel_.store().Read(QStringLiteral("Version"), QStringLiteral("InstallPath"), kDefaultInstallPath);
    // A position never stored reads as "0" and leads to 0.vse in the install folder.
    const QString name = panel_.store().Read(kSection, QStringLiteral("Addin%1").arg(n), QStringLiteral("0"));
    const std::optional<QString> line = AddinModulePath(installPath, name);
    if (!line) {
        panel_.ReportFailedStart(kAddinFailure);
        return;
    }
    panel_.StartOrReport(*line, vbNormalFocus, kAddinFailure);
}

void AddinMenu::ConfigureAddins() {
    // Shown already (the tray's menu still opens under a modal window): bring it forward.
    if (dialog_) {
        dialog_->raise();
        return;
    }
    panel_.PauseAlarmCheck();
    panel_.RepaintPanel();
    frmAddin dialog(panel_);
    dialog.Form_Load();
    dialog_ = &dialog;
    dialog.exec();
    dialog_ = nullptr;
    panel_.ResumeAlarmCheck();
}
