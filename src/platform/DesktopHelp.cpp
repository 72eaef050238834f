/*
 * Copies the tree of help pages to a folder on disk and opens one page of it in the desktop's
 * viewer. show() asks preparePage() for the local file, which copies everything afresh at each
 * call, and opens nothing when the answer is empty.
 */
#include "platform/DesktopHelp.h"
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

namespace {

const QString kContents = QStringLiteral("contents.html");

QString defaultCache() {
    QString base = qEnvironmentVariable("XDG_CACHE_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base)) base = QDir::homePath() + "/.cache";
    return base + "/vantaSTRIP42/help";
}

bool copyFile(const QString& from, const QString& to) {
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) return false;
    // QSaveFile writes beside the target and replaces it only in commit(), so a failed copy leaves
    // an earlier page whole; commit() also returns false after a failed write.
    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly)) return false;
    out.write(in.readAll());
    return out.commit();
}

}  // namespace

DesktopHelp::DesktopHelp(QString cacheFolder, QString pagesFolder)
    : cache_(cacheFolder.isEmpty() ? defaultCache() : cacheFolder), pages_(std::move(pagesFolder)) {}

QString DesktopHelp::preparePage(std::optional<int> context) const {
    QString page = context ? QString::number(*context) + ".html" : kContents;
    if (!QFile::exists(pages_ + '/' + page)) page = kContents;
    if (!QFile::exists(pages_ + '/' + page)) return {};

    // Pages link to each other and to their pictures, so the whole tree goes along.
    QDirIterator it(pages_, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        // What is left of from starts with a slash: ":/help/img/a.png" under ":/help" becomes
        // cache_ + "/img/a.png".
        const QString to = cache_ + from.mid(pages_.size());
        QDir().mkpath(QFileInfo(to).absolutePath());
        if (!copyFile(from, to)) return {};
    }
    return cache_ + '/' + page;
}

void DesktopHelp::show(std::optional<int> context) {
    const QString local = preparePage(context);
    if (!local.isEmpty()) QDesktopServices::openUrl(QUrl::fromLocalFile(local));
}
