#pragma once
// The note file "quicknote.v42" in the install folder. A note file that is not rich text is shown
// as plain text, and one that cannot be read leaves the note empty; either, and rich text another
// program wrote (which may hold more than the note keeps), is kept under another name before the
// note first replaces it, so nothing the user had is lost. A file the note wrote stays as it is.
#include "common/SettingsStore.h"
#include <QString>

class Paths;
class RichTextBox;
class SettingsStore;
struct RichTextFileResult;

inline const QString kNoteFileName = QStringLiteral("quicknote.v42");

class NoteFile {
public:
    NoteFile(const SettingsStore& store, const Paths& paths) : store_(store), paths_(paths) {}

    // The native path, joined from the install folder; empty when its drive stands for nothing.
    QString path() const;

    enum LoadKind { Missing, RichText, PlainText, Unreadable };
    struct LoadOutcome {
        LoadKind kind;
        QString error;  // Unreadable: why
    };
    LoadOutcome Load(RichTextBox& box);
    // Replaces the note file with the box's rich text, atomically; a file kept aside first.
    RichTextFileResult Save(const RichTextBox& box);
    // Where the last file kept aside went; empty when none was.
    QString keptAside() const { return keptAside_; }

private:
    static QString freeAsideName(const QString& path);

    const SettingsStore& store_;
    const Paths& paths_;
    QString keepAside_;  // the file that must be kept before it is overwritten
    QString keptAside_;
};
