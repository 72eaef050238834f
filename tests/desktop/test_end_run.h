#pragma once
// The real program under the desktop tier's X server, in a home of its own (settings, data and
// state folders in a temporary folder), started, looked at with xdotool and xprop, and ended.
#include "common/SettingsStore.h"
#include "platform/SettingsFile.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>

// What one run of the program left.
struct EndResult {
    qint64 ms = -1;     // from the signal to the process's end; -1: it did not end in 10 s
    int status = -1;    // its exit status (-1: crashed or killed)
    QString stderrText;
};

class RealProgram {
public:
    RealProgram() {
        for (const char* d : {"home", "config", "data/vantaSTRIP42", "state", "cache"}) QDir().mkpath(path(d));
    }
    ~RealProgram() {
        if (proc_ && proc_->state() != QProcess::NotRunning) {
            proc_->kill();
            proc_->waitForFinished(2000);
        }
    }
    QString path(const QString& inside) const { return root_.path() + u'/' + inside; }
    QString settingsPath() const { return path("config/vantaSTRIP42/vantaSTRIP42.ini"); }
    QString installFolder() const { return path("data/vantaSTRIP42"); }
    QString noticePath() const { return path("state/vantaSTRIP42/unsaved-at-end.txt"); }

    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", path("home"));
        env.insert("XDG_CONFIG_HOME", path("config"));
        env.insert("XDG_DATA_HOME", path("data"));
        env.insert("XDG_STATE_HOME", path("state"));
        env.insert("XDG_CACHE_HOME", path("cache"));
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.remove("WAYLAND_DISPLAY");
        return env;
    }

    // A value in the settings file before the start.
    void store(const QString& section, const QString& key, const QString& value) {
        QDir().mkpath(QFileInfo(settingsPath()).path());
        SettingsFile file(settingsPath());
        ASSERT_TRUE(file.write(kAppName, section, key, value)) << file.lastError().toStdString();
    }
    // The install folder as the first start records it, so that the note has its place.
    void storeInstallFolder() {
        store("Version", "Runtime", "1");
        store("Version", "InstallPath", "C:" + QString(installFolder()).replace(u'/', u'\\'));
    }
    std::optional<QString> stored(const QString& section, const QString& key) const {
        return SettingsFile(settingsPath()).value(kAppName, section, key);
    }

    void start(QProcess& p) const {
        p.setProgram(QStringLiteral(VS_PROGRAM));
        p.setProcessEnvironment(environment());
        p.setWorkingDirectory(installFolder());
        p.start();
    }
    qint64 start() {
        proc_ = std::make_unique<QProcess>();
        start(*proc_);
        if (!proc_->waitForStarted(5000)) return -1;
        return proc_->processId();
    }
    qint64 pid() const { return proc_ ? proc_->processId() : -1; }
    bool running() const { return proc_ && proc_->state() == QProcess::Running; }

    // Sends the signal and waits for the end.
    EndResult signal(int sig = SIGTERM) {
        EndResult r;
        QElapsedTimer t;
        t.start();
        ::kill(pid_t(proc_->processId()), sig);
        if (proc_->waitForFinished(10000)) {
            r.ms = t.elapsed();
            r.status = proc_->exitStatus() == QProcess::NormalExit ? proc_->exitCode() : -1;
        }
        r.stderrText = QString::fromLocal8Bit(proc_->readAllStandardError());
        return r;
    }

    // The program's viewable windows of one kind: "DIALOG", "UTILITY" (the panel), or "" for all.
    QStringList windows(const QString& type = QString()) const {
        QStringList out;
        for (const QString& id : tool({"search", "--onlyvisible", "--pid", QString::number(pid())})) {
            if (type.isEmpty() || xprop(id, "_NET_WM_WINDOW_TYPE").contains("_NET_WM_WINDOW_TYPE_" + type))
                out << id;
        }
        return out;
    }
    // The first viewable window of the kind (and of that title, when given).
    QString waitForWindow(const QString& type, int ms = 8000, const QString& title = QString()) const {
        QString found;
        QTest::qWaitFor(
            [&] {
                for (const QString& id : windows(type))
                    if (title.isEmpty() || xprop(id, "WM_NAME").contains("\"" + title + "\"")) {
                        found = id;
                        break;
                    }
                return !found.isEmpty() || !running();
            },
            ms);
        return found;
    }
    // The panel: the utility window titled "vantaSTRIP42" (the note's is "quicknote").
    QString waitForPanel() const { return waitForWindow(QStringLiteral("UTILITY"), 8000, kAppName); }

    static QStringList tool(const QStringList& args, const QString& program = QStringLiteral("xdotool")) {
        QProcess p;
        p.start(program, args);
        p.waitForFinished(5000);
        return QString::fromLocal8Bit(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }
    static QString xprop(const QString& id, const char* property) {
        return tool({"-id", id, QString::fromLatin1(property)}, QStringLiteral("xprop")).join(u' ');
    }
    static bool viewable(const QString& id) {
        return tool({"-id", id}, QStringLiteral("xwininfo")).join(u' ').contains("IsViewable");
    }

    // The panel's menu: a double-click on its primary row, then keys.
    static void menuKeys(const QString& panel, const QStringList& keys) {
        QTest::qWait(300);  // the panel just shown takes a moment to take clicks
        tool({"mousemove", "--window", panel, "60", "10", "click", "--repeat", "2", "--delay", "120", "1"});
        QTest::qWait(400);
        for (const QString& k : keys) {
            tool({"key", k});
            QTest::qWait(250);
        }
    }

    static QByteArray contents(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void write(const QString& file, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(file).path());
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

private:
    QTemporaryDir root_;
    std::unique_ptr<QProcess> proc_;
};
