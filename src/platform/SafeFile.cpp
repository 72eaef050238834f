#include "platform/SafeFile.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {
std::function<int(safefile_testing::Step)>& faultHook() {
    static std::function<int(safefile_testing::Step)> hook;
    return hook;
}

QString& currentTarget() {
    static QString target;
    return target;
}

// The path being written, for the hook to see, until the write returns.
struct Writing {
    explicit Writing(const QString& path) : previous(std::exchange(currentTarget(), path)) {}
    ~Writing() { currentTarget() = previous; }
    QString previous;
};

// The injected fault for this step, else 0.
int injected(safefile_testing::Step step) {
    const auto& hook = faultHook();
    return hook ? hook(step) : 0;
}

QString reason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QByteArray native(const QString& path) { return QFile::encodeName(path); }

// Where the bytes really go: a link is followed to the regular file it names.
SafeFileResult resolveTarget(const QString& path, SafeWriteOptions::LinkPolicy links, QString* target) {
    struct stat lst;
    if (::lstat(native(path).constData(), &lst) != 0) {
        if (errno == ENOENT) {
            *target = path;
            return {true, {}};
        }
        return {false, reason(errno)};
    }
    if (S_ISLNK(lst.st_mode)) {
        if (links == SafeWriteOptions::ReplaceLink) {
            *target = path;
            return {true, {}};
        }
        struct stat st;
        if (::stat(native(path).constData(), &st) != 0)
            return {false, QStringLiteral("it is a link to a file that does not exist")};
        if (!S_ISREG(st.st_mode)) return {false, QStringLiteral("it is a link to something that is not a file")};
        *target = QFileInfo(path).canonicalFilePath();
        if (target->isEmpty()) return {false, QStringLiteral("it is a link to a file that does not exist")};
        return {true, {}};
    }
    if (!S_ISREG(lst.st_mode)) return {false, QStringLiteral("it is not a regular file")};
    *target = path;
    return {true, {}};
}

bool writeAll(int fd, const char* data, qsizetype size, int* error) {
    while (size > 0) {
        if (const int fault = injected(safefile_testing::Step::Write)) {
            *error = fault;
            return false;
        }
        const ssize_t n = ::write(fd, data, size_t(std::min<qsizetype>(size, 1 << 20)));
        if (n < 0) {
            if (errno == EINTR) continue;
            *error = errno;
            return false;
        }
        if (n == 0) {
            *error = ENOSPC;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// Keeps the old file under another name without moving it: a link, else a copy.
SafeFileResult keepAside(const QString& target, const QString& aside) {
    if (const int fault = injected(safefile_testing::Step::KeepAside)) return {false, reason(fault)};
    if (::link(native(target).constData(), native(aside).constData()) == 0) return {true, {}};
    if (errno == EEXIST) return {false, QStringLiteral("%1 already exists").arg(aside)};
    QFile in(target);
    if (!in.open(QIODevice::ReadOnly)) return {false, in.errorString()};
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError) return {false, in.errorString()};
    SafeWriteOptions copy;
    copy.links = SafeWriteOptions::ReplaceLink;
    return WriteFileSafely(aside, bytes, copy);
}
}  // namespace

QString TemporaryNamePrefix(const QString& fileName) { return u'.' + fileName + QStringLiteral(".tmp-"); }

SafeFileResult WriteFileSafely(const QString& path, const QByteArray& bytes, const SafeWriteOptions& options) {
    const Writing writing(path);
    QString target;
    if (SafeFileResult r = resolveTarget(path, options.links, &target); !r) return r;
    const QFileInfo info(target);
    const QString folder = info.absolutePath();

    mode_t mode = 0600;
    if (options.mode) {
        mode = *options.mode;
    } else {
        // Never the mode of what a replaced link points to.
        struct stat st;
        if (::lstat(native(target).constData(), &st) == 0 && S_ISREG(st.st_mode)) mode = st.st_mode & 07777;
    }

    QByteArray temp = native(folder + u'/' + TemporaryNamePrefix(info.fileName()) + QStringLiteral("XXXXXX"));
    int fd = -1;
    if (const int fault = injected(safefile_testing::Step::Open)) {
        errno = fault;
    } else {
        fd = ::mkostemp(temp.data(), O_CLOEXEC);
    }
    if (fd < 0) return {false, reason(errno)};

    auto fail = [&](int error) {
        ::close(fd);
        ::unlink(temp.constData());
        return SafeFileResult{false, reason(error)};
    };
    if (::fchmod(fd, mode) != 0) return fail(errno);
    int error = 0;
    if (!writeAll(fd, bytes.constData(), bytes.size(), &error)) return fail(error);
    if (const int fault = injected(safefile_testing::Step::Sync)) return fail(fault);
    if (::fsync(fd) != 0) return fail(errno);
    if (::close(fd) != 0) {
        fd = -1;
        const int e = errno;
        ::unlink(temp.constData());
        return {false, reason(e)};
    }
    fd = -1;

    if (!options.keepAsideAs.isEmpty() && QFileInfo::exists(target)) {
        if (SafeFileResult r = keepAside(target, options.keepAsideAs); !r) {
            ::unlink(temp.constData());
            return r;
        }
    }
    int renameError = injected(safefile_testing::Step::Rename);
    if (!renameError && std::rename(temp.constData(), native(target).constData()) != 0) renameError = errno;
    if (renameError) {
        ::unlink(temp.constData());
        return {false, reason(renameError)};
    }
    // The rename itself reaches the disk with the folder.
    if (const int dir = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {true, {}};
}

bool IsRegularFileOrLink(const QString& path, QString* why) {
    struct stat st;
    if (::stat(native(path).constData(), &st) != 0) {
        if (why) {
            struct stat lst;
            *why = ::lstat(native(path).constData(), &lst) == 0 && S_ISLNK(lst.st_mode)
                       ? QStringLiteral("it is a link to a file that does not exist")
                       : reason(errno);
        }
        return false;
    }
    if (S_ISREG(st.st_mode)) return true;
    if (why)
        *why = S_ISDIR(st.st_mode) ? QStringLiteral("it is a folder, not a file")
                                   : QStringLiteral("it is not a regular file (a device or a pipe)");
    return false;
}

SafeReadResult ReadFileSafely(const QString& path, qint64 maxBytes) {
    SafeReadResult out;
    struct stat st;
    if (::lstat(native(path).constData(), &st) != 0) {
        // Nothing there, or a file where a folder of the path should be: nothing to read.
        if (errno == ENOENT || errno == ENOTDIR) return {SafeReadResult::Missing, {}, {}};
        return {SafeReadResult::Failed, {}, reason(errno)};
    }
    QString why;
    if (!IsRegularFileOrLink(path, &why)) return {SafeReadResult::Refused, {}, why};
    // O_NONBLOCK: should the file have been swapped for a FIFO since the check, open does not wait.
    const int fd = ::open(native(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return {SafeReadResult::Failed, {}, reason(errno)};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return {SafeReadResult::Refused, {}, QStringLiteral("it is not a regular file")};
    }
    if (st.st_size > maxBytes) {
        ::close(fd);
        return {SafeReadResult::Refused, {}, QStringLiteral("it is too large (%1 bytes)").arg(st.st_size)};
    }
    out.bytes.reserve(qsizetype(st.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int e = errno;
            ::close(fd);
            return {SafeReadResult::Failed, {}, reason(e)};
        }
        if (n == 0) break;
        if (out.bytes.size() + n > maxBytes) {
            ::close(fd);
            return {SafeReadResult::Refused, {}, QStringLiteral("it is too large")};
        }
        out.bytes.append(buffer, n);
    }
    ::close(fd);
    out.kind = SafeReadResult::Read;
    return out;
}

void RemoveStaleTemporaries(const QString& folder, const QString& fileName) {
    const QString prefix = TemporaryNamePrefix(fileName);
    QDir dir(folder);
    // Matched here rather than by a name filter, which would build a regular expression.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (name.size() != prefix.size() + 6 || !name.startsWith(prefix, Qt::CaseInsensitive)) continue;
        // Only our own leftovers: a regular file of this user, never a link.
        struct stat st;
        const QByteArray p = native(dir.filePath(name));
        if (::lstat(p.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::getuid())
            ::unlink(p.constData());
    }
}

namespace safefile_testing {
void SetFault(std::function<int(Step)> fault) { faultHook() = std::move(fault); }
QString CurrentTarget() { return currentTarget(); }
}  // namespace safefile_testing
