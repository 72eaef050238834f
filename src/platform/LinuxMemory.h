#pragma once
#include "platform/Memory.h"
#include <string_view>

// The memory status from the text of /proc/meminfo; false when it holds no MemTotal.
bool ParseMemInfo(std::string_view text, MemoryStatus& out);

// Asked once a second by the memory styles: the file stays open and is read again from its
// start into a fixed buffer.
class LinuxMemory : public Memory {
public:
    explicit LinuxMemory(const char* path = "/proc/meminfo");
    ~LinuxMemory() override;
    LinuxMemory(const LinuxMemory&) = delete;
    LinuxMemory& operator=(const LinuxMemory&) = delete;
    bool status(MemoryStatus& out) const override;

private:
    const char* path_;
    mutable int fd_ = -1;
};
