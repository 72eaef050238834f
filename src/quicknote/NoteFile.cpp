/*
 * Loads and saves the note's file, and renames a file that the note could not write back
 * identically before replacing it. Load makes that decision from how the file was read and from a
 * byte comparison, and records the path in keepAside_; Save acts on the record and then clears it.
 * Load must therefore run before the first Save for an existing file to be kept.
 */
#include "quicknote/NoteFile.h"
#include "common/SettingsStore.h"
#include "controls/RichTextBox.h"
#include "platform/Paths.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

QString NoteFile::path() const {
    const QString folder = paths_.toNative(
        store_.Read(QStringLiteral("Version"), QStringLiteral("InstallPath"), kDefaultInstallPath));
    if (folder.isEmpty()) return {};
    return QDir(folder).filePath(kNoteFileName);
}

NoteFile::LoadOutcome NoteFile::Load(RichTextBox& box) {
    const QString file = path();
    if (file.isEmpty() || !QFileInfo(file).exists()) return {Missing, {}};
    const RichTextFileResult result = box.LoadFile(file);
    if (!result) {
        keepAside_ = file;
        return {Unreadable, result.error};
    }
    if (result.plainText) {
        keepAside_ = file;
        return {PlainText, {}};
    }
    // Rich text of another program may hold what the note drops (tables, pictures, indents); a
    // file the note wrote itself gives back the same bytes, and stays where it is.
    QFile again(file);
    const QByteArray bytes = again.open(QIODevice::ReadOnly) ? again.readAll() : QByteArray();
    // A failed second read counts as a difference, so in doubt the file is kept.
    if (again.error() != QFileDevice::NoError || bytes != box.TextRTF()) keepAside_ = file;
    return {RichText, {}};
}

RichTextFileResult NoteFile::Save(const RichTextBox& box) {
    const QString file = path();
    if (file.isEmpty())
        return {false,
                QCoreApplication::translate("NoteFile", "The install folder's drive does not exist here.")};
    // path() reads the setting anew on each call, so the mark applies only if the folder is still
    // the one loaded from.
    if (!keepAside_.isEmpty() && keepAside_ == file && QFileInfo(file).exists()) {
        const QString aside = freeAsideName(file);
        // The rename comes before any writing; if it fails, Save returns with the old file still
        // in place.
        if (aside.isEmpty() || !QFile::rename(file, aside))
            return {false,
                    QCoreApplication::translate("NoteFile", "The earlier note file could not be kept as %1.")
                        .arg(aside.isEmpty() ? file + QStringLiteral(".old") : aside)};
        keptAside_ = aside;
    }
    keepAside_.clear();
    return box.SaveFile(file);
}

QString NoteFile::freeAsideName(const QString& path) {
    const QString first = path + QStringLiteral(".old");
    // exists() follows links and is false for a broken one, hence the separate link test.
    if (!QFileInfo(first).exists() && !QFileInfo(first).isSymLink()) return first;
    // Tries .old2 up to .old999; after that the empty result makes Save refuse.
    for (int n = 2; n < 1000; ++n) {
        const QString next = first + QString::number(n);
        if (!QFileInfo(next).exists() && !QFileInfo(next).isSymLink()) return next;
    }
    return {};
}
