// Memory and disk figures: the parsing and the drive list as data, then one look at the real ones.
#include "platform/LinuxDrives.h"
#include "platform/LinuxMemory.h"
#include <gtest/gtest.h>

namespace {

// The kB in meminfo text are units of 1024 bytes.
constexpr quint64 KiB = 1024;

// The load is the used share of physical memory in whole percent. In the first case 16318040 -
// 7180000 = 9138040 kB are in use, 55.9996 percent, which gives 56. The virtual figures add swap
// to memory, and missing swap lines count as 0. Without MemAvailable the sum 100 + 50 + 250 = 400
// kB stands in. Available memory is capped at the total, so the load cannot drop below 0.
TEST(MemInfoTest, FiguresComeFromMemTotalAvailableAndSwap) {
    struct Case {
        const char* name;
        const char* text;
        bool ok;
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
        {"no MemTotal", "MemFree: 100 kB\n", false, {}},
        {"garbage", "MemTotal: lots\n\n:::\n", false, {}},
        {"empty", "", false, {}},
    };
    for (const Case& c : cases) {
        MemoryStatus got;
        ASSERT_EQ(ParseMemInfo(c.text, got), c.ok) << c.name;
        // After a failed parse the figures are not looked at; only the return value counts.
        if (!c.ok) continue;
        EXPECT_EQ(got.memoryLoad, c.expected.memoryLoad) << c.name;
        EXPECT_EQ(got.totalPhys, c.expected.totalPhys) << c.name;
        EXPECT_EQ(got.availPhys, c.expected.availPhys) << c.name;
        EXPECT_EQ(got.totalVirtual, c.expected.totalVirtual) << c.name;
        EXPECT_EQ(got.availVirtual, c.expected.availVirtual) << c.name;
    }
}

// These figures differ from machine to machine, so only relations that hold on any of them are
// checked.
TEST(MemInfoTest, TheRealOneReads) {
    MemoryStatus s;
    ASSERT_TRUE(LinuxMemory().status(s));
    EXPECT_LE(s.memoryLoad, 100u);
    EXPECT_GT(s.totalPhys, 0u);
    EXPECT_LE(s.availPhys, s.totalPhys);
    EXPECT_GE(s.totalVirtual, s.totalPhys);
}

// The root leads and the rest follow sorted by mount point, each once. Kernel and memory file
// systems, squashfs images, overlays other than the root and mounts that are not folders get no
// letter. Order matters, because a root's place in the list decides its letter: here "/boot/efi"
// would be D.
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
    EXPECT_EQ(DriveRoots(volumes), (QStringList{"/", "/boot/efi", "/home", "/media/cd", "/mnt/usb"}));
    // The root is there even when no volumes are reported.
    EXPECT_EQ(DriveRoots({}), QStringList{"/"});
}

TEST(DriveRootsTest, LettersStopAtZ) {
    std::vector<MountedVolume> volumes;
    // Numbers are padded to two digits so that sorting as text keeps them in numeric order.
    for (int i = 0; i < 40; ++i)
        volumes.push_back({QStringLiteral("/mnt/d%1").arg(i, 2, 10, QChar('0')), "ext4"});
    const QStringList roots = DriveRoots(volumes);
    // The root takes C, which leaves 23 letters for d00 to d22; the other 17 mounts are left out.
    EXPECT_EQ(roots.size(), 24);  // C to Z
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

    // The first letter after those in use, for example F when C, D and E are taken. With all 24 in
    // use it lies past Z, so the check is skipped.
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

}  // namespace
