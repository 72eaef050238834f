#include "platform/Paths.h"
#include "platform/Drives.h"
#include <QDir>
#include <QFileInfo>
#include <unistd.h>

namespace {

bool hasDrive(const QString& path) {
    return path.size() >= 2 && path.at(1) == ':' && path.at(0).isLetter() && path.at(0).unicode() < 128;
}

// The components after the root, with "." dropped, empty ones (doubled separators) skipped and
// ".." taking away the one before it; never above the root.
QStringList components(QStringView rest) {
    QStringList out;
    for (const QString& part : rest.toString().replace('\\', '/').split('/', Qt::SkipEmptyParts)) {
        if (part == ".") continue;
        if (part == "..") {
            if (!out.isEmpty()) out.removeLast();
            continue;
        }
        out << part;
    }
    return out;
}

// The entry of folder that is name, or else the first that is name when case is ignored;
// name itself when there is none (a file yet to be made).
QString matchEntry(const QString& folder, const QString& name) {
    const QString exact = folder + '/' + name;
    if (QFileInfo::exists(exact)) return name;
    const QStringList entries = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0) return e;
    return name;
}

QString join(const QString& root, const QString& rest) {
    if (rest.isEmpty()) return root;
    return root.endsWith('/') ? root + rest : root + '/' + rest;
}

// rest lies under root when it is root or continues with a separator.
bool isUnder(const QString& path, const QString& root) {
    if (root == "/") return path.startsWith('/');
    return path == root || path.startsWith(root + '/');
}

}  // namespace

Paths::Paths(const Drives& drives) : drives_(drives) {}

bool Paths::isWindowsForm(const QString& path) {
    if (path.startsWith('/')) return false;
    return hasDrive(path) || path.contains('\\');
}

QString Paths::toNative(const QString& path) const {
    if (!isWindowsForm(path)) return path;
    QString root;
    QString rest = path;
    if (hasDrive(path)) {
        root = drives_.nativeRoot(path.at(0));
        if (root.isEmpty()) return {};
        rest = path.mid(2);
    } else if (path.startsWith(QLatin1String("\\\\"))) {
        return {};  // network shares stand for nothing here
    } else if (path.startsWith('\\')) {
        const QString here = currentFolder();
        if (!hasDrive(here)) return {};
        root = drives_.nativeRoot(here.at(0));
    } else {
        // Relative: ".." may climb out of the current folder, so resolve from the top.
        root = QStringLiteral("/");
        rest = QDir::currentPath() + '/' + path;
    }
    root = QDir::cleanPath(root);

    QString native = root;
    bool matching = true;  // once a component is missing, nothing below it can match
    for (const QString& part : components(rest)) {
        const QString found = matching ? matchEntry(native, part) : part;
        matching = matching && QFileInfo(join(native, found)).isDir();
        native = join(native, found);
    }
    return native;
}

QString Paths::toWindows(const QString& nativePath) const {
    if (nativePath.isEmpty() || hasDrive(nativePath)) return nativePath;
    const QString path = QDir::cleanPath(QDir::current().absoluteFilePath(nativePath));
    // A name holding a backslash has no Windows form: the backslash would become a separator and
    // the path another file's. Such a path stays native, which every caller takes as it is.
    if (path.contains('\\')) return path;
    QChar best;
    QString bestRoot;
    for (const QString& l : drives_.letters()) {
        if (l.isEmpty()) continue;
        const QString root = drives_.nativeRoot(l.at(0));
        if (root.isEmpty()) continue;
        const QString clean = QDir::cleanPath(root);
        if (isUnder(path, clean) && (bestRoot.isNull() || clean.size() > bestRoot.size())) {
            best = l.at(0).toUpper();
            bestRoot = clean;
        }
    }
    if (bestRoot.isNull()) return path;
    QString rest = path.mid(bestRoot == "/" ? 1 : bestRoot.size());
    if (rest.startsWith('/')) rest.remove(0, 1);
    return QString(best) + ":\\" + rest.replace('/', '\\');
}

QString Paths::currentFolder() const {
    return toWindows(QDir::currentPath());
}

QString Paths::installFolder() const {
    const QFileInfo here(QDir::currentPath());
    const bool own = here.ownerId() == uint(geteuid());
    const bool shared = here.permissions() & (QFileDevice::WriteGroup | QFileDevice::WriteOther);
    if (own && !shared) return currentFolder();
    return toWindows(userDataFolder());
}

QString Paths::userDataFolder() {
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (data.isEmpty() || !QDir::isAbsolutePath(data)) data = QDir::homePath() + "/.local/share";
    const QString folder = QDir::cleanPath(data + "/vantaSTRIP42");
    QDir().mkpath(folder);
    return folder;
}
