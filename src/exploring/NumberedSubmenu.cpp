/*
 * Reads a stored count, shows that many numbered entries with their stored captions and hides the
 * rest.
 */
#include "exploring/NumberedSubmenu.h"
#include "common/SettingsStore.h"
#include "panel/frmMenu.h"
#include <cmath>

namespace {
QString numbered(const QString& stem, int k) {
    return stem + QString::number(k);
}
}  // namespace

void LoadNumberedSubmenu(const NumberedSubmenu& submenu, const SettingsStore& store, frmMenu& menu) {
    const double count = ReadDouble(store, submenu.section, submenu.countKey, 0);
    // A count that is not whole or lies outside 1 to entryCount hides everything: with ten
    // entries, 2.5 and 11 both give n = 0.
    const bool shown = count >= 1 && count <= submenu.entryCount && std::floor(count) == count;
    const int n = shown ? int(count) : 0;
    menu.SetVisible(submenu.separator, shown);
    for (int k = 1; k <= submenu.entryCount; ++k) menu.SetVisible(numbered(submenu.entryStem, k), k <= n);
    for (int k = 1; k <= n; ++k)
        menu.SetCaption(
            numbered(submenu.entryStem, k),
            store.Read(submenu.section, numbered(submenu.captionStem, k), submenu.captionDefault));
}
