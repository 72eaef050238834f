/*
 * Turns the mounted volumes into an ordered list of roots whose position gives the drive letter: 0
 * is C, 1 is D and so on. currentRoots() gathers the volumes from Qt and DriveRoots() filters and
 * sorts them, working on its argument alone. The list is built anew whenever it is needed, so a
 * mount or unmount between two calls can shift the letters that sort after it.
 */
#include "platform/LinuxDrives.h"
#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>
#include <algorithm>

namespace {

// Kernel and in-memory file systems: nothing a user keeps files on.
const QSet<QString> kPseudoFileSystems = {
    "autofs",   "binfmt_misc", "bpf",      "cgroup",  "cgroup2",         "configfs",    "debugfs",
    "devpts",   "devtmpfs",    "efivarfs", "fusectl", "hugetlbfs",       "mqueue",      "nsfs",
    "overlay",  "proc",        "pstore",   "ramfs",   "rpc_pipefs",      "securityfs",  "selinuxfs",
    "squashfs", "sysfs",       "tmpfs",    "tracefs", "fuse.gvfsd-fuse", "fuse.portal", "nfsd",
};
const QStringList kSystemTrees = {"/proc", "/sys", "/dev"};

bool underSystemTree(const QString& path) {
    // The added slash keeps whole names apart: "/dev/shm" is under "/dev", "/devel" is not.
    return std::any_of(kSystemTrees.begin(), kSystemTrees.end(),
                       [&](const QString& t) { return path == t || path.startsWith(t + '/'); });
}

// Letter C is index 0.
int letterIndex(QChar letter) {
    const QChar up = letter.toUpper();
    // 'd' gives 1; A, B and anything that is not a letter up to Z give -1.
    return up >= 'C' && up <= 'Z' ? up.unicode() - 'C' : -1;
}

QStringList currentRoots() {
    std::vector<MountedVolume> volumes;
    for (const QStorageInfo& s : QStorageInfo::mountedVolumes()) {
        if (!s.isValid()) continue;
        volumes.push_back(
            {s.rootPath(), QString::fromLatin1(s.fileSystemType()), QFileInfo(s.rootPath()).isDir()});
    }
    return DriveRoots(volumes);
}

}  // namespace

QStringList DriveRoots(const std::vector<MountedVolume>& volumes) {
    QStringList others;
    for (const MountedVolume& v : volumes) {
        if (v.rootPath == "/" || !v.rootPath.startsWith('/') || !v.isFolder) continue;
        if (kPseudoFileSystems.contains(v.fileSystemType) || underSystemTree(v.rootPath)) continue;
        // One mount point can be listed twice when something is mounted over it; it gets a single
        // letter.
        if (!others.contains(v.rootPath)) others << v.rootPath;
    }
    std::sort(others.begin(), others.end());
    // Letters run out at Z.
    const int room = 'Z' - 'C';
    // 'Z' - 'C' is 23, which with the root makes 24 letters. Mount points sorting later get none.
    if (others.size() > room) others.resize(room);
    return QStringList{"/"} + others;
}

QStringList LinuxDrives::letters() const {
    QStringList out;
    const qsizetype n = currentRoots().size();
    for (qsizetype i = 0; i < n; ++i) out << QString(QChar(char16_t('C' + i)));
    return out;
}

QString LinuxDrives::nativeRoot(QChar letter) const {
    const int i = letterIndex(letter);
    if (i == 0) return QStringLiteral("/");
    if (i < 0) return {};
    const QStringList roots = currentRoots();
    return i < roots.size() ? roots.at(i) : QString();
}

bool LinuxDrives::space(const QString& root, DiskSpace& out) const {
    if (root.isEmpty()) return false;
    const QString native = nativeRoot(root.at(0));
    if (native.isEmpty()) return false;
    const QStorageInfo s(native);
    if (!s.isValid() || !s.isReady()) return false;
    // Qt reports -1 for an unknown size, which would turn into a huge number when made unsigned.
    out.freeBytes = quint64(std::max<qint64>(0, s.bytesAvailable()));
    out.totalBytes = quint64(std::max<qint64>(0, s.bytesTotal()));
    return true;
}
