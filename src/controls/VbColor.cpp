/*
 * Converts between packed colour numbers and QColor. VbColorToQColor checks the number first, then
 * either unpacks its three bytes or looks the index up in the application's palette. The palette
 * is read anew for each system colour, so a changed palette shows at the next conversion.
 */
#include "controls/VbColor.h"
#include <QApplication>
#include <QPalette>

namespace {
constexpr int kSystemColourCount = 25;  // indices 0 (scroll bar) to 24 (info background)

QColor systemColour(int index) {
    const QPalette pal = QApplication::palette();
    switch (index) {
    case 0: return pal.color(QPalette::Button);           // scroll bar
    case 1: return pal.color(QPalette::Window);           // desktop
    case 2: return pal.color(QPalette::Highlight);        // active caption
    case 3: return pal.color(QPalette::Mid);              // inactive caption
    case 4: return pal.color(QPalette::Window);           // menu
    case 5: return pal.color(QPalette::Base);             // window background
    case 6: return pal.color(QPalette::Shadow);           // window frame
    case 7: return pal.color(QPalette::WindowText);       // menu text
    case 8: return pal.color(QPalette::Text);             // window text
    case 9: return pal.color(QPalette::HighlightedText);  // caption text
    case 10: return pal.color(QPalette::Mid);             // active border
    case 11: return pal.color(QPalette::Midlight);        // inactive border
    case 12: return pal.color(QPalette::Dark);            // application workspace
    case 13: return pal.color(QPalette::Highlight);
    case 14: return pal.color(QPalette::HighlightedText);
    case 15: return pal.color(QPalette::Button);  // button face
    case 16: return pal.color(QPalette::Dark);    // button shadow
    case 17: return pal.color(QPalette::Disabled, QPalette::Text);
    case 18: return pal.color(QPalette::ButtonText);
    case 19: return pal.color(QPalette::Inactive, QPalette::WindowText);  // inactive caption text
    case 20: return pal.color(QPalette::Light);                           // button highlight
    case 21: return pal.color(QPalette::Shadow);                          // 3D dark shadow
    case 22: return pal.color(QPalette::Midlight);                        // 3D light
    case 23: return pal.color(QPalette::ToolTipText);
    case 24: return pal.color(QPalette::ToolTipBase);
    default: return Qt::black;
    }
}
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
