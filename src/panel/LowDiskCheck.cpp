// The low-disk check on each tick of Timer2, and the warning window it opens.
#include "common/ModalStacking.h"
#include "panel/frmClock.h"
#include "panel/frmResetWarning.h"
#include "platform/Platform.h"
#include <QLabel>
#include <QTimer>
#include <cmath>

namespace {
// Whole megabytes, a half to the even neighbour; a double holds the figure of any drive.
qint64 FreeMegabytes(const DiskSpace& space) {
    return qint64(std::nearbyint(double(space.freeBytes) / 1048576.0));
}
}  // namespace

void frmClock::LowDiskCheck() {
    // While a modal dialog is open the warning waits for the first tick after it has closed:
    // shown now it would lie over the dialog, whose modality blocks the warning's own buttons.
    if (ModalDialogOpen()) return;
    // A drive that cannot be asked (none there, no disk in it) counts as having no room left.
    DiskSpace space;
    if (!platform_.drives->space(state_.WarnDriveRoot, space)) space = DiskSpace{};
    const qint64 freeMb = FreeMegabytes(space);
    if (freeMb >= state_.WarnThreshold) return;

    platform_.dialogs->beep();
    // While the window is open it keeps the user's choices and only gets the new figures.
    frmResetWarning& warning = loadedResetWarning();
    const QString drive = state_.WarnDriveRoot.left(2);
    warning.Label2->setText(QStringLiteral("Your drive %1 has now less than %2Mb free.")
                                .arg(drive, QString::number(state_.WarnThreshold)));
    warning.Label3->setText(
        QStringLiteral("Drive %1 currently has %2Mb free.").arg(drive, QString::number(freeMb)));
    warning.ShowWarning();
}

frmResetWarning& frmClock::loadedResetWarning() {
    if (!resetWarning_) {
        resetWarning_ = std::make_unique<frmResetWarning>(*this);
        connect(resetWarning_.get(), &frmResetWarning::Unloaded, this, [this] {
            // Still running its button's handler: deleted once that has returned.
            closedWarning_ = std::move(resetWarning_);
            QTimer::singleShot(0, this, [this] { closedWarning_.reset(); });
        });
        resetWarning_->Form_Load();
    }
    return *resetWarning_;
}
