/*
 * Reads the kernel's memory table and works out the load and the physical and virtual amounts from
 * it. status() only fetches the text; ParseMemInfo() does the arithmetic, and leaves out untouched
 * when it returns false.
 */
#include "platform/LinuxMemory.h"
#include <QFile>
#include <QHash>
#include <algorithm>

bool ParseMemInfo(const QByteArray& text, MemoryStatus& out) {
    // "MemTotal:       16318040 kB"
    QHash<QByteArray, quint64> kb;
    for (const QByteArray& line : text.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) continue;
        QByteArray number = line.mid(colon + 1).trimmed();
        const qsizetype blank = number.indexOf(' ');
        if (blank >= 0) number.truncate(blank);
        bool ok = false;
        const quint64 v = number.toULongLong(&ok);
        // Lines whose value is no plain number are skipped, and a missing key later reads as 0.
        if (ok) kb.insert(line.left(colon), v);
    }
    const quint64 total = kb.value("MemTotal") * 1024;
    if (total == 0) return false;
    // Kernels before 3.14 have no MemAvailable; free plus caches comes nearest.
    const quint64 avail =
        std::min(total, 1024 * (kb.contains("MemAvailable")
                                    ? kb.value("MemAvailable")
                                    : kb.value("MemFree") + kb.value("Buffers") + kb.value("Cached")));
    // Cannot wrap below zero, as avail was capped at total above.
    const quint64 used = total - avail;
    // Adding half the total rounds to the nearest percent: 2 used of 3 gives (200 + 1) / 3 = 67.
    out.memoryLoad = quint32((used * 100 + total / 2) / total);
    out.totalPhys = total;
    out.availPhys = avail;
    out.totalVirtual = total + kb.value("SwapTotal") * 1024;
    out.availVirtual = avail + std::min(kb.value("SwapFree"), kb.value("SwapTotal")) * 1024;
    return true;
}

bool LinuxMemory::status(MemoryStatus& out) const {
    QFile f(QStringLiteral("/proc/meminfo"));
    if (!f.open(QIODevice::ReadOnly)) return false;
    return ParseMemInfo(f.readAll(), out);
}
