/*
 * Answers questions about the Windows installation with fixed folder names, the kernel's release
 * and searches of real folders. findFirstFile() splits a pattern into folder and name, collects
 * the candidate names and returns the first that matches. For the fonts folder the candidates come
 * from fontFiles(), which runs fc-list; for others they come from the folder that paths_
 * translates to.
 */
#include "platform/LinuxSystemInfo.h"
#include "platform/Paths.h"
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <sys/utsname.h>

namespace {

const QString kWindowsDir = QStringLiteral("C:\\WINDOWS");
const QString kSystemDir = QStringLiteral("C:\\WINDOWS\\SYSTEM32");
constexpr int kFontListTimeoutMs = 5000;

// Windows matches "*.*" against every name, also one without a dot.
QRegularExpression namePattern(QString pattern) {
    // Dropping the last two characters turns "*.*" into "*" and "read*.*" into "read*", so names
    // without a dot match too.
    if (pattern.endsWith(QLatin1String("*.*"))) pattern.chop(2);
    return QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
                              QRegularExpression::CaseInsensitiveOption);
}

// The folder part of a Windows-form pattern with doubled backslashes made single, upper case.
QString folderKey(QString folder) {
    while (folder.contains(QLatin1String("\\\\"))) folder.replace(QLatin1String("\\\\"), QLatin1String("\\"));
    // Without the closing backslash the key can be compared with kWindowsDir plus a subfolder.
    // That constant must stay upper case, as the key is.
    if (folder.endsWith('\\')) folder.chop(1);
    return folder.toUpper();
}

}  // namespace

OsVersion KernelVersion(const QString& release) {
    static const QRegularExpression numbers(QStringLiteral("^(\\d+)(?:\\.(\\d+))?(?:\\.(\\d+))?"));
    const QRegularExpressionMatch m = numbers.match(release);
    OsVersion v;
    v.platformId = 2;
    if (m.hasMatch()) {
        v.major = m.captured(1).toUInt();
        v.minor = m.captured(2).toUInt();
        // Keeps the low 16 bits, so 70000 would become 4464. A part missing from the release is
        // captured as empty and reads as 0.
        v.buildNumber = m.captured(3).toUInt() & 0xFFFF;
    }
    return v;
}

LinuxSystemInfo::LinuxSystemInfo(const Paths& paths) : paths_(paths) {}

std::optional<QString> LinuxSystemInfo::windowsDirectory() const {
    return kWindowsDir;
}

std::optional<QString> LinuxSystemInfo::systemDirectory() const {
    return kSystemDir;
}

std::optional<OsVersion> LinuxSystemInfo::version() const {
    utsname u{};
    if (uname(&u) != 0) return std::nullopt;
    return KernelVersion(QString::fromLocal8Bit(u.release));
}

QStringList LinuxSystemInfo::fontFiles() const {
    QProcess fc;
    // fc-list receives a backslash and an "n" and turns them into a line break itself, giving one
    // path per line.
    fc.start(QStringLiteral("fc-list"), {QStringLiteral("--format"), QStringLiteral("%{file}\\n")});
    // This blocks the caller for up to five seconds. It also fails when fc-list is not installed,
    // and the font list is then empty.
    if (!fc.waitForFinished(kFontListTimeoutMs) || fc.exitStatus() != QProcess::NormalExit) {
        fc.kill();
        // Waits for the killed process to end, so that fc is not destroyed while it still runs.
        fc.waitForFinished();
        return {};
    }
    return QString::fromLocal8Bit(fc.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

QString LinuxSystemInfo::findFirstFile(const QString& pattern) const {
    const qsizetype cut = std::max(pattern.lastIndexOf('\\'), pattern.lastIndexOf('/'));
    const QString name = pattern.mid(cut + 1);
    if (name.isEmpty()) return {};
    const QString folder = cut >= 0 ? pattern.left(cut + 1) : QString();
    const QRegularExpression match = namePattern(name);

    // No fonts live in a Windows folder here: fontconfig knows where they are.
    QStringList names;
    if (folderKey(folder) == kWindowsDir + QLatin1String("\\FONTS")) {
        for (const QString& file : fontFiles()) names << QFileInfo(file).fileName();
        // fc-list promises no order, so sorting makes the first match the same each time.
        names.sort();
    } else {
        // A pattern without a folder searches the current one. An empty translation means the
        // folder stands for nothing here, so nothing is found.
        const QString native = folder.isEmpty() ? QDir::currentPath() : paths_.toNative(folder);
        if (native.isEmpty()) return {};
        names = QDir(native).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    // As on a file system that ignores case, a name of the exact spelling is the one found.
    if (!name.contains('*') && !name.contains('?') && names.contains(name)) return name;
    // The result is the bare name without its folder, in the spelling found on disk.
    for (const QString& n : names)
        if (match.match(n).hasMatch()) return n;
    return {};
}
