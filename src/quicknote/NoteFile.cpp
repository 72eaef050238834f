#include "quicknote/NoteFile.h"
#include "common/SettingsStore.h"
#include "controls/RichTextBox.h"
#include "controls/RtfWriter.h"
#include "platform/Paths.h"
#include "platform/SafeFile.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextDocument>
#include <QThread>
#include <atomic>

// One load: what the worker (or the caller, for a small note) reads, handed back whole.
struct NoteFile::Job {
    QString path;
    QFont font;
    std::atomic<bool> cancel{false};
    SafeReadResult::Kind kind = SafeReadResult::Failed;
    QString error;
    RichTextContent content;
    bool ownFile = false;  // the file is what the note itself writes for this content

    // Any thread; the document ends in the thread home.
    void run(QThread* home) {
        SafeReadResult read = ReadFileSafely(path, kMaxBytes);
        kind = read.kind;
        error = read.error;
        if (!read) return;
        static const RichTextLimits limits;
        if (!ReadRichText(read.bytes, font, content, &cancel, &limits)) {
            content = RichTextContent{};
            return;
        }
        // A file the note wrote itself gives back the same bytes; another program's may hold what
        // the note drops (tables, pictures, indents), and is kept aside before it is replaced.
        if (!content.plainText && !content.tooLarge) ownFile = WriteRtf(*content.document) == read.bytes;
        if (home && QThread::currentThread() != home) content.document->moveToThread(home);
    }
};

NoteFile::NoteFile(const SettingsStore& store, const Paths& paths) : store_(store), paths_(paths) {}

NoteFile::~NoteFile() { Cancel(); }

QString NoteFile::path() const {
    const QString folder = paths_.toNative(
        store_.Read(QStringLiteral("Version"), QStringLiteral("InstallPath"), kDefaultInstallPath));
    if (folder.isEmpty()) return {};
    return QDir(folder).filePath(kNoteFileName);
}

void NoteFile::Read(const QFont& font, std::function<void(const LoadOutcome&)> done) {
    Cancel();
    keepAside_.clear();
    loading_ = false;
    writable_ = true;
    wholeInBox_ = true;
    readOnly_ = false;
    read_.reset();
    auto job = std::make_shared<Job>();
    job->path = path();
    if (job->path.isEmpty()) {
        intoBox();
        done({Missing, {}});
        return;
    }
    job->font = font;
    const QFileInfo info(job->path);  // follows a link
    if (!info.isFile() || info.size() <= kLoadAtOnceBytes) {
        job->run(nullptr);
        finish(*job, done);
        return;
    }
    // Nothing typed before the note is in could be kept: a box waits, read-only.
    loading_ = true;
    wholeInBox_ = false;
    intoBox();
    job_ = job;
    worker_ = std::thread([this, job, done, home = QThread::currentThread()] {
        job->run(home);
        if (job->cancel) return;
        QMetaObject::invokeMethod(
            &context_,
            [this, job, done] {
                if (job->cancel || job_ != job) return;
                if (worker_.joinable()) worker_.join();
                job_.reset();
                loading_ = false;
                finish(*job, done);
            },
            Qt::QueuedConnection);
    });
}

void NoteFile::Attach(RichTextBox& box) {
    box_ = &box;
    intoBox();
}

// The box takes what was read, or waits while the reading goes on.
void NoteFile::intoBox() {
    if (!box_) return;
    if (loading_) {
        box_->setReadOnly(true);
        box_->setPlaceholderText(QCoreApplication::translate("NoteFile", "Loading the note..."));
        return;
    }
    box_->setPlaceholderText(QString());
    box_->setReadOnly(readOnly_);
    if (read_) box_->AdoptDocument(std::move(read_));
}

void NoteFile::Cancel() {
    if (job_) job_->cancel = true;
    if (worker_.joinable()) worker_.join();
    job_.reset();
    if (loading_) {
        writable_ = false;  // stopped half way: what the box holds is not the note
        readOnly_ = true;
    }
    loading_ = false;
}

void NoteFile::finish(Job& job, const std::function<void(const LoadOutcome&)>& done) {
    // The box has the note before anyone is told how it went.
    const auto told = [&](LoadKind kind, const QString& error = QString()) {
        intoBox();
        done({kind, error});
    };
    switch (job.kind) {
    case SafeReadResult::Missing: return told(Missing);
    case SafeReadResult::Refused:
        // Never opened, and never written over: the note stays empty and cannot be typed into.
        writable_ = false;
        readOnly_ = true;
        return told(Refused, job.error);
    case SafeReadResult::Failed:
        keepAside_ = job.path;
        return told(Unreadable, job.error);
    case SafeReadResult::Read: break;
    }
    if (!job.content.document) {  // stopped half way
        writable_ = false;
        readOnly_ = true;
        intoBox();
        return;
    }
    const bool plain = job.content.plainText, tooLarge = job.content.tooLarge;
    read_ = std::move(job.content.document);
    if (tooLarge) {
        writable_ = false;
        wholeInBox_ = false;
        readOnly_ = true;
        return told(TooLarge);
    }
    wholeInBox_ = true;
    if (plain) {
        keepAside_ = job.path;
        return told(PlainText);
    }
    if (!job.ownFile) keepAside_ = job.path;
    told(RichText);
}

RichTextFileResult NoteFile::Save(const RichTextBox& box) {
    const QString file = path();
    if (file.isEmpty())
        return {false,
                QCoreApplication::translate("NoteFile", "The install folder's drive does not exist here.")};
    if (!mayWrite())
        return {false, QCoreApplication::translate("NoteFile", "The note was not loaded whole, so the file is left as it is.")};
    SafeWriteOptions options;
    if (!keepAside_.isEmpty() && keepAside_ == file && QFileInfo::exists(file)) {
        options.keepAsideAs = freeAsideName(file);
        if (options.keepAsideAs.isEmpty())
            return {false, QCoreApplication::translate("NoteFile", "The earlier note file could not be kept as %1.")
                               .arg(file + QStringLiteral(".old"))};
    }
    const SafeFileResult saved = WriteFileSafely(file, box.TextRTF(), options);
    if (!saved) {
        if (!options.keepAsideAs.isEmpty())
            return {false, QCoreApplication::translate("NoteFile", "%1 (the earlier note file was to be kept as %2)")
                               .arg(saved.error, options.keepAsideAs)};
        return {false, saved.error};
    }
    if (!options.keepAsideAs.isEmpty()) keptAside_ = options.keepAsideAs;
    keepAside_.clear();
    return {true, {}};
}

RichTextFileResult NoteFile::SaveCopy(const RichTextBox& box, const QString& target) const {
    if (wholeInBox_) return box.SaveFile(target);
    const SafeReadResult read = ReadFileSafely(path(), kMaxBytes);
    if (!read) return {false, read.error};
    const SafeFileResult saved = WriteFileSafely(target, read.bytes);
    return {saved.ok, saved.error};
}

QString NoteFile::freeAsideName(const QString& path) {
    const QString first = path + QStringLiteral(".old");
    // exists() follows links and is false for a broken one, hence the separate link test.
    if (!QFileInfo(first).exists() && !QFileInfo(first).isSymLink()) return first;
    // Tries .old2 up to .old999; after that the empty result makes Save refuse.
    for (int n = 2; n < 1000; ++n) {
        const QString next = first + QString::number(n);
        if (!QFileInfo(next).exists() && !QFileInfo(next).isSymLink()) return next;
    }
    return {};
}
