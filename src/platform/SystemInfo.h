#pragma once
#include <QString>
#include <optional>

struct OsVersion {
    quint32 major = 0;
    quint32 minor = 0;
    quint32 buildNumber = 0;
    quint32 platformId = 0;  // 1 Windows 95 family, 2 NT family
};

class SystemInfo {
public:
    virtual ~SystemInfo() = default;
    // As the system reports them, without any trailing backslash added; nullopt when it cannot.
    virtual std::optional<QString> windowsDirectory() const = 0;
    virtual std::optional<QString> systemDirectory() const = 0;
    virtual std::optional<OsVersion> version() const = 0;
    // The file name (no folder) of the first file matching a Windows-form pattern; empty when none.
    virtual QString findFirstFile(const QString& pattern) const = 0;
};
