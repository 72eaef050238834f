#pragma once
// The rule both the Exploring and the Add-ins submenu follow before every popup: a stored count
// says how many numbered entries show, each captioned from its own key.
#include <QString>

class SettingsStore;
class frmMenu;

struct NumberedSubmenu {
    QString section;         // of the application "vantaSTRIP42"
    QString countKey;        // read as a floating value, default 0
    QString entryStem;       // entry k is the stem followed by k
    int entryCount;          // the entries the menu tree holds
    QString separator;       // shown with the entries, hidden without them
    QString captionStem;     // the caption of entry k is read from the stem followed by k
    QString captionDefault;  // for a caption key that is missing
};

// Only a whole count from 1 to entryCount shows entries; any other count (0, negative, a
// fraction, too many, a text that does not convert) shows none and hides the separator. The
// captions of hidden entries stay as they were.
void LoadNumberedSubmenu(const NumberedSubmenu& submenu, const SettingsStore& store, frmMenu& menu);
