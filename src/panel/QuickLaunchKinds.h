#pragma once
#include <QString>

// The quick-launch kinds, in the order they are compared, with the hidden image each takes
// its picture from and whether it starts the chosen file manager.
struct QuickLaunchKindRow {
    const char* kind;
    const char* image;
    bool fileManager;
};
inline constexpr QuickLaunchKindRow kQuickLaunchKinds[] = {
    {"Explorer", "Image41", false},    {"Control", "Image40", false}, {"ExplorerPlus", "Image4", true},
    {"ExplorerPlus2", "Image2", true}, {"Norton", "Image3", true},     {"Explorer2", "Image41", true},
};

inline const QuickLaunchKindRow* FindQuickLaunchKind(const QString& kind) {
    for (const auto& row : kQuickLaunchKinds)
        if (kind == QLatin1String(row.kind)) return &row;
    return nullptr;
}
