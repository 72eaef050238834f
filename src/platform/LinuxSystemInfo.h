#pragma once
#include "platform/SystemInfo.h"
#include <QStringList>

class Paths;

// The build of a kernel release such as "6.1.0-18-amd64": major 6, minor 1, build 0.
OsVersion KernelVersion(const QString& release);

// Windows facts as this desktop answers them: fixed folders, the NT platform with the kernel's
// version, and file searches through the path translation (the fonts folder through fontconfig).
class LinuxSystemInfo : public SystemInfo {
public:
    explicit LinuxSystemInfo(const Paths& paths);
    std::optional<QString> windowsDirectory() const override;
    std::optional<QString> systemDirectory() const override;
    std::optional<OsVersion> version() const override;
    QString findFirstFile(const QString& pattern) const override;

    // The font files fontconfig knows, as full paths.
    virtual QStringList fontFiles() const;

private:
    const Paths& paths_;
};
