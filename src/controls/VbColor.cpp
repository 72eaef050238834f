#include "controls/VbColor.h"
#include <array>

namespace {
// The classic system colours, whatever the desktop's palette: the 3D controls keep their light
// top and left edges, dark bottom and right edges and a face between them.
constexpr std::array<QRgb, 25> kSystemColours = {
    0xC0C0C0,  // 0 scroll bar
    0x008080,  // 1 desktop
    0x000080,  // 2 active caption
    0x808080,  // 3 inactive caption
    0xC0C0C0,  // 4 menu
    0xFFFFFF,  // 5 window background
    0x000000,  // 6 window frame
    0x000000,  // 7 menu text
    0x000000,  // 8 window text
    0xFFFFFF,  // 9 caption text
    0xC0C0C0,  // 10 active border
    0xC0C0C0,  // 11 inactive border
    0x808080,  // 12 application workspace
    0x000080,  // 13 highlight
    0xFFFFFF,  // 14 highlighted text
    0xC0C0C0,  // 15 button face
    0x808080,  // 16 button shadow
    0x808080,  // 17 grey text
    0x000000,  // 18 button text
    0xC0C0C0,  // 19 inactive caption text
    0xFFFFFF,  // 20 button highlight
    0x000000,  // 21 3D dark shadow
    0xDFDFDF,  // 22 3D light
    0x000000,  // 23 tooltip text
    0xFFFFE1,  // 24 tooltip background
};
constexpr int kSystemColourCount = int(kSystemColours.size());

QColor systemColour(int index) { return QColor(kSystemColours[index]); }
}  // namespace

// Negative numbers are the ones with the top bit set. -2147483633 is 0x8000000F, index 15, and
// passes; 0x80000019 is index 25, one past the last, and fails. The 64-bit parameter lets numbers
// beyond 32 bits be refused instead of wrapping.
bool IsValidVbColor(qint64 value) {
    if (value >= 0) return value <= 0xFFFFFF;
    const quint32 bits = quint32(qint32(value));
    if (value < INT32_MIN) return false;
    return (bits & 0xFFFFFF00u) == 0x80000000u && int(bits & 0xFF) < kSystemColourCount;
}

QColor VbColorToQColor(qint32 value) {
    if (!IsValidVbColor(value)) return Qt::black;
    if (value < 0) return systemColour(value & 0xFF);
    // Red is the low byte: 16744576 is 0xFF8080, which gives red 128, green 128 and blue 255.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// Alpha is dropped, and a system colour comes back as the plain colour it had when it was
// converted.
qint32 QColorToVbColor(const QColor& c) { return c.red() + 256 * c.green() + 65536 * c.blue(); }
