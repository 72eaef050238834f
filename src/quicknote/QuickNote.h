#pragma once
// The quick note: restoring the note window and loading the note file at start-up, saving both
// at exit, and the commands of the "quic&knote..." submenu, whose entries this part alone
// enables, disables and checks.
#include "quicknote/NoteFile.h"
#include <QObject>
#include <memory>

class frmClock;
class frmQuickNote;

class QuickNote : public QObject {
    Q_OBJECT
public:
    explicit QuickNote(frmClock& panel);
    ~QuickNote() override;

    // Start-up: load the window hidden, place it, read the note file, show it when stored so.
    void RestoreQuickNote();
    // Exit: the window's geometry, then the note file; a failure is reported and the exit goes on.
    void SaveQuickNote();
    // Shown: "&View quicknote" and the Save As off, "&Hide quicknote" on; hidden the reverse.
    void SetQuickNoteMenus(bool shown);

    // The window, loaded the first time it is addressed (after the start, restored then).
    frmQuickNote& window();
    NoteFile& noteFile() { return noteFile_; }

private:
    void wireMenuCommands();
    void ViewQuickNote();
    void HideQuickNote();
    void ToggleAlwaysOnTop();
    void ToggleShowOnStartup();
    void ConvertQuickNote();

    void noteLoaded(const NoteFile::LoadOutcome& loaded);
    void placeFromStore();
    void sizeFromStore();
    void writeGeometry();
    void showAndFocus();
    void failure(const QString& text);
    // Where a note that could not be saved at exit is kept instead.
    QString rescuePath() const;

    frmClock& panel_;
    NoteFile noteFile_;
    std::unique_ptr<frmQuickNote> window_;
    bool restored_ = false;  // the start's restore has run: the window, when built, comes restored
};
