#pragma once
#include "platform/Memory.h"
#include <QByteArray>

// The memory status from the text of /proc/meminfo; false when it holds no MemTotal.
bool ParseMemInfo(const QByteArray& text, MemoryStatus& out);

class LinuxMemory : public Memory {
public:
    bool status(MemoryStatus& out) const override;
};
