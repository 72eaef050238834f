#include "platform/SafeFile.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
using safefile_testing::Step;

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

int modeOf(const QString& path) {
    struct stat st;
    return ::stat(native(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

QString reasonOf(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

struct FaultScope {
    explicit FaultScope(std::function<int(Step)> f) { safefile_testing::SetFault(std::move(f)); }
    ~FaultScope() { safefile_testing::SetFault({}); }
};

// A file system that fills up: a 64 KB tmpfs where this machine lets us mount one, else a file
// size limit of 64 KB for this process (SIGXFSZ ignored, so that a write past it fails instead of
// ending the process). Which one ran is printed and recorded with the test.
class SmallDisk {
public:
    SmallDisk() {
        path = dir.path() + QStringLiteral("/small");
        QDir().mkpath(path);
        if (::mount("tmpfs", native(path).constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0700") ==
            0) {
            mounted_ = true;
            kind = QStringLiteral("a full 64 KB tmpfs");
        } else {
            kind = QStringLiteral("a 64 KB file size limit (no tmpfs: %1)").arg(reasonOf(errno));
            getrlimit(RLIMIT_FSIZE, &old_);
            oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
            rlimit small = old_;
            small.rlim_cur = 64 * 1024;
            setrlimit(RLIMIT_FSIZE, &small);
        }
        std::printf("[ small disk ] %s\n", qPrintable(kind));
        ::testing::Test::RecordProperty("small_disk", kind.toStdString());
    }
    ~SmallDisk() {
        if (mounted_) {
            ::umount2(native(path).constData(), MNT_DETACH);
        } else {
            setrlimit(RLIMIT_FSIZE, &old_);
            std::signal(SIGXFSZ, oldSignal_);
        }
    }
    QTemporaryDir dir;
    QString path;
    QString kind;

private:
    bool mounted_ = false;
    rlimit old_{};
    void (*oldSignal_)(int) = nullptr;
};
}  // namespace

TEST(SafeFile, AFullDiskLeavesTheOldFileWholeAndSaysWhy) {
    SmallDisk disk;
    const QString target = disk.path + QStringLiteral("/quicknote.v42");
    const QByteArray old = QByteArray("{\\rtf1 the old note}\n").repeated(100);
    ASSERT_TRUE(WriteFileSafely(target, old));

    for (const QString& aside : {QString(), disk.path + QStringLiteral("/quicknote.old")}) {
        SCOPED_TRACE(aside.isEmpty() ? "plain" : "keeping aside");
        SafeWriteOptions options;
        options.keepAsideAs = aside;
        const SafeFileResult r = WriteFileSafely(target, QByteArray(200 * 1024, 'n'), options);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.error == reasonOf(ENOSPC) || r.error == reasonOf(EFBIG)) << r.error.toStdString();
        EXPECT_EQ(bytesOf(target), old);
        EXPECT_EQ(filesIn(disk.path), QStringList{"quicknote.v42"});  // no temporary, nothing aside
    }
    // With room again, the same writer succeeds.
    EXPECT_TRUE(WriteFileSafely(target, "new"));
    EXPECT_EQ(bytesOf(target), "new");
}

TEST(SafeFile, AFaultAtEachStepLeavesTheOldFileAndNoTemporary) {
    struct Case {
        Step step;
        int error;
        bool keepAside;
    };
    const Case cases[] = {
        {Step::Open, EACCES, false},  {Step::Write, ENOSPC, false},   {Step::Sync, EIO, false},
        {Step::Rename, EXDEV, false}, {Step::Open, EDQUOT, true},     {Step::Write, EFBIG, true},
        {Step::Sync, EIO, true},      {Step::KeepAside, EPERM, true}, {Step::Rename, EBUSY, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << int(c.step) << ", keep aside " << c.keepAside);
        QTemporaryDir dir;
        const QString target = dir.filePath("note.v42");
        const QString aside = dir.filePath("note.old");
        put(target, "old bytes\n");
        SafeWriteOptions options;
        if (c.keepAside) options.keepAsideAs = aside;
        SafeFileResult r;
        {
            FaultScope fault([&](Step s) {
                EXPECT_EQ(safefile_testing::CurrentTarget(), target);  // what a hook may pick by
                return s == c.step ? c.error : 0;
            });
            r = WriteFileSafely(target, QByteArray(3 << 20, 'x'), options);  // several write calls
        }
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(safefile_testing::CurrentTarget(), QString());
        EXPECT_EQ(r.error, reasonOf(c.error));
        EXPECT_EQ(bytesOf(target), "old bytes\n");
        // Only a failed rename comes after the keeping aside, which left the old file there too.
        const bool asideMade = c.keepAside && c.step == Step::Rename;
        EXPECT_EQ(filesIn(dir.path()),
                  asideMade ? (QStringList{"note.old", "note.v42"}) : QStringList{"note.v42"});
        if (asideMade) EXPECT_EQ(bytesOf(aside), "old bytes\n");
    }
}

// A kill at the start of each step (as by SIGKILL) leaves the old file at the target, and a kept-aside
// file, where one was made, is the old one whole; the next start clears the temporary.
TEST(SafeFile, AKillAtAnyStepLeavesTheOldFileOrTheNew) {
    for (Step step : {Step::Open, Step::Write, Step::Sync, Step::KeepAside, Step::Rename}) {
        SCOPED_TRACE(int(step));
        QTemporaryDir dir;
        const QString target = dir.filePath("quicknote.v42");
        const QString aside = dir.filePath("quicknote.old");
        put(target, "the old note");
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            safefile_testing::SetFault([step](Step s) {
                if (s == step) ::kill(::getpid(), SIGKILL);
                return 0;
            });
            SafeWriteOptions options;
            options.keepAsideAs = aside;
            WriteFileSafely(target, "the new note", options);
            ::_exit(0);  // reached only when the step never came
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(bytesOf(target), "the old note");
        if (QFileInfo::exists(aside)) EXPECT_EQ(bytesOf(aside), "the old note");
        RemoveStaleTemporaries(dir.path(), QStringLiteral("quicknote.v42"));
        QStringList left = filesIn(dir.path());
        left.removeAll("quicknote.old");
        EXPECT_EQ(left, QStringList{"quicknote.v42"});
    }
    // Without a kill: the new note at the target, the old one aside.
    QTemporaryDir dir;
    put(dir.filePath("quicknote.v42"), "the old note");
    SafeWriteOptions options;
    options.keepAsideAs = dir.filePath("quicknote.old");
    ASSERT_TRUE(WriteFileSafely(dir.filePath("quicknote.v42"), "the new note", options));
    EXPECT_EQ(bytesOf(dir.filePath("quicknote.v42")), "the new note");
    EXPECT_EQ(bytesOf(dir.filePath("quicknote.old")), "the old note");
    // An older kept-aside file is never overwritten: the write fails and says so.
    const SafeFileResult again = WriteFileSafely(dir.filePath("quicknote.v42"), "newer", options);
    EXPECT_FALSE(again.ok);
    EXPECT_FALSE(again.error.isEmpty());
    EXPECT_EQ(bytesOf(dir.filePath("quicknote.v42")), "the new note");
    EXPECT_EQ(bytesOf(dir.filePath("quicknote.old")), "the old note");
}

TEST(SafeFile, LinksAreFollowedOrReplacedAsAskedAndModesKept) {
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("dotfiles"));
    const QString real = dir.filePath("dotfiles/settings.ini");
    const QString link = dir.filePath("settings.ini");
    put(real, "old");
    ASSERT_EQ(::chmod(native(real).constData(), 0640), 0);
    ASSERT_EQ(::symlink("dotfiles/settings.ini", native(link).constData()), 0);

    // Followed: the link stays, the file it names gets the bytes and keeps its mode.
    ASSERT_TRUE(WriteFileSafely(link, "followed"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(bytesOf(real), "followed");
    EXPECT_EQ(modeOf(real), 0640);
    EXPECT_EQ(filesIn(dir.filePath("dotfiles")), QStringList{"settings.ini"});
    // A mode asked for is the new file's.
    SafeWriteOptions privateMode;
    privateMode.mode = 0600;
    ASSERT_TRUE(WriteFileSafely(link, "private", privateMode));
    EXPECT_EQ(modeOf(real), 0600);

    // Replaced: a regular file where the link was; what it named is untouched.
    SafeWriteOptions replace;
    replace.links = SafeWriteOptions::ReplaceLink;
    ASSERT_TRUE(WriteFileSafely(link, "replaced", replace));
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_EQ(bytesOf(link), "replaced");
    EXPECT_EQ(modeOf(link), 0600);
    EXPECT_EQ(bytesOf(real), "private");

    // A new file is the user's only; a dangling link is refused and creates nothing.
    ASSERT_TRUE(WriteFileSafely(dir.filePath("new.ini"), "n"));
    EXPECT_EQ(modeOf(dir.filePath("new.ini")), 0600);
    ASSERT_EQ(::symlink("nowhere/x.ini", native(dir.filePath("dangling.ini")).constData()), 0);
    const SafeFileResult dangling = WriteFileSafely(dir.filePath("dangling.ini"), "n");
    EXPECT_FALSE(dangling.ok);
    EXPECT_FALSE(dangling.error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("nowhere")));
}

// What is at the path, and how the reader takes it: only a regular file, or a link to one, is opened.
TEST(SafeFile, ReadsOnlyRegularFiles) {
    QTemporaryDir dir;
    put(dir.filePath("plain"), "plain bytes");
    ASSERT_EQ(::mkfifo(native(dir.filePath("fifo")).constData(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", native(dir.filePath("zero")).constData()), 0);
    QDir().mkpath(dir.filePath("folder"));
    ASSERT_EQ(::symlink("gone", native(dir.filePath("dangling")).constData()), 0);
    ASSERT_EQ(::symlink("plain", native(dir.filePath("linked")).constData()), 0);
    put(dir.filePath("large"), QByteArray(5000, 'l'));

    struct Case {
        const char* name;
        SafeReadResult::Kind kind;
        QByteArray bytes;
        qint64 maxBytes = qint64(1) << 31;
    };
    const Case cases[] = {
        {"plain", SafeReadResult::Read, "plain bytes"}, {"linked", SafeReadResult::Read, "plain bytes"},
        {"absent", SafeReadResult::Missing, {}},        {"plain/below", SafeReadResult::Missing, {}},
        {"fifo", SafeReadResult::Refused, {}},  // would block an open for reading
        {"zero", SafeReadResult::Refused, {}},  // would read until memory ran out
        {"folder", SafeReadResult::Refused, {}},        {"dangling", SafeReadResult::Refused, {}},
        {"large", SafeReadResult::Refused, {}, 4096},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SafeReadResult r = ReadFileSafely(dir.filePath(c.name), c.maxBytes);
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.bytes, c.bytes);
        EXPECT_EQ(r.error.isEmpty(), c.kind == SafeReadResult::Read || c.kind == SafeReadResult::Missing)
            << r.error.toStdString();
        EXPECT_EQ(IsRegularFileOrLink(dir.filePath(c.name)),
                  c.kind == SafeReadResult::Read || c.maxBytes < 5000);
    }
}

TEST(SafeFile, StaleTemporariesOfTheFileAreRemovedAndNothingElse) {
    QTemporaryDir dir;
    const QStringList ours = {".quicknote.v42.tmp-aB3xYz", ".quicknote.v42.tmp-000000"};
    const QStringList others = {"quicknote.v42", ".quicknote.v42.tmp-short", ".other.v42.tmp-aB3xYz",
                                "quicknote.v42.tmp-aB3xYz", ".quicknote.v42.tmp-aB3xYz7"};
    for (const QString& name : ours + others) put(dir.filePath(name), "x");
    // A link of that name is not a temporary we made.
    ASSERT_EQ(::symlink("quicknote.v42", native(dir.filePath(".quicknote.v42.tmp-linked")).constData()), 0);

    RemoveStaleTemporaries(dir.path(), QStringLiteral("quicknote.v42"));
    QStringList expected = others;
    expected << ".quicknote.v42.tmp-linked";
    expected.sort();
    EXPECT_EQ(filesIn(dir.path()), expected);
}
