/*
 * Builds the store keys of the launch positions and fills the caller's table from them: position 3
 * reads L3Name, L3Path and L3Style into index 2, with defaults for missing keys.
 */
#include "launch/LaunchItems.h"
#include "common/SettingsStore.h"

QString LaunchKey(int position, const char* field) {
    return QStringLiteral("L%1%2").arg(position).arg(QLatin1String(field));
}

void ReadLaunchItems(const SettingsStore& store, LaunchItems& items) {
    for (int n = 1; n <= kLaunchItemCount; ++n) {
        LaunchItem& item = items[n - 1];
        item.LaunchName = store.Read(kLaunchSection, LaunchKey(n, "Name"), kNoLaunchName);
        item.LaunchPath = store.Read(kLaunchSection, LaunchKey(n, "Path"), kNoLaunchPath);
        item.LaunchStyle = ReadInteger(store, kLaunchSection, LaunchKey(n, "Style"), 0);
    }
}
