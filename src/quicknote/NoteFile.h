#pragma once
// The note file "quicknote.v42" in the install folder. A note file that is not rich text is shown
// as plain text, and one that cannot be read leaves the note empty; either, and rich text another
// program wrote (which may hold more than the note keeps), is kept under another name, by a link
// or a copy, in the same step in which the note first replaces it, so nothing the user had is
// lost and a kill at any moment leaves the old note or the new one. A file the note wrote stays
// as it is.
// Only a regular file (or a link to one) is read: anything else in the note's place (a pipe, a
// device, a folder, a link to nothing) is never opened, and then never written over either; the
// note stays empty and read-only. A note too large to edit comfortably opens read-only, and its
// file is left as it is. A large note is read in a worker thread while the event loop goes on; a
// note not fully loaded is never written over the file.
#include "common/SettingsStore.h"
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTextDocument>
#include <functional>
#include <memory>
#include <thread>

class Paths;
class QFont;
class RichTextBox;
class SettingsStore;
struct RichTextFileResult;

inline const QString kNoteFileName = QStringLiteral("quicknote.v42");

class NoteFile {
public:
    NoteFile(const SettingsStore& store, const Paths& paths);
    ~NoteFile();  // a load still going is stopped
    NoteFile(const NoteFile&) = delete;
    NoteFile& operator=(const NoteFile&) = delete;

    // The native path, joined from the install folder; empty when its drive stands for nothing.
    QString path() const;

    enum LoadKind { Missing, RichText, PlainText, Unreadable, Refused, TooLarge };
    struct LoadOutcome {
        LoadKind kind;
        QString error;  // Unreadable and Refused: why
    };
    // Reads the note file, in font. A small note (or none) is read at once, and done is called
    // before Read returns; a larger one is read in a worker thread, and done is called from the
    // event loop once it is read. The note goes into the box given to Attach, then or later.
    void Read(const QFont& font, std::function<void(const LoadOutcome&)> done);
    // The box that shows the note: it takes the note read, or waits empty and read-only while
    // the note is still being read, and takes it when it is in.
    void Attach(RichTextBox& box);
    bool loading() const { return loading_; }
    // Stops a load still going; the box stays empty and read-only, and the file is not written.
    void Cancel();
    // Whether the box's note may replace the file: not while loading, nor after a load that was
    // stopped, refused or too large.
    bool mayWrite() const { return !loading_ && writable_; }

    // Replaces the note file with the box's rich text through the safe writer, keeping the file
    // aside in the same step where it must be kept; refused when the note may not be written.
    RichTextFileResult Save(const RichTextBox& box);
    // A copy of the note under another name: the box's rich text, or, while the box does not
    // hold the whole note (loading, or cut for the display), the note file's own bytes.
    RichTextFileResult SaveCopy(const RichTextBox& box, const QString& target) const;
    // Where the last file kept aside went; empty when none was.
    QString keptAside() const { return keptAside_; }

    // The sizes beyond which a note is read in a worker thread, and beyond which it is not read.
    static constexpr qint64 kLoadAtOnceBytes = 256 * 1024;
    static constexpr qint64 kMaxBytes = qint64(64) * 1024 * 1024;

private:
    struct Job;
    static QString freeAsideName(const QString& path);
    void finish(Job& job, const std::function<void(const LoadOutcome&)>& done);
    void intoBox();

    const SettingsStore& store_;
    const Paths& paths_;
    QString keepAside_;  // the file that must be kept before it is overwritten
    QString keptAside_;
    bool loading_ = false;
    bool writable_ = true;
    bool wholeInBox_ = true;  // false while loading or when cut for the display
    bool readOnly_ = false;   // the note may not be typed into
    QPointer<RichTextBox> box_;
    std::unique_ptr<QTextDocument> read_;  // the note read, until a box takes it
    std::shared_ptr<Job> job_;
    std::thread worker_;
    QObject context_;  // where the worker's end arrives, in the event loop
};
