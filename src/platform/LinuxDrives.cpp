#include "platform/LinuxDrives.h"
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// Kernel and in-memory file systems: nothing a user keeps files on.
const QSet<QString> kPseudoFileSystems = {
    "autofs",   "binfmt_misc", "bpf",      "cgroup",  "cgroup2",         "configfs",    "debugfs",
    "devpts",   "devtmpfs",    "efivarfs", "fusectl", "hugetlbfs",       "mqueue",      "nsfs",
    "overlay",  "proc",        "pstore",   "ramfs",   "rpc_pipefs",      "securityfs",  "selinuxfs",
    "squashfs", "sysfs",       "tmpfs",    "tracefs", "fuse.gvfsd-fuse", "fuse.portal", "nfsd",
    "rootfs",
};
const QStringList kSystemTrees = {"/proc", "/sys", "/dev", "/var/run", "/var/lock"};

bool underSystemTree(const QString& path) {
    // The added slash keeps whole names apart: "/dev/shm" is under "/dev", "/devel" is not.
    return std::any_of(kSystemTrees.begin(), kSystemTrees.end(),
                       [&](const QString& t) { return path == t || path.startsWith(t + '/'); });
}

// What the mount type and place alone rule out, before the disk is asked anything.
bool mayBeDrive(const MountedVolume& v) {
    return v.rootPath.startsWith('/') && !kPseudoFileSystems.contains(v.fileSystemType) &&
           !underSystemTree(v.rootPath);
}

// Letter C is index 0.
int letterIndex(QChar letter) {
    const QChar up = letter.toUpper();
    // 'd' gives 1; A, B and anything that is not a letter up to Z give -1.
    return up >= 'C' && up <= 'Z' ? up.unicode() - 'C' : -1;
}

bool statSpace(const QString& nativeRoot, DiskSpace& out) {
    struct statvfs s;
    const QByteArray path = nativeRoot.toLocal8Bit();
    int r;
    do r = ::statvfs(path.constData(), &s);
    while (r != 0 && errno == EINTR);
    if (r != 0) return false;
    out.freeBytes = quint64(s.f_bavail) * quint64(s.f_frsize);
    out.totalBytes = quint64(s.f_blocks) * quint64(s.f_frsize);
    return true;
}

// "\040" and the like: the kernel's escapes of blanks, tabs, new lines and backslashes.
QByteArray unescapeMountField(const QByteArray& field) {
    if (!field.contains('\\')) return field;
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const char c = field.at(i);
        if (c == '\\' && i + 3 < field.size()) {
            const char a = field.at(i + 1), b = field.at(i + 2), d = field.at(i + 3);
            if (a >= '0' && a <= '3' && b >= '0' && b <= '7' && d >= '0' && d <= '7') {
                out.append(char((a - '0') * 64 + (b - '0') * 8 + (d - '0')));
                i += 3;
                continue;
            }
        }
        out.append(c);
    }
    return out;
}

class ProcMountTable : public MountTable {
public:
    ProcMountTable() : fd_(::open("/proc/self/mounts", O_RDONLY | O_CLOEXEC)) {}
    ~ProcMountTable() override {
        if (fd_ >= 0) ::close(fd_);
    }
    ProcMountTable(const ProcMountTable&) = delete;
    ProcMountTable& operator=(const ProcMountTable&) = delete;

    bool changed() override {
        if (first_) {
            first_ = false;
            return true;
        }
        if (fd_ < 0) return false;
        pollfd p{fd_, POLLPRI, 0};
        int r;
        do r = ::poll(&p, 1, 0);
        while (r < 0 && errno == EINTR);
        return r > 0 && (p.revents & (POLLPRI | POLLERR));
    }

    QByteArray read() override {
        QByteArray text;
        if (fd_ < 0) return text;
        char buffer[16384];
        off_t at = 0;
        for (;;) {
            const ssize_t n = ::pread(fd_, buffer, sizeof buffer, at);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            text.append(buffer, n);
            at += n;
        }
        return text;
    }

private:
    int fd_;
    bool first_ = true;
};

}  // namespace

QStringList DriveRoots(const std::vector<MountedVolume>& volumes) {
    QStringList others;
    for (const MountedVolume& v : volumes) {
        if (v.rootPath == "/" || !v.isFolder || !v.hasSize || !mayBeDrive(v)) continue;
        if (!others.contains(v.rootPath)) others << v.rootPath;
    }
    std::sort(others.begin(), others.end());
    // Letters run out at Z.
    const int room = 'Z' - 'C';
    if (others.size() > room) others.resize(room);
    return QStringList{"/"} + others;
}

std::vector<MountedVolume> ParseMounts(const QByteArray& table) {
    // "device mount-point type options dump pass"
    std::vector<MountedVolume> out;
    qsizetype at = 0;
    while (at < table.size()) {
        qsizetype end = table.indexOf('\n', at);
        if (end < 0) end = table.size();
        const QByteArray line = table.mid(at, end - at);
        at = end + 1;
        const qsizetype a = line.indexOf(' ');
        const qsizetype b = a < 0 ? -1 : line.indexOf(' ', a + 1);
        if (b < 0) continue;
        qsizetype c = line.indexOf(' ', b + 1);
        if (c < 0) c = line.size();
        const QByteArray place = unescapeMountField(line.mid(a + 1, b - a - 1));
        const QByteArray type = line.mid(b + 1, c - b - 1);
        if (place.isEmpty() || type.isEmpty()) continue;
        out.push_back({QString::fromLocal8Bit(place), QString::fromLatin1(type)});
    }
    return out;
}

std::unique_ptr<MountTable> MakeProcMountTable() { return std::make_unique<ProcMountTable>(); }

LinuxDrives::LinuxDrives() : LinuxDrives(MakeProcMountTable()) {}
LinuxDrives::LinuxDrives(std::unique_ptr<MountTable> table) : table_(std::move(table)) {}
LinuxDrives::~LinuxDrives() = default;

const QStringList& LinuxDrives::roots() const {
    if (!table_->changed() && !roots_.isEmpty()) return roots_;
    std::vector<MountedVolume> volumes = ParseMounts(table_->read());
    // Only what could be a drive is asked about, and only now, not at every tick.
    for (MountedVolume& v : volumes) {
        if (v.rootPath == "/" || !mayBeDrive(v)) continue;
        struct stat st;
        v.isFolder = ::stat(v.rootPath.toLocal8Bit().constData(), &st) == 0 && S_ISDIR(st.st_mode);
        DiskSpace s;
        v.hasSize = v.isFolder && statSpace(v.rootPath, s) && s.totalBytes > 0;
    }
    roots_ = DriveRoots(volumes);
    return roots_;
}

QStringList LinuxDrives::letters() const {
    QStringList out;
    const qsizetype n = roots().size();
    for (qsizetype i = 0; i < n; ++i) out << QString(QChar(char16_t('C' + i)));
    return out;
}

QString LinuxDrives::nativeRoot(QChar letter) const {
    const int i = letterIndex(letter);
    if (i == 0) return QStringLiteral("/");
    if (i < 0) return {};
    const QStringList& r = roots();
    return i < r.size() ? r.at(i) : QString();
}

bool LinuxDrives::space(const QString& root, DiskSpace& out) const {
    if (root.isEmpty()) return false;
    const QString native = nativeRoot(root.at(0));
    if (native.isEmpty()) return false;
    return statSpace(native, out);
}
