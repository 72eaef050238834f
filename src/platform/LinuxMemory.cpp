#include "platform/LinuxMemory.h"
#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <unistd.h>

namespace {

// The fields the figures need; a field missing or not a number counts as absent.
enum Field { MemTotal, MemFree, MemAvailable, Buffers, Cached, SwapTotal, SwapFree, FieldCount };
constexpr std::array<std::string_view, FieldCount> kFieldNames = {
    "MemTotal", "MemFree", "MemAvailable", "Buffers", "Cached", "SwapTotal", "SwapFree"};

// "  16318040 kB": the number after the colon, which must end at a blank or the line's end.
bool parseKb(std::string_view rest, quint64& out) {
    size_t i = 0;
    while (i < rest.size() && (rest[i] == ' ' || rest[i] == '\t')) ++i;
    const size_t start = i;
    quint64 v = 0;
    constexpr quint64 kMax = std::numeric_limits<quint64>::max() / 1024;  // bytes must fit too
    for (; i < rest.size() && rest[i] >= '0' && rest[i] <= '9'; ++i) {
        const unsigned digit = unsigned(rest[i] - '0');
        if (v > (kMax - digit) / 10) return false;
        v = v * 10 + digit;
    }
    if (i == start) return false;
    if (i < rest.size() && rest[i] != ' ' && rest[i] != '\t' && rest[i] != '\r') return false;
    out = v;
    return true;
}

}  // namespace

bool ParseMemInfo(std::string_view text, MemoryStatus& out) {
    std::array<quint64, FieldCount> kb{};
    std::array<bool, FieldCount> seen{};
    // The kernel writes these fields near the top: the rest of the file need not be looked at.
    int found = 0;
    while (!text.empty() && found < FieldCount) {
        const size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0) continue;
        const std::string_view name = line.substr(0, colon);
        for (int f = 0; f < FieldCount; ++f) {
            if (name != kFieldNames[f]) continue;
            quint64 v;
            if (!seen[f] && parseKb(line.substr(colon + 1), v)) {
                kb[f] = v;
                seen[f] = true;
                ++found;
            }
            break;
        }
    }
    const quint64 total = kb[MemTotal] * 1024;
    if (total == 0) return false;
    // Kernels before 3.14 have no MemAvailable; free plus caches comes nearest.
    const quint64 availKb = seen[MemAvailable] ? kb[MemAvailable] : kb[MemFree] + kb[Buffers] + kb[Cached];
    const quint64 avail = availKb > kb[MemTotal] ? total : availKb * 1024;
    const quint64 used = total - avail;
    out.memoryLoad = quint32((used * 100 + total / 2) / total);
    out.totalPhys = total;
    out.availPhys = avail;
    out.totalVirtual = total + kb[SwapTotal] * 1024;
    out.availVirtual = avail + std::min(kb[SwapFree], kb[SwapTotal]) * 1024;
    return true;
}

LinuxMemory::LinuxMemory(const char* path) : path_(path) {}

LinuxMemory::~LinuxMemory() {
    if (fd_ >= 0) ::close(fd_);
}

bool LinuxMemory::status(MemoryStatus& out) const {
    // The whole file is about 1.5 kB, and the fields needed come first.
    std::array<char, 8192> buffer;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (fd_ < 0) fd_ = ::open(path_, O_RDONLY | O_CLOEXEC);
        if (fd_ < 0) return false;
        ssize_t n;
        do n = ::pread(fd_, buffer.data(), buffer.size(), 0);
        while (n < 0 && errno == EINTR);
        if (n > 0) {
            std::string_view text(buffer.data(), size_t(n));
            // A full buffer may end inside a line: that line is left out.
            if (size_t(n) == buffer.size()) text = text.substr(0, text.rfind('\n') + 1);
            return ParseMemInfo(text, out);
        }
        // A failed read may be a stale descriptor: open afresh once.
        ::close(fd_);
        fd_ = -1;
    }
    return false;
}
