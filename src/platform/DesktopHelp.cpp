#include "platform/DesktopHelp.h"
#include "platform/SafeFile.h"
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

const QString kContents = QStringLiteral("contents.html");
const QString kNoPages = QStringLiteral("The help pages are missing from this installation.");
const QString kNoViewer = QStringLiteral("No program to show web pages was found on this desktop.");

QString defaultCache() {
    QString base = qEnvironmentVariable("XDG_CACHE_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base)) base = QDir::homePath() + "/.cache";
    return base + "/vantaSTRIP42/help";
}

// The pages may be the program's own resources, so they are read through QFile.
bool copyFile(const QString& from, const QString& to) {
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = in.readAll();
    return in.error() == QFileDevice::NoError && WriteFileSafely(to, bytes, {0644, SafeWriteOptions::ReplaceLink, {}});
}

}  // namespace

DesktopHelp::DesktopHelp(QString cacheFolder, QString pagesFolder, QString viewer)
    : cache_(cacheFolder.isEmpty() ? defaultCache() : cacheFolder),
      pages_(std::move(pagesFolder)),
      viewer_(viewer.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("xdg-open")) : viewer),
      running_(std::make_unique<QObject>()) {}

// A viewer still running at the end (a browser that xdg-open waits for) is left to the user:
// only xdg-open itself ends, not the browser it started.
DesktopHelp::~DesktopHelp() {
    for (QProcess* p : running_->findChildren<QProcess*>()) {
        p->disconnect();
        p->kill();
        p->waitForFinished(1000);
    }
}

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

void DesktopHelp::show(std::optional<int> context, Failure failed) {
    const auto fail = [&failed](const QString& why) {
        if (failed) failed(why);
    };
    const QString local = preparePage(context);
    if (local.isEmpty()) return fail(kNoPages);
    if (viewer_.isEmpty()) {
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(local))) fail(kNoViewer);
        return;
    }
    // xdg-open says only by its exit code that no program could show the page, and it may wait
    // for the browser it started: its end is watched, not waited for.
    auto* p = new QProcess(running_.get());
    p->setProgram(viewer_);
    p->setArguments({local});
    p->setStandardInputFile(QProcess::nullDevice());
    p->setStandardOutputFile(QProcess::nullDevice());
    p->setStandardErrorFile(QProcess::nullDevice());
    auto reported = std::make_shared<bool>(false);
    const auto once = [failed, reported](const QString& why) {
        if (*reported) return;
        *reported = true;
        if (failed) failed(why);
    };
    QObject::connect(p, &QProcess::errorOccurred, p, [p, once](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) {
            once(kNoViewer);
            p->deleteLater();
        }
    });
    QObject::connect(p, &QProcess::finished, p, [p, once](int code, QProcess::ExitStatus status) {
        // xdg-open: 2 no such file, 3 no program for it, 4 the program failed.
        if (status != QProcess::NormalExit || code == 3)
            once(kNoViewer);
        else if (code != 0)
            once(QStringLiteral("The program that shows web pages gave up (code %1).").arg(code));
        p->deleteLater();
    });
    p->start();
}
