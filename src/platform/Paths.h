#pragma once
#include <QString>

class Drives;

// The system thinks in Windows-form paths ("C:\Tools\a.exe"); this translates them at the
// file-system and process boundary. A native path ("/usr/bin/x") passes unchanged.
class Paths {
public:
    explicit Paths(const Drives& drives);

    // Drive letter through Drives, backslashes to slashes, each component matched without
    // regard to case when there is no exact match. Empty when the drive stands for nothing.
    QString toNative(const QString& path) const;
    // A native absolute path in Windows form, on the drive whose root holds it; native still when
    // a name in it holds a backslash.
    QString toWindows(const QString& nativePath) const;
    static bool isWindowsForm(const QString& path);

    // The process's current folder in Windows form.
    QString currentFolder() const;
    // The folder to record as the install folder at the first start: the current folder, unless
    // it is not the user's own or others may write to it; then the per-user data folder.
    QString installFolder() const;
    // The per-user data folder, native, created: $XDG_DATA_HOME/vantaSTRIP42.
    static QString userDataFolder();

private:
    const Drives& drives_;
};
