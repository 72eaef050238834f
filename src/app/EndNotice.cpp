/*
 * Carries texts from one end to the next start in a file of the user's state folder. Write
 * replaces the whole file; Take reads it, removes it and joins its lines for one message box.
 * Because Take parts the texts at LF, a notice appended by EndDeadline's thread reads as one more
 * text.
 */
#include "app/EndNotice.h"
#include "platform/SafeFile.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// The texts break their lines with CR alone, as the message boxes take them; an empty line
// stands between two texts.
const QByteArray kSeparator = "\n\n";
}  // namespace

QString EndNotice::DefaultPath() {
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative XDG_STATE_HOME counts as unset, or the path would depend on the working
    // directory.
    if (base.isEmpty() || QDir::isRelativePath(base)) base = QDir::homePath() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/vantaSTRIP42/unsaved-at-end.txt");
}

bool EndNotice::Write(const QString& path, const QStringList& texts, QString* error) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo(folder).isDir()) {
        if (!QDir().mkpath(folder)) {
            if (error) *error = QStringLiteral("cannot make the folder %1").arg(folder);
            return false;
        }
        // Only a folder made here is narrowed to its owner; one that was there keeps its mode.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QByteArray bytes;
    for (const QString& t : texts) {
        if (!bytes.isEmpty()) bytes += kSeparator;
        bytes += t.toUtf8();
    }
    SafeWriteOptions options;
    options.mode = 0600;
    const SafeFileResult written = WriteFileSafely(path, bytes, options);
    if (!written && error) *error = written.error;
    return bool(written);
}

std::optional<QString> EndNotice::Take(const QString& path) {
    const SafeReadResult read = ReadFileSafely(path, 1 << 20);
    if (read.kind == SafeReadResult::Missing) return std::nullopt;
    // Removed before the content is judged, so a blank or unreadable notice does not return at
    // each start.
    QFile::remove(path);
    if (!read || read.bytes.trimmed().isEmpty()) return std::nullopt;
    QStringList texts;
    // "A\rB\n\nC" gives "A\rB", an empty part that is dropped, and "C"; the CR inside a text
    // stays.
    for (const QByteArray& part : read.bytes.split('\n')) {
        const QString t = QString::fromUtf8(part).trimmed();
        if (!t.isEmpty()) texts << t;
    }
    return texts.join(QStringLiteral("\r\r"));
}

QString EndNotice::StderrLine(const QString& text) {
    QString line = text;
    // Pairs go before single characters, so one break leaves one space: "a\r\rb" becomes "a b".
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    line.replace(QLatin1String("\r\r"), QLatin1String(" "));
    line.replace(u'\r', u' ');
    line.replace(u'\n', u' ');
    return QStringLiteral("vantaSTRIP42: ") + line.simplified();
}
