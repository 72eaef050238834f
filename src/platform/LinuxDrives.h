#pragma once
#include "platform/Drives.h"
#include <vector>

// A mounted file system as the drive list sees it.
struct MountedVolume {
    QString rootPath;
    QString fileSystemType;
    bool isFolder = true;  // a bind-mounted single file is no drive
};

// The native roots in drive-letter order, "C" first: the root file system, then the other real
// file systems sorted by mount point (pseudo and in-memory file systems left out).
QStringList DriveRoots(const std::vector<MountedVolume>& volumes);

class LinuxDrives : public Drives {
public:
    QStringList letters() const override;
    QString nativeRoot(QChar letter) const override;
    bool space(const QString& root, DiskSpace& out) const override;
};
