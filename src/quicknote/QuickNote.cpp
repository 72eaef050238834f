#include "quicknote/QuickNote.h"
#include <QDir>
#include <QFileInfo>
#include "common/CommonDialog.h"
#include "common/ModalStacking.h"
#include "common/SettingsStore.h"
#include "controls/RichTextBox.h"
#include "controls/Twips.h"
#include "panel/frmClock.h"
#include "panel/frmMenu.h"
#include "platform/Platform.h"
#include "quicknote/frmQuickNote.h"

namespace {
const QString kView = QStringLiteral("mnuViewQuickNote");
const QString kHide = QStringLiteral("mnuHideQuickNote");
const QString kAlways = QStringLiteral("mnuQuickNoteAlways");
const QString kShow = QStringLiteral("mnuQuickNoteShow");
const QString kConvert = QStringLiteral("mnuConvertQuickNote");

const QString kHeight = QStringLiteral("Height");
const QString kWidth = QStringLiteral("Width");
const QString kTop = QStringLiteral("Top");
const QString kLeft = QStringLiteral("Left");
// In twips. It serves both as the fallback for a missing Top or Left and as the place for a window
// that would meet no screen.
constexpr float kDefaultPlace = 100;

const QString kConvertAnnouncement = QStringLiteral(
    "This action will convert the contents of your quicknote to Rich Text File format and save it "
    "in a location of your choice.\r\rRich Text File can be edited using most word-processors "
    "including Microsoft Word and Corel WordPerfect.\r\rIn the following dialog box, please select a "
    "location to save this file and also provide a file name for it.");
// Ends in a space because ConvertQuickNote appends the chosen path directly.
const QString kConvertDone = QStringLiteral(
    "Your quicknote contents have been successfully converted to a Rich Text File and saved in ");
}  // namespace

// The panel is held by reference and asked for its store, menu and platform throughout, so it must
// outlive this object.
QuickNote::QuickNote(frmClock& panel) : panel_(panel), noteFile_(panel.store(), *panel.platform().paths) {
    wireMenuCommands();
}

// Defined here, where frmQuickNote is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete the window.
QuickNote::~QuickNote() = default;

frmQuickNote& QuickNote::window() {
    if (!window_) {
        window_ = std::make_unique<frmQuickNote>(panel_.platform(), panel_.store());
        connect(window_.get(), &frmQuickNote::HideRequested, this, [this] { HideQuickNote(); });
        // After the start, the window comes as the start would have left it.
        if (restored_) {
            placeFromStore();
            noteFile_.Attach(*window_->RTB1);
            window_->ApplyStoredBackColor();
            sizeFromStore();
        }
    }
    return *window_;
}

void QuickNote::wireMenuCommands() {
    frmMenu& m = panel_.menu();
    m.onCommand(kView, [this] { ViewQuickNote(); });
    m.onCommand(kHide, [this] { HideQuickNote(); });
    m.onCommand(kAlways, [this] { ToggleAlwaysOnTop(); });
    m.onCommand(kShow, [this] { ToggleShowOnStartup(); });
    m.onCommand(kConvert, [this] { ConvertQuickNote(); });
}

// --- start-up and exit --------------------------------------------------------------------

void QuickNote::RestoreQuickNote() {
    restored_ = true;
    // The note file is read now, so that what is wrong with it is told at the start; the window
    // (as much memory as the whole panel) is built when it is first needed, and takes the note.
    // A small note is read before Read returns; a large one arrives from the event loop.
    noteFile_.Read(frmQuickNote::NoteFont(), [this](const NoteFile::LoadOutcome& loaded) { noteLoaded(loaded); });
    if (ReadSwitch(panel_.store(), kQuickNote, QStringLiteral("Show"), QStringLiteral("No"))) {
        frmQuickNote& w = window();
        w.show();
        frmMenu& m = panel_.menu();
        m.SetEnabled(kConvert, false);
        m.SetChecked(kShow, true);
        m.SetEnabled(kView, false);
        m.SetEnabled(kHide, true);
    }
}

void QuickNote::noteLoaded(const NoteFile::LoadOutcome& loaded) {
    // A reason as a sentence: "it is a folder, not a file" becomes "It is a folder, not a file."
    auto sentence = [](QString reason) {
        if (!reason.isEmpty()) reason[0] = reason[0].toUpper();
        if (!reason.endsWith(u'.')) reason += u'.';
        return reason;
    };
    const QString unreadable = tr("Your quicknote file %1 could not be read, so the note starts empty.\r\r%2\r\r");
    switch (loaded.kind) {
    case NoteFile::Unreadable:
        failure(unreadable.arg(noteFile_.path(), loaded.error) +
                tr("The file will be kept under another name in its folder when the note is saved."));
        break;
    case NoteFile::Refused:
        failure(unreadable.arg(noteFile_.path(), sentence(loaded.error)) +
                tr("The note is read-only until the next start, and the file is left as it is."));
        break;
    case NoteFile::TooLarge:
        failure(tr("Your quicknote file %1 is too large to edit here, so the note opens read-only.\r\rThe file "
                   "is left as it is.")
                    .arg(noteFile_.path()));
        break;
    default: break;
    }
}

void QuickNote::SaveQuickNote() {
    if (!restored_) return;  // never loaded: there is no note to write over the file
    // The window never shown is built now, as the start would have left it, and saved as it is.
    writeGeometry();
    // Still loading, refused or too large: what the box holds is not the whole note, and the
    // file keeps it.
    if (!noteFile_.mayWrite()) {
        noteFile_.Cancel();
        return;
    }
    const RichTextFileResult saved = noteFile_.Save(*window_->RTB1);
    if (saved) return;
    // The exit goes on, so keep the note where the user can find it rather than lose it.
    const QString rescue = rescuePath();
    QString message = tr("Your quicknote could not be saved in %1.\r\r%2").arg(noteFile_.path(), saved.error);
    const RichTextFileResult copied =
        rescue.isEmpty() ? RichTextFileResult{false, tr("There is no folder for it.")}
                         : window_->RTB1->SaveFile(rescue, rtfRTF);
    if (copied)
        message += tr("\r\rA copy of the note was saved as %1.").arg(rescue);
    else
        message += tr("\r\rNo copy of the note could be kept either: %1").arg(copied.error);
    // Told when the exit steps are done: in a box at E&xit, on stderr at an end nobody waits for.
    panel_.ReportExitFailure(message);
}

QString QuickNote::rescuePath() const {
    const QString folder = Paths::userDataFolder();
    // An empty result tells SaveQuickNote to try no copy; its message then reports only the failed
    // save.
    if (!QFileInfo(folder).isDir()) return QString();
    // The stamp goes down to the second, so 8:00:03 PM ends the name in 200003 and copies from
    // different seconds do not share a name.
    const QString stamp = panel_.platform().clock->now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    return QDir(folder).filePath(QStringLiteral("quicknote-unsaved-%1.v42").arg(stamp));
}

void QuickNote::SetQuickNoteMenus(bool shown) {
    frmMenu& m = panel_.menu();
    if (shown) {
        m.SetEnabled(kView, false);
        m.SetEnabled(kConvert, false);
        m.SetEnabled(kHide, true);
    } else {
        m.SetEnabled(kConvert, true);
        m.SetEnabled(kView, true);
        m.SetEnabled(kHide, false);
    }
}

// --- the submenu's commands ---------------------------------------------------------------

void QuickNote::ViewQuickNote() {
    // Place and size come from the store, where HideQuickNote last wrote them, and are set before
    // the window is shown so that it does not jump.
    placeFromStore();
    window().ApplyStoredBackColor();
    sizeFromStore();
    showAndFocus();
    SetQuickNoteMenus(true);
}

void QuickNote::HideQuickNote() {
    writeGeometry();
    window().hide();
    SetQuickNoteMenus(false);
}

void QuickNote::ToggleAlwaysOnTop() {
    frmQuickNote& w = window();
    frmMenu& m = panel_.menu();
    // The check mark itself is the state that is toggled; the choice is not written to the store
    // here.
    if (!m.Checked(kAlways)) {
        m.SetChecked(kAlways, true);
        // Unlike ViewQuickNote, this reads no geometry from the store: the window appears with the
        // place and size it has now.
        w.ApplyStoredBackColor();
        showAndFocus();
        SetQuickNoteMenus(true);
        w.SetWindowPos(true);
    } else {
        m.SetChecked(kAlways, false);
        w.SetWindowPos(false);
        panel_.ReassertPanelTopmost();
        // SetWindowPos shows the window whichever way the flag goes, so the entries must say
        // "shown" even if the note was hidden before.
        SetQuickNoteMenus(true);
    }
}

void QuickNote::ToggleShowOnStartup() {
    frmMenu& m = panel_.menu();
    // Read before the mark changes. An unchecked entry gives false, so the mark goes on and "Yes"
    // is stored for RestoreQuickNote to find at the next start.
    const bool was = m.Checked(kShow);
    m.SetChecked(kShow, !was);
    if (!panel_.store().Write(kQuickNote, QStringLiteral("Show"),
                              was ? QStringLiteral("No") : QStringLiteral("Yes")))
        failure(tr("The choice could not be saved.\r\r%1").arg(panel_.store().lastError()));
}

void QuickNote::ConvertQuickNote() {
    UserDialogs& dialogs = *panel_.platform().dialogs;
    dialogs.beep();
    if (dialogs.messageBox(kConvertAnnouncement, vbOKCancel + vbInformation, kAppName) != vbOK) return;

    CommonDialog& cd = *panel_.menu().CommonDialog1;
    cd.setFilter(QStringLiteral("Rich Text File (*.rtf)|*.rtf"));
    cd.setDialogTitle(QStringLiteral("Save quicknote as"));
    const bool cancelError = cd.CancelError();
    cd.setCancelError(true);
    const bool chosen = cd.ShowSave();
    cd.setCancelError(cancelError);
    if (!chosen) return;

    const QString target = cd.FileName();
    const QString native = panel_.platform().paths->toNative(target);
    const RichTextFileResult saved = native.isEmpty()
                                         ? RichTextFileResult{false, tr("That drive does not exist here.")}
                                         : noteFile_.SaveCopy(*window().RTB1, native);
    if (!saved) {
        failure(tr("Your quicknote could not be saved in %1.\r\r%2").arg(target, saved.error));
        return;
    }
    dialogs.beep();
    dialogs.messageBox(kConvertDone + target, vbOKOnly + vbInformation, kAppName);
}

// --- helpers ------------------------------------------------------------------------------

void QuickNote::placeFromStore() {
    TwipsGeometry& g = Twips(&window());
    g.setTop(ReadTwips(panel_.store(), kQuickNote, kTop, kDefaultPlace));
    g.setLeft(ReadTwips(panel_.store(), kQuickNote, kLeft, kDefaultPlace));
}

void QuickNote::sizeFromStore() {
    frmQuickNote& w = window();
    TwipsGeometry& g = Twips(&w);
    // The current size is the fallback, so a missing key leaves that dimension alone. SetSize
    // raises stored values below the window's minimum.
    w.SetSize(ReadTwips(panel_.store(), kQuickNote, kHeight, float(g.Height())),
              ReadTwips(panel_.store(), kQuickNote, kWidth, float(g.Width())));
    // A place where the window would meet no screen (a screen since made smaller) would lose the
    // note: take the default place.
    if (!panel_.platform().screen->meetsAny(g.pixelRect())) g.Move(kDefaultPlace, kDefaultPlace);
}

void QuickNote::writeGeometry() {
    const TwipsGeometry& g = Twips(&window());
    SettingsStore& s = panel_.store();
    // Always the four together, in this order, in one write of the file.
    SettingsStore::Batch batch(s);
    s.Write(kQuickNote, kHeight, FormatSingle(float(g.Height())));
    s.Write(kQuickNote, kWidth, FormatSingle(float(g.Width())));
    s.Write(kQuickNote, kTop, FormatSingle(float(g.Top())));
    s.Write(kQuickNote, kLeft, FormatSingle(float(g.Left())));
    batch.commit();
}

// Under an open modal dialog (the tray's menu still opens) the note comes up below it, since the
// dialog blocks it.
void QuickNote::showAndFocus() {
    frmQuickNote& w = window();
    if (ModalDialogOpen()) {
        w.setAttribute(Qt::WA_ShowWithoutActivating, true);
        w.show();
        w.setAttribute(Qt::WA_ShowWithoutActivating, false);
        RaiseModalDialog();
        return;
    }
    w.show();
    w.raise();
    w.activateWindow();
    w.RTB1->setFocus();
}

void QuickNote::failure(const QString& text) {
    UserDialogs& dialogs = *panel_.platform().dialogs;
    dialogs.beep();
    dialogs.messageBox(text, vbOKOnly + vbExclamation, kAppName);
}
