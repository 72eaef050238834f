#pragma once
// The 15 launch items: the program-wide table behind the launch submenu, and the readers of
// their store section.
#include <QString>
#include <array>

class SettingsStore;

inline const QString kLaunchSection = QStringLiteral("Launch Menu");
// The name that marks a position without a program; compared exactly, case and blanks included.
inline const QString kNoLaunchName = QStringLiteral("-- n o n e --");
inline const QString kNoLaunchPath = QStringLiteral("(none)");
inline constexpr int kLaunchItemCount = 15;

struct LaunchItem {
    QString LaunchName = kNoLaunchName;
    QString LaunchPath = kNoLaunchPath;  // the whole command line, started unchanged
    qint16 LaunchStyle = 0;              // the started program's window style
};

// Position n is at index n - 1.
using LaunchItems = std::array<LaunchItem, kLaunchItemCount>;

// "L<n>Name", "L<n>Path" or "L<n>Style" for position n.
QString LaunchKey(int position, const char* field);

// Every position from the store, with the readers' defaults; the store is not written.
void ReadLaunchItems(const SettingsStore& store, LaunchItems& items);
