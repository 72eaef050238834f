/*
 * Defines the memory figures and the interface that fills them in.
 */
#pragma once
#include <QtGlobal>

struct MemoryStatus {
    quint32 memoryLoad = 0;  // percent in use, 0 to 100
    // In bytes, like the three amounts after it.
    quint64 totalPhys = 0;
    quint64 availPhys = 0;
    quint64 totalVirtual = 0;
    quint64 availVirtual = 0;
};

class Memory {
public:
    virtual ~Memory() = default;
    virtual bool status(MemoryStatus& out) const = 0;
};
