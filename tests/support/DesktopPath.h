#pragma once
// A PATH of our own for tests of the real program starter: a temporary folder holding the
// desktop programs a case names, put in place for the object's life.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

// A small shell script at path (folders created), executable unless told otherwise.
inline bool MakeProgramFile(const QString& path, bool executable = true,
                            const QByteArray& script = "#!/bin/sh\nexit 0\n") {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(script);
    f.close();
    return !executable || f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}

class DesktopPath {
public:
    DesktopPath() : saved_(qgetenv("PATH")) { qputenv("PATH", bin_.path().toUtf8()); }
    ~DesktopPath() { qputenv("PATH", saved_); }
    DesktopPath(const DesktopPath&) = delete;
    DesktopPath& operator=(const DesktopPath&) = delete;

    QString folder() const { return bin_.path(); }
    // Exactly these programs on PATH.
    void onPath(const QStringList& programs) {
        QDir bin(bin_.path());
        for (const QString& e : bin.entryList(QDir::Files)) bin.remove(e);
        for (const QString& p : programs) MakeProgramFile(bin_.path() + "/" + p);
    }

private:
    QTemporaryDir bin_;
    QByteArray saved_;
};
