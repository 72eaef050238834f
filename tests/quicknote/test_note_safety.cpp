// The note file when things go wrong: odd files in its place, a full disk, a kill at each step of
// the save, a note too large to edit, and an exit while a large note is still loading.
#include "QuickNoteFixture.h"
#include "controls/RtfReader.h"
#include "controls/RtfWriter.h"
#include <QTextCursor>
#include <QTextDocument>
#include "platform/SafeFile.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray native(const QString& path) { return QFile::encodeName(path); }

// A folder on a full file system: a small tmpfs mounted over it (the tests run as root), filled up
// by fill(); where mounting is not allowed, a file size limit stands in, with SIGXFSZ ignored so
// that a write past it fails instead of ending the process.
class FullDisk {
public:
    explicit FullDisk(const QString& folder) : folder_(folder) {
        mounted_ = ::mount("tmpfs", native(folder).constData(), "tmpfs", 0, "size=256k") == 0;
        if (!mounted_) {
            ::getrlimit(RLIMIT_FSIZE, &old_);
            struct rlimit small = {64 * 1024, old_.rlim_max};
            ::setrlimit(RLIMIT_FSIZE, &small);
            oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        }
    }
    ~FullDisk() {
        if (mounted_) {
            ::umount2(native(folder_).constData(), MNT_DETACH);
        } else {
            ::setrlimit(RLIMIT_FSIZE, &old_);
            std::signal(SIGXFSZ, oldHandler_);
        }
    }
    // No byte left (the size limit needs nothing more).
    void fill() {
        if (!mounted_) return;
        QFile filler(folder_ + QStringLiteral("/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
    }
    bool mounted() const { return mounted_; }
    QString reason() const { return mounted_ ? QStringLiteral("No space left on device") : QStringLiteral("File too large"); }

private:
    QString folder_;
    bool mounted_ = false;
    struct rlimit old_ = {};
    void (*oldHandler_)(int) = SIG_DFL;
};

// More than the file size limit allows, so that the save fails in either kind of full disk.
QString largeText() {
    QString text;
    for (int i = 0; i < 4000; ++i) text += QStringLiteral("line %1 of a long note, typed today\n").arg(i);
    return text;
}

class NoteSafety : public QuickNoteFixture {
protected:
    ~NoteSafety() override { safefile_testing::SetFault({}); }

    // What is at the path, without following a link: "file", "link", "fifo", "folder", "none".
    static std::string kindAt(const QString& path) {
        struct stat st;
        if (::lstat(native(path).constData(), &st) != 0) return "none";
        if (S_ISLNK(st.st_mode)) return "link";
        if (S_ISFIFO(st.st_mode)) return "fifo";
        if (S_ISDIR(st.st_mode)) return "folder";
        return S_ISREG(st.st_mode) ? "file" : "other";
    }
    void clearNoteFolder() {
        QDir dir(installFolder());
        for (const QFileInfo& f : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
            if (f.isDir() && !f.isSymLink())
                QDir(f.filePath()).removeRecursively();
            else
                QFile::remove(f.filePath());
        }
    }
    void waitForNote() {
        QElapsedTimer bound;  // a bound on a hang, not a measure
        bound.start();
        while (note->noteFile().loading() && bound.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        ASSERT_FALSE(note->noteFile().loading());
    }
};

TEST_F(NoteSafety, OddFilesAreNeverOpenedNorWrittenOverAndALinkToAFileIsFollowed) {
    const QString gone = installFolder() + "/gone/elsewhere.v42";
    struct Case {
        const char* name;
        std::function<void(const QString&)> make;
        std::string kind;    // what stays at the note's place
        const char* reason;  // empty: the file is read
    } cases[] = {
        {"a FIFO", [](const QString& p) { ASSERT_EQ(::mkfifo(native(p).constData(), 0600), 0); }, "fifo",
         "It is not a regular file (a device or a pipe)."},
        {"a device", [](const QString& p) { ASSERT_EQ(::symlink("/dev/zero", native(p).constData()), 0); }, "link",
         "It is not a regular file (a device or a pipe)."},
        {"a folder",
         [this](const QString& p) {
             ASSERT_TRUE(QDir().mkpath(p));
             write(p + "/inside", "mine");
         },
         "folder", "It is a folder, not a file."},
        {"a dangling link",
         [gone](const QString& p) { ASSERT_EQ(::symlink(native(gone).constData(), native(p).constData()), 0); },
         "link", "It is a link to a file that does not exist."},
        {"a link to a file",
         [this](const QString& p) {
             ASSERT_TRUE(QDir().mkpath(installFolder() + "/real"));
             write(installFolder() + "/real/note.rtf", sample("richedit1.rtf"));
             ASSERT_EQ(::symlink("real/note.rtf", native(p).constData()), 0);
         },
         "link", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearNoteFolder();
        fp.dialogs->boxes.clear();
        c.make(noteFilePath());
        start();
        if (*c.reason) {
            ASSERT_EQ(fp.dialogs->boxes.size(), 1u);
            EXPECT_EQ(fp.dialogs->boxes[0].style, 48);
            EXPECT_EQ(fp.dialogs->boxes[0].text,
                      "Your quicknote file " + noteFilePath() + " could not be read, so the note starts empty.\r\r" +
                          c.reason + "\r\rThe note is read-only until the next start, and the file is left as it is.");
            // Nothing can be typed that could not be kept.
            choose("mnuViewQuickNote");
            QTest::keyClicks(&box(), "typed");
            box().setSelBold(true);
            EXPECT_TRUE(box().isReadOnly());
            EXPECT_TRUE(box().Text().isEmpty());
        } else {
            EXPECT_TRUE(fp.dialogs->boxes.empty());
            EXPECT_TRUE(box().Text().startsWith("Shopping list for Saturday"));
            box().setText("edited through the link");
        }
        choose("mnuExit");
        EXPECT_EQ(fp.dialogs->boxes.size(), *c.reason ? 1u : 0u);  // and no failed save
        EXPECT_EQ(kindAt(noteFilePath()), c.kind);
        EXPECT_FALSE(QFileInfo::exists(noteFilePath() + ".old") && *c.reason);
    }
    // What was there is still there.
    EXPECT_FALSE(QFileInfo::exists(gone));
    // The linked file took the edit; the other program's text is kept beside the link.
    RichTextBox linked;
    ASSERT_TRUE(linked.LoadFile(installFolder() + "/real/note.rtf"));
    EXPECT_EQ(linked.Text(), QStringLiteral("edited through the link"));
    EXPECT_EQ(contents(noteFilePath() + ".old"), sample("richedit1.rtf"));
}

TEST_F(NoteSafety, AFullDiskLeavesTheNoteWholeAndSaysWhy) {
    start();
    box().setText("the note of the last exit");
    choose("mnuExit");
    const QByteArray before = contents(noteFilePath());
    ASSERT_TRUE(LooksLikeRtf(before));
    {
        FullDisk disk(installFolder());
        if (disk.mounted()) write(noteFilePath(), before);  // the mount hides the folder's files
        disk.fill();
        fp.dialogs->boxes.clear();
        start();
        box().setText(largeText());
        choose("mnuExit");
        ASSERT_EQ(fp.dialogs->boxes.size(), 1u);
        const QString text = fp.dialogs->boxes[0].text;
        EXPECT_TRUE(text.startsWith("Your quicknote could not be saved in " + noteFilePath() + ".\r\r" + disk.reason()))
            << text.toStdString();
        EXPECT_EQ(contents(noteFilePath()), before);  // byte for byte
        EXPECT_FALSE(QDir(installFolder()).entryList(QDir::Hidden | QDir::Files).join(' ').contains(".tmp-"));
        if (disk.mounted()) {
            // The rescue copy, on another file system, holds what was typed.
            const qsizetype at = text.indexOf("A copy of the note was saved as ");
            ASSERT_GE(at, 0) << text.toStdString();
            const QString rescue = text.mid(at + 32).chopped(1);
            RichTextBox copy;
            ASSERT_TRUE(copy.LoadFile(rescue));
            EXPECT_EQ(copy.Text(), largeText());
        }

        // Convert's copy over an earlier copy on the full disk: the earlier copy stays whole.
        if (disk.mounted()) QFile::remove(installFolder() + "/filler");
        write(installFolder() + "/copy.rtf", "an earlier copy");
        disk.fill();
        fp.dialogs->boxes.clear();
        start();
        box().setText(largeText());
        fp.dialogs->fileAnswers = {QStringLiteral("C:\\strip\\copy.rtf")};
        choose("mnuConvertQuickNote");
        ASSERT_EQ(fp.dialogs->boxes.size(), 2u);  // the announcement, then the failure
        EXPECT_EQ(fp.dialogs->boxes[1].style, 48);
        EXPECT_EQ(fp.dialogs->boxes[1].text,
                  "Your quicknote could not be saved in C:\\strip\\copy.rtf.\r\r" + disk.reason());
        EXPECT_EQ(contents(installFolder() + "/copy.rtf"), QByteArray("an earlier copy"));
        note.reset();  // no exit on the full disk
        panel.reset();
    }
}

TEST_F(NoteSafety, AFaultAtAnyStepOfKeepingAsideAndSavingLeavesANoteInPlace) {
    using Step = safefile_testing::Step;
    const QByteArray other = sample("richedit1.rtf");  // another program's: kept aside at the first save
    for (Step step : {Step::Open, Step::Write, Step::Sync, Step::KeepAside, Step::Rename}) {
        SCOPED_TRACE(int(step));
        clearNoteFolder();
        write(noteFilePath(), other);
        fp.dialogs->boxes.clear();
        start();
        const QString text = box().Text();
        box().setText("the new note");
        int hits = 0;  // the note's save fails there (not the settings'); the rescue copy after it does not
        safefile_testing::SetFault([&](Step s) {
            const bool note = !safefile_testing::CurrentTarget().endsWith(".ini");
            return s == step && note && hits++ == 0 ? EIO : 0;
        });
        choose("mnuExit");
        safefile_testing::SetFault({});
        ASSERT_EQ(fp.dialogs->boxes.size(), 1u);
        EXPECT_TRUE(fp.dialogs->boxes[0].text.contains("Input/output error")) << fp.dialogs->boxes[0].text.toStdString();
        EXPECT_EQ(contents(noteFilePath()), other);
        // The next start has the old note, and its exit keeps it aside and saves.
        start();
        EXPECT_EQ(box().Text(), text);
        box().setText("saved at last");
        restart();
        EXPECT_EQ(box().Text(), QStringLiteral("saved at last"));
        const QStringList aside = QDir(installFolder()).entryList({"quicknote.v42.old*"}, QDir::Files);
        ASSERT_FALSE(aside.isEmpty());
        for (const QString& name : aside) EXPECT_EQ(contents(installFolder() + "/" + name), other) << name.toStdString();
        choose("mnuExit");
    }
}

TEST_F(NoteSafety, ANoteTooLargeToEditOpensReadOnlyAndItsFileIsLeftAlone) {
    // More format changes in one paragraph than the box lays out quickly.
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 ";
    for (int i = 0; i < 1100; ++i) rtf += "\\b a\\b0 b";
    rtf += "\\par}";
    write(noteFilePath(), rtf);
    start();
    ASSERT_EQ(fp.dialogs->boxes.size(), 1u);
    EXPECT_EQ(fp.dialogs->boxes[0].text, "Your quicknote file " + noteFilePath() +
                                             " is too large to edit here, so the note opens read-only.\r\rThe file "
                                             "is left as it is.");
    EXPECT_TRUE(box().isReadOnly());
    EXPECT_EQ(box().Text().remove('\n'), QString("ab").repeated(1100));  // all of it, maybe in pieces
    box().selectAll();
    box().setSelItalic(true);
    EXPECT_EQ(box().SelItalic(), false);
    // Its copy is the file itself, not what the display made of it.
    fp.dialogs->fileAnswers = {QStringLiteral("C:\\strip\\copy.rtf")};
    choose("mnuConvertQuickNote");
    EXPECT_EQ(contents(installFolder() + "/copy.rtf"), rtf);
    const QDateTime modified = QFileInfo(noteFilePath()).lastModified();
    choose("mnuExit");
    EXPECT_EQ(contents(noteFilePath()), rtf);
    EXPECT_EQ(QFileInfo(noteFilePath()).lastModified(), modified);
    EXPECT_FALSE(QFileInfo::exists(noteFilePath() + ".old"));
    EXPECT_EQ(fp.dialogs->boxes.size(), 3u);  // the notice, the announcement, the copy's
}

TEST_F(NoteSafety, ALargeNoteLoadsWhileTheProgramGoesOnAndIsNeverSavedHalfLoaded) {
    // A note of our own that is read in a worker thread.
    QTextDocument doc;
    QTextCursor c(&doc);
    for (int i = 0; i < 12000; ++i) c.insertText(QStringLiteral("paragraph %1 of a large note\n").arg(i));
    c.insertText("the end");
    const QByteArray rtf = WriteRtf(doc);
    ASSERT_GT(rtf.size(), NoteFile::kLoadAtOnceBytes);
    write(noteFilePath(), rtf);
    const QDateTime modified = QFileInfo(noteFilePath()).lastModified();

    // An exit before the note is in writes the geometry and leaves the file alone.
    start();
    EXPECT_TRUE(note->noteFile().loading());
    EXPECT_TRUE(box().isReadOnly());
    EXPECT_TRUE(box().Text().isEmpty());
    choose("mnuExit");
    EXPECT_TRUE(read(kQuickNote, "Height").has_value());
    EXPECT_EQ(contents(noteFilePath()), rtf);
    EXPECT_EQ(QFileInfo(noteFilePath()).lastModified(), modified);
    EXPECT_FALSE(QFileInfo::exists(noteFilePath() + ".old"));

    // Left to the event loop, it comes in whole and can be edited and saved.
    start();
    waitForNote();
    EXPECT_FALSE(box().isReadOnly());
    EXPECT_EQ(box().Text(), doc.toPlainText());
    box().moveCursor(QTextCursor::End);
    box().insertPlainText(" and more");
    restart();
    waitForNote();
    EXPECT_TRUE(box().Text().endsWith("the end and more"));
    EXPECT_FALSE(QFileInfo::exists(noteFilePath() + ".old"));  // our own file: nothing kept aside
    EXPECT_TRUE(fp.dialogs->boxes.empty());
}

}  // namespace
