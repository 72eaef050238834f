#pragma once
#include <vector>

// One entry of the menu tree, in menu order.
struct MenuTreeEntry {
    const char* name;
    const char* caption;  // "-" is a separator
    const char* parent;   // nullptr for the two popup menus
    bool submenu = false;
    bool hidden = false;
    bool disabled = false;
};

// The whole tree of the menu window, the two popup menus first under their own names.
const std::vector<MenuTreeEntry>& MenuTree();

// The entries made visible in the full main menu and hidden in the icon's menu, in order.
inline constexpr const char* kFullMenuEntries[] = {
    "mnuAlways", "mnuPrimaryBar1", "mnuPreference", "mnuSet",           "mnuConfigure",
    "mnuLBar3",  "mnuExploring",   "mnuAddins",     "mnuPrimaryBar3", "mnuPrimaryBar4",
};
