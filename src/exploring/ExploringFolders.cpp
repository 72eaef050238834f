/*
 * Fills the folder submenu and opens Explorer on the stored folder of a clicked entry. Both public
 * loaders end in load and differ only in the settings key the captions come from. ExploreFolder
 * takes its command from FolderCommandLine, whose empty result stands for a failure and is
 * reported instead of started.
 */
#include "exploring/ExploringFolders.h"
#include "common/SystemHelpers.h"
#include "exploring/NumberedSubmenu.h"
#include "exploring/frmExploring.h"
#include "panel/frmClock.h"
#include "panel/frmMenu.h"
#include "platform/Platform.h"

namespace {
const QString kSection = QStringLiteral("Exploring");
const QString kMissing = QStringLiteral("error");

QString folderEntry(int n) {
    return QStringLiteral("mnuExploring%1").arg(n);
}
}  // namespace

QString FolderShortName(const QString& path, const QString& driveText) {
    return path.mid(path.lastIndexOf(u'\\') + 1) + QStringLiteral(" (") + driveText.left(2).toUpper() +
           QStringLiteral(")");
}

ExploringFolders::ExploringFolders(frmClock& panel) : panel_(panel) {
    for (int n = 1; n <= kExploringFolderCount; ++n)
        panel_.menu().onCommand(folderEntry(n), [this, n] { ExploreFolder(n); });
    panel_.menu().onCommand(QStringLiteral("mnuExploringSetup"), [this] { ExploringSetup(); });
}

void ExploringFolders::LoadExploringFullPath() {
    load(QStringLiteral("EItem"));
}

void ExploringFolders::LoadExploringShortName() {
    load(QStringLiteral("EItems"));
}

void ExploringFolders::load(const QString& captionStem) {
    const NumberedSubmenu submenu{kSection,
                                  QStringLiteral("Items"),
                                  QStringLiteral("mnuExploring"),
                                  kExploringFolderCount,
                                  QStringLiteral("mnuExploringBar1"),
                                  captionStem,
                                  kMissing};
    LoadNumberedSubmenu(submenu, panel_.store(), panel_.menu());
}

QString ExploringFolders::FolderCommandLine(int n) const {
    const QString windows = GetWindowsDir(*panel_.platform().system);
    if (windows.isEmpty()) return QString();
    const QString folder = panel_.store().Read(kSection, QStringLiteral("EItem%1").arg(n), kMissing);
    // No separator is added, so the Windows folder must already end in a backslash. An entry never
    // stored puts "error" in the folder's place.
    return windows.toUpper() + QStringLiteral("explorer.exe /e,") + folder;
}

void ExploringFolders::ExploreFolder(int n) {
    panel_.RefreshActiveWindow();
    const QString line = FolderCommandLine(n);
    // Without the Windows folder there is no Explorer to start.
    if (line.isEmpty()) {
        panel_.ReportFailedStart(kExploringFailure);
        return;
    }
    panel_.StartOrReport(line, vbMaximizedFocus, kExploringFailure);
}

void ExploringFolders::ExploringSetup() {
    // Shown already (the tray's menu still opens under a modal window): bring it forward.
    if (setup_) {
        setup_->raise();
        return;
    }
    panel_.PauseAlarmCheck();
    frmExploring dialog(panel_);
    dialog.Form_Load();
    // Set once Form_Load is done and cleared as soon as exec returns, because the dialog is a
    // local object and dies with this call.
    setup_ = &dialog;
    dialog.exec();
    setup_ = nullptr;
    panel_.ResumeAlarmCheck();
}
