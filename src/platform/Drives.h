#pragma once
#include <QString>
#include <QStringList>
#include <QtGlobal>

struct DiskSpace {
    quint64 freeBytes = 0;
    quint64 totalBytes = 0;
};

// Drive letters and what they stand for: "C" is the root file system, further letters the
// other mounted real file systems in a stable order.
class Drives {
public:
    virtual ~Drives() = default;
    virtual QStringList letters() const = 0;
    // The native folder a letter stands for; empty when it stands for nothing.
    virtual QString nativeRoot(QChar letter) const = 0;
    // Free and total bytes of a root such as "C:\"; false when the letter stands for nothing.
    virtual bool space(const QString& root, DiskSpace& out) const = 0;
};
