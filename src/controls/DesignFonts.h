#pragma once
// The faces the windows were designed in, each mapped to the installed face closest to it in
// width and height. A designed name stays the control's FontName; only the drawing uses the
// installed face, and only while the designed face itself is not installed.
#include <QString>
#include <array>

struct DesignFace {
    const char* designed;
    const char* installed;
};

// Measured at the designed sizes (8.25 and 6.75 points at 96 dpi) against the originals'
// widths, heights and the line breaks their designs rely on.
inline constexpr std::array<DesignFace, 6> kDesignFaces = {{
    {"MS Sans Serif", "DejaVu Sans Condensed"},
    {"Tahoma", "DejaVu Sans Condensed"},
    {"Small Fonts", "DejaVu Sans"},
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
}};

// The installed face a designed name is drawn in; a name not in the table maps to itself.
QString InstalledFace(const QString& designed);
// Makes every QFont of a designed name resolve to its installed face. Once, before any window.
void InstallDesignFaces();
