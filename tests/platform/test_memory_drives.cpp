// Memory and disk figures: the parsing and the drive list as data, then one look at the real ones.
#include "TestMounts.h"
#include "platform/LinuxDrives.h"
#include "platform/LinuxMemory.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace {

// The kernel's table counts in kB of 1024 bytes while MemoryStatus holds bytes, so each expected
// size below is the table's number times this.
constexpr quint64 KiB = 1024;

// Load is the used share of physical memory, rounded: with 994 of 1000 available, 0.6 percent
// becomes 1. Without a usable MemAvailable the sum of MemFree, Buffers and Cached stands in, as
// 100 + 50 + 250 = 400, load 60. A field whose number can't be parsed adds nothing, which leaves
// only the 100 of Buffers in the "12x" case. The too large total is 2^54 kB, which is 2^64 bytes,
// one more than a quint64 holds.
TEST(MemInfoTest, FiguresComeFromMemTotalAvailableAndSwap) {
    struct Case {
        const char* name;
        const char* text;
        bool ok;
        // In order: load in percent, physical total and available, then the same two with swap
        // added.
        MemoryStatus expected;
    };
    const Case cases[] = {
        {"past 4 GB",
         "MemTotal:       16318040 kB\nMemFree:         1000000 kB\nMemAvailable:    7180000 kB\n"
         "Buffers:           36456 kB\nSwapTotal:       8388604 kB\nSwapFree:        8000000 kB\n",
         true,
         {56, 16318040 * KiB, 7180000 * KiB, (16318040 + 8388604) * KiB, (7180000 + 8000000) * KiB}},
        {"no MemAvailable: free plus caches",
         "MemTotal: 1000 kB\nMemFree: 100 kB\nBuffers: 50 kB\nCached: 250 kB\n",
         true,
         {60, 1000 * KiB, 400 * KiB, 1000 * KiB, 400 * KiB}},
        {"rounds the load",
         "MemTotal: 1000 kB\nMemAvailable: 994 kB\n",
         true,
         {1, 1000 * KiB, 994 * KiB, 1000 * KiB, 994 * KiB}},
        {"more available than there is",
         "MemTotal: 1000 kB\nMemAvailable: 2000 kB\n",
         true,
         {0, 1000 * KiB, 1000 * KiB, 1000 * KiB, 1000 * KiB}},
        {"nothing free",
         "MemTotal: 1000 kB\nMemAvailable: 0 kB\n",
         true,
         {100, 1000 * KiB, 0, 1000 * KiB, 0}},
        {"only the exact names count: SwapCached is not Cached",
         "MemTotal: 1000 kB\nSwapCached: 500 kB\nMemFree: 100 kB\nCached: 200 kB\nBuffers: 0 kB\n"
         "XMemAvailable: 900 kB\n",
         true,
         {70, 1000 * KiB, 300 * KiB, 1000 * KiB, 300 * KiB}},
        {"no unit, no new line at the end", "MemTotal: 1000\nMemAvailable: 500", true,
         {50, 1000 * KiB, 500 * KiB, 1000 * KiB, 500 * KiB}},
        {"a number cut or too large is no number",
         "MemTotal: 1000 kB\nMemAvailable: 12x kB\nMemFree: 99999999999999999999999 kB\nBuffers: 100 kB\n",
         true,
         {90, 1000 * KiB, 100 * KiB, 1000 * KiB, 100 * KiB}},
        {"a total too large for bytes", "MemTotal: 18014398509481984 kB\n", false, {}},
        {"no MemTotal", "MemFree: 100 kB\n", false, {}},
        {"garbage", "MemTotal: lots\n\n:::\n", false, {}},
        {"empty", "", false, {}},
    };
    for (const Case& c : cases) {
        // A new status for each case, so figures left by the case before can't make this one pass.
        MemoryStatus got;
        ASSERT_EQ(ParseMemInfo(c.text, got), c.ok) << c.name;
        // For text that must be refused only the return value is checked; the expected figures of
        // those cases are empty fillers.
        if (!c.ok) continue;
        EXPECT_EQ(got.memoryLoad, c.expected.memoryLoad) << c.name;
        EXPECT_EQ(got.totalPhys, c.expected.totalPhys) << c.name;
        EXPECT_EQ(got.availPhys, c.expected.availPhys) << c.name;
        EXPECT_EQ(got.totalVirtual, c.expected.totalVirtual) << c.name;
        EXPECT_EQ(got.availVirtual, c.expected.availVirtual) << c.name;
    }
}

// The machine's figures change between calls, so only relations that hold anywhere are checked:
// available is within the total, and swap can only add to it.
TEST(MemInfoTest, TheRealOneReadsAgainAtEveryQuestion) {
    LinuxMemory memory;
    for (int i = 0; i < 3; ++i) {
        MemoryStatus s;
        ASSERT_TRUE(memory.status(s)) << i;
        EXPECT_LE(s.memoryLoad, 100u);
        EXPECT_GT(s.totalPhys, 0u);
        EXPECT_LE(s.availPhys, s.totalPhys);
        EXPECT_GE(s.totalVirtual, s.totalPhys);
    }
}

TEST(MemInfoTest, TheFileIsReadFromItsStartEachTimeAndAMissingOneFails) {
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath("meminfo"));
    // The file is closed when the lambda returns, which flushes the text before the next status()
    // call looks for it.
    const auto write = [&](const QByteArray& text) {
        QFile f(QString::fromLocal8Bit(path));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));  // in place, as the kernel's changes
        f.write(text);
    };
    write("MemTotal: 1000 kB\nMemAvailable: 250 kB\n");
    // One object serves all three rewrites below. A reader that stayed at its old offset would
    // find the end of the file at the second question, not the new 900.
    LinuxMemory memory(path.constData());
    MemoryStatus s;
    ASSERT_TRUE(memory.status(s));
    EXPECT_EQ(s.memoryLoad, 75u);
    write("MemTotal: 1000 kB\nMemAvailable: 900 kB\n");
    ASSERT_TRUE(memory.status(s));
    EXPECT_EQ(s.memoryLoad, 10u);
    // Longer than the buffer: the fields needed come first, the cut line is left out.
    write("MemTotal: 1000 kB\nMemAvailable: 500 kB\n" + QByteArray(9000, 'x') + "\nSwapTotal: 100");
    ASSERT_TRUE(memory.status(s));
    EXPECT_EQ(s.memoryLoad, 50u);
    // The SwapTotal of 100 stands behind the 9000 filler bytes; had it been read, this would be
    // 1100 KiB.
    EXPECT_EQ(s.totalVirtual, 1000 * KiB);

    // Non-zero figures to start with, so that a failed call that cleared or filled the total would
    // show.
    MemoryStatus untouched{1, 2, 3, 4, 5};
    EXPECT_FALSE(LinuxMemory("/nonexistent/meminfo").status(untouched));
    EXPECT_EQ(untouched.totalPhys, 2u);
}

TEST(DriveRootsTest, RootFirstThenRealFileSystemsByMountPoint) {
    const std::vector<MountedVolume> volumes = {
        {"/proc", "proc"},
        {"/sys", "sysfs"},
        {"/sys/fs/cgroup/cpu", "cgroup"},
        {"/mnt/usb", "vfat"},
        {"/dev/shm", "tmpfs"},
        {"/run/user/1000", "tmpfs"},
        {"/", "overlay"},  // the root stays C whatever it is
        {"/home", "ext4"},
        {"/snap/core/1", "squashfs"},
        {"/boot/efi", "vfat"},
        {"/etc/hosts", "ext4", false},  // a bind-mounted file
        {"/var/lib/docker/overlay2/x/merged", "overlay"},
        {"/home", "ext4"},  // mounted twice
        {"/media/cd", "iso9660"},
    };
    // Of 14 volumes, eight go for their type or for not being a folder, and the second /home is
    // merged with the first. The overlay at / stays while the one under /var/lib/docker goes.
    EXPECT_EQ(DriveRoots(volumes), (QStringList{"/", "/boot/efi", "/home", "/media/cd", "/mnt/usb"}));
    // Even an empty table leaves the root, so C exists whatever was mounted.
    EXPECT_EQ(DriveRoots({}), QStringList{"/"});
}

TEST(DriveRootsTest, LettersStopAtZ) {
    std::vector<MountedVolume> volumes;
    // Two padded digits make the order of the texts that of the numbers; unpadded, d10 would sort
    // before d2.
    for (int i = 0; i < 40; ++i)
        volumes.push_back({QStringLiteral("/mnt/d%1").arg(i, 2, 10, QChar('0')), "ext4"});
    const QStringList roots = DriveRoots(volumes);
    EXPECT_EQ(roots.size(), 24);  // C to Z
    // The root takes C, which leaves 23 letters for d00 to d22; the other 17 mounts get none.
    EXPECT_EQ(roots.last(), "/mnt/d22");
}

TEST(LinuxDrivesTest, CIsTheRootAndALetterOfNothingFails) {
    LinuxDrives drives;
    const QStringList letters = drives.letters();
    ASSERT_FALSE(letters.isEmpty());
    EXPECT_EQ(letters.first(), "C");
    EXPECT_EQ(drives.nativeRoot('C'), "/");
    EXPECT_EQ(drives.nativeRoot('c'), "/");

    DiskSpace c;
    ASSERT_TRUE(drives.space("C:\\", c));
    EXPECT_GT(c.totalBytes, 0u);
    EXPECT_LE(c.freeBytes, c.totalBytes);

    // The first letter after the last drive: with three drives, C to E, it is F. With all 24 in
    // use it falls past Z, and the check below is left out.
    const QChar beyond(char16_t('C' + letters.size()));
    DiskSpace none{1, 1};
    if (beyond <= 'Z') {
        EXPECT_TRUE(drives.nativeRoot(beyond).isEmpty());
        EXPECT_FALSE(drives.space(QString(beyond) + ":\\", none));
    }
    EXPECT_FALSE(drives.space("A:\\", none));  // no floppies here
    EXPECT_FALSE(drives.space("", none));
    EXPECT_FALSE(drives.space("1:\\", none));
}


// Backslashes are escaped before blanks. The other way round, the backslash of a new \040 would
// itself be escaped, and the blank would come back as the text \040.
QByteArray mountLine(const QString& place, const char* type = "ext4") {
    return "/dev/x " + QFile::encodeName(place).replace("\\", "\\134").replace(" ", "\\040") + ' ' + type +
           " rw,relatime 0 0\n";
}

TEST(MountTableTest, ParsedWithTheKernelsEscapesAndBrokenLinesSkipped) {
    const QByteArray table = "/dev/vda / ext4 rw 0 0\n"
                             "/dev/vdb /media/My\\040Disk vfat rw 0 0\n"
                             "/dev/vdc /mnt/back\\134slash\\011tab ext4 rw 0 0\n"
                             "/dev/vdd /mnt/not\\9escape ext4 rw 0 0\n"
                             "garbage\n"
                             "\n"
                             "one two\n"
                             "proc /proc proc rw 0 0";
    const std::vector<MountedVolume> v = ParseMounts(table);
    // Stops here on a wrong count, since the lines below index up to v[4].
    ASSERT_EQ(v.size(), 5u);
    EXPECT_EQ(v[0].rootPath, "/");
    EXPECT_EQ(v[0].fileSystemType, "ext4");
    EXPECT_EQ(v[1].rootPath, "/media/My Disk");
    EXPECT_EQ(v[2].rootPath, "/mnt/back\\slash\ttab");
    // 9 is no octal digit, so the backslash stays as it was written.
    EXPECT_EQ(v[3].rootPath, "/mnt/not\\9escape");
    // The last line counts although no new line ends it.
    EXPECT_EQ(v[4].rootPath, "/proc");
    EXPECT_EQ(v[4].fileSystemType, "proc");
}

TEST(LinuxDrivesTest, TheTableIsKeptUntilTheMountsChange) {
    QTemporaryDir d, e;
    ASSERT_TRUE(d.isValid() && e.isValid());
    const QString spaced = d.path() + "/with blank";
    ASSERT_TRUE(QDir().mkpath(spaced));
    auto owned = std::make_unique<TestMounts>();
    // Taken before the move: ownership passes to drives, but the object stays where it is, so the
    // test can still change the table and count reads as long as drives lives.
    TestMounts& mounts = *owned;
    mounts.text = mountLine("/") + mountLine("/proc", "proc") + mountLine("/nonexistent/place");
    LinuxDrives drives(std::move(owned));

    EXPECT_EQ(drives.letters(), QStringList{"C"});  // a mount point that is not there is no drive
    DiskSpace s;
    EXPECT_FALSE(drives.space("D:\\", s));
    for (int i = 0; i < 10; ++i) drives.space("C:\\", s);
    // Twelve questions so far, one of them failed, for a single read.
    EXPECT_EQ(mounts.reads, 1);

    // Two file systems are mounted: they are the next letters, by mount point.
    mounts.text += mountLine(spaced) + mountLine(e.path());
    // Changed text alone isn't looked at; this flag is what makes the next question read again.
    mounts.dirty = true;
    // Temporary folders have random names, so which of the two sorts first, and gets D, is worked
    // out here.
    const QStringList expected = e.path() < spaced ? QStringList{e.path(), spaced} : QStringList{spaced, e.path()};
    EXPECT_EQ(drives.letters(), (QStringList{"C", "D", "E"}));
    EXPECT_EQ(drives.nativeRoot('d'), expected[0]);
    EXPECT_EQ(drives.nativeRoot('E'), expected[1]);
    DiskSpace de{0, 0};
    ASSERT_TRUE(drives.space("E:\\", de));
    EXPECT_GT(de.totalBytes, 0u);
    EXPECT_LE(de.freeBytes, de.totalBytes);
    // Four questions after the change cost one read more, so a change is taken up once.
    EXPECT_EQ(mounts.reads, 2);

    // Unmounted again: the letter stands for nothing.
    mounts.text = mountLine("/");
    mounts.dirty = true;
    // This time space() is the first to ask after the change, where it was letters() before;
    // either must notice it.
    EXPECT_FALSE(drives.space("D:\\", s));
    EXPECT_TRUE(drives.nativeRoot('D').isEmpty());
    EXPECT_EQ(drives.letters(), QStringList{"C"});
    EXPECT_EQ(mounts.reads, 3);
}

// The kernel's own report of a change: a mount in a mount namespace of a child of this test.
TEST(LinuxDrivesTest, TheRealMountTableReportsAMount) {
    QTemporaryDir source, target;
    ASSERT_TRUE(source.isValid() && target.isValid());
    const QByteArray src = QFile::encodeName(source.path()), dst = QFile::encodeName(target.path());
    // The child reports by exit code, as failed expectations in it would not reach this process.
    // It leaves by _exit, so its copies of the two QTemporaryDir objects don't delete the folders
    // the parent still owns.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // 2: no namespace of our own here (not root, or a sandbox): nothing to learn.
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) _exit(2);
        // Made after unshare, so that it watches the child's own mounts.
        LinuxDrives drives;
        // Asked before the mount, so there is an older answer that the change has to replace.
        const QStringList before = drives.letters();
        if (mount(src.constData(), dst.constData(), nullptr, MS_BIND, nullptr) != 0) _exit(2);
        // If the count hasn't grown, a fresh LinuxDrives decides: when it finds no more either,
        // the mount is no drive here (3); when it does, this object missed the change (4).
        const QStringList after = drives.letters();
        // The bind mount counts as a drive only on a real file system under /tmp.
        if (after.size() == before.size()) _exit(before.size() == LinuxDrives().letters().size() ? 3 : 4);
        // With C alone before, 'C' + 1 is D, and D must now lead to the target folder.
        _exit(after.size() == before.size() + 1 && drives.nativeRoot(QChar(char16_t('C' + before.size()))) ==
                                                       QString::fromLocal8Bit(dst)
                  ? 0
                  : 5);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit code means something only if the child ended by itself; one killed by a signal
    // fails here.
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "no mount namespace for this test";
    if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "the temporary folder is on no real file system";
    // Only 0, 4 and 5 are left by now, as a skip returns from the test.
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
