#pragma once
#include <QString>
#include <array>

// The 28 accessory entries of the main menu: the "Accessories" key (the entry is "mnu" & key),
// the caption, and whether the entry is shown when the key is missing, at the panel's start-up
// and in Preferences.
struct AccessoryEntry {
    const char* key;
    const char* caption;
    bool shownAtStartup;
    bool shownInPreferences;
};

inline constexpr std::array<AccessoryEntry, 28> kAccessories = {{
    {"Backup", "Backup", true, true},
    {"Calculator", "Calculator", true, true},
    {"Defrag", "Disk Defragmenter", true, false},
    {"DCC", "Direct Cable Connection", false, false},
    {"DriveSpace", "DriveSpace", false, false},
    {"FaxCover", "Fax Cover Editor", false, false},
    {"FaxViewer", "Fax Viewer", true, false},
    {"FreeCell", "FreeCell", true, true},
    {"Hearts", "Hearts", true, true},
    {"Hyper", "HyperTerminal", true, true},
    {"Imaging", "Imaging", false, true},
    {"Mail", "Internet Mail", true, true},
    {"News", "Internet News", false, false},
    {"Messaging", "Messaging / Exchange", false, false},
    {"Minesweeper", "Minesweeper", false, false},
    {"NetWatcher", "Net Watcher", false, false},
    {"Notepad", "Notepad", true, true},
    {"Paint", "Paint", true, true},
    {"Dialer", "Phone Dialer", true, true},
    {"Registry", "Registry Editor", true, true},
    {"ResourceMon", "Resource Meter", false, false},
    {"ScanDisk", "ScanDisk", true, false},
    {"Solitaire", "Solitaire", true, true},
    {"SoundRec", "Sound Recorder", true, true},
    {"SysMon", "System Monitor", false, false},
    {"Telnet", "Telnet", false, false},
    {"WinPop", "WinPopup", false, false},
    {"WordPad", "WordPad", true, true},
}};
