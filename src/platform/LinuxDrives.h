#pragma once
#include "platform/Drives.h"
#include <QByteArray>
#include <memory>
#include <vector>

// A mounted file system as the drive list sees it.
struct MountedVolume {
    QString rootPath;
    QString fileSystemType;
    bool isFolder = true;  // a bind-mounted single file is no drive
    bool hasSize = true;   // a file system of no size (or that cannot be asked) is a kernel one
};

// The native roots in drive-letter order, "C" first: the root file system, then the other real
// file systems sorted by mount point (pseudo and in-memory file systems left out).
QStringList DriveRoots(const std::vector<MountedVolume>& volumes);

// The mounts of the text of /proc/self/mounts, mount points unescaped ("\040" is a blank).
std::vector<MountedVolume> ParseMounts(const QByteArray& table);

// Where the drive table comes from.
class MountTable {
public:
    virtual ~MountTable() = default;
    // True when the mounts may have changed since the last call (the first call included).
    virtual bool changed() = 0;
    // The table in the form of /proc/self/mounts.
    virtual QByteArray read() = 0;
};

// /proc/self/mounts, watched by poll(): the kernel marks a change of the mounts with POLLPRI.
std::unique_ptr<MountTable> MakeProcMountTable();

// The drive table is kept and built again only when the mounts change, so a tick costs one
// poll() and one statvfs() per drive shown.
class LinuxDrives : public Drives {
public:
    LinuxDrives();
    explicit LinuxDrives(std::unique_ptr<MountTable> table);
    ~LinuxDrives() override;
    QStringList letters() const override;
    QString nativeRoot(QChar letter) const override;
    bool space(const QString& root, DiskSpace& out) const override;

private:
    const QStringList& roots() const;

    std::unique_ptr<MountTable> table_;
    mutable QStringList roots_;
};
