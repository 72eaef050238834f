#pragma once
// The dialog's data: the samples its lists offer (Friday 22 November 1996, 19:59:45, in the
// panel's formats), the style options of both rows with the styles they stand for, the start-up
// anchors and the accessory boxes.
#include <QString>
#include <array>
#include <utility>

namespace prefs {

inline constexpr std::array<const char*, 11> kTimeAndDateSamples = {
    "7:59:45 PM 22Nov96", "7:59:45 PM 22-11-96", "7:59:45 PM 11-22-96", "19:59:45 22Nov96",
    "19:59:45 22-11-96",  "19:59:45 11-22-96",   "7:59 PM 22Nov96",     "7:59 PM 22-11-96",
    "7:59 PM 11-22-96",   "22Nov96 7:59:45 PM",  "22Nov96 7:59 PM"};
inline constexpr std::array<const char*, 4> kTimeSamples = {"7:59:45 PM", "7:59 PM", "19:59:45", "19:59"};
inline constexpr std::array<const char*, 4> kDateSamples = {"22 November 1996", "22 Nov 1996", "22-11-96",
                                                            "11-22-96"};

// How a style option builds the text of its preview row.
enum class Sample {
    List,         // the choice of its list
    Fixed,        // the fixed text
    DiskFree,     // "Drive " + letter + text
    TimeAndDisk,  // "7:59 PM / " + letter + text
    ThreeDrives,  // letter + ":386 ~ " + letter + ":150 ~ " + letter + ":93"
};

// One style option of a row: the styles firstStyle .. firstStyle + count - 1 (count > 1: picked
// by the list's item), the lists it enables, its sample and its flood percentage (0: no flood).
struct StyleOption {
    int option;
    int firstStyle;
    int count;
    int list;  // 0: none; the list whose item picks the style or the drive
    std::array<int, 3> lists;  // 0: none
    Sample sample;
    const char* text;
    int floodPercent;
    const char* const* items = nullptr;  // the list's samples, item 1 first, when it picks the style
};

inline const StyleOption kPrimaryStyleOptions[] = {
    {3, 1, 11, 1, {1, 0, 0}, Sample::List, "", 0, kTimeAndDateSamples.data()},
    {4, 12, 4, 2, {2, 0, 0}, Sample::List, "", 0, kTimeSamples.data()},
    {5, 16, 4, 3, {3, 0, 0}, Sample::List, "", 0, kDateSamples.data()},
    {6, 20, 1, 6, {6, 0, 0}, Sample::DiskFree, ": 385.75Mb free", 60},
    {7, 21, 1, 13, {13, 0, 0}, Sample::TimeAndDisk, ":385.75Mb", 65},
    {8, 22, 1, 0, {7, 8, 9}, Sample::ThreeDrives, "", 0},
    {26, 23, 1, 0, {0, 0, 0}, Sample::Fixed, "7:59 PM / Mem:78%", 78},
    {27, 24, 1, 0, {0, 0, 0}, Sample::Fixed, "7:59 PM / PMem:17%", 17},
    {28, 25, 1, 0, {0, 0, 0}, Sample::Fixed, "7:59 PM / VMem:90%", 90},
};
inline constexpr std::array<int, 8> kPrimaryLists = {1, 2, 3, 6, 7, 8, 9, 13};

inline const StyleOption kSecondaryStyleOptions[] = {
    {16, 1, 1, 0, {0, 0, 0}, Sample::Fixed, "Friday, 22 Nov", 0},
    {15, 2, 1, 0, {0, 0, 0}, Sample::Fixed, "Friday", 0},
    {14, 3, 4, 4, {4, 0, 0}, Sample::List, "", 0, kDateSamples.data()},
    {13, 7, 4, 5, {5, 0, 0}, Sample::List, "", 0, kTimeSamples.data()},
    {12, 11, 1, 10, {10, 0, 0}, Sample::DiskFree, ": 385.25Mb free", 45},
    {30, 12, 1, 0, {0, 0, 0}, Sample::Fixed, "Memory Load: 56%", 56},
};
inline constexpr std::array<int, 3> kSecondaryLists = {4, 5, 10};

// The start-up anchors: option, AdjustStyle number, the picture beside it.
struct Anchor {
    int option;
    int number;
    int image;
    const char* caption;
};
inline constexpr std::array<Anchor, 6> kAnchors = {{
    {18, 1, 7, "Right, on the caption bar"},
    {19, 2, 8, "Right, below the caption bar"},
    {20, 3, 9, "Right, partially on the caption bar"},
    {21, 4, 10, "Left, on the caption bar"},
    {25, 5, 42, "Left, partially on the caption bar"},
    {22, 6, 11, "Centre, on the caption bar"},
}};

// The accessory boxes, in the order of the "Accessories" section: the box, its caption, the
// caption panel of its second line (0: none) with its text, and whether it has a Windows NT form
// (on Windows NT the others are disabled, with their second lines).
struct AccessoryBox {
    const char* key;
    int box;
    const char* caption;
    int secondPanel;
    const char* secondLine;
    bool onNT;
};
inline constexpr std::array<AccessoryBox, 28> kAccessoryBoxes = {{
    {"Backup", 4, "Backup", 0, "", true},
    {"Calculator", 5, "Calculator", 0, "", true},
    {"Defrag", 6, "Disk ", 7, "Defragmenter", false},
    {"DCC", 7, "Direct Cable ", 8, "Connection", false},
    {"DriveSpace", 8, "DriveSpace", 0, "", false},
    {"FaxCover", 9, "Fax Cover ", 9, "Editor", false},
    {"FaxViewer", 10, "Fax Viewer", 0, "", false},
    {"FreeCell", 11, "FreeCell", 0, "", true},
    {"Hearts", 19, "Hearts", 0, "", true},
    {"Hyper", 12, "Hyper", 10, "Terminal", true},
    {"Imaging", 13, "Imaging", 0, "", true},
    {"Mail", 14, "Internet Mail", 0, "", true},
    {"News", 15, "Internet", 11, "News", true},
    {"Messaging", 18, "Messaging", 16, "/ Exchange", true},
    {"Minesweeper", 20, "Minesweeper", 0, "", true},
    {"NetWatcher", 22, "Net Watcher", 0, "", false},
    {"Notepad", 23, "Notepad", 0, "", true},
    {"Paint", 21, "Paint", 0, "", true},
    {"Dialer", 31, "Phone Dialer", 0, "", true},
    {"Registry", 24, "Registry", 13, "Editor", true},
    {"ResourceMon", 25, "Resource ", 12, "Meter", false},
    {"ScanDisk", 27, "ScanDisk", 0, "", false},
    {"Solitaire", 26, "Solitaire", 0, "", true},
    {"SoundRec", 28, "Sound", 15, "Recorder", true},
    {"SysMon", 29, "System", 14, "Monitor", false},
    {"Telnet", 30, "Telnet", 0, "", true},
    {"WinPop", 32, "WinPopup", 0, "", false},
    {"WordPad", 17, "WordPad", 0, "", true},
}};

// The quick-launch pictures of the page: the file manager's name picks one.
struct NamedIcon {
    const char* name;
    int image;
};
inline constexpr std::array<NamedIcon, 3> kNamedIcons = {{
    {"Mijenix ExplorerPlus 2.0", 1},
    {"MicroHelp ExplorerPlus", 4},
    {"Norton File Manager", 2},
}};
inline constexpr int kExplorerIcon = 41;
inline constexpr int kControlIcon = 40;

// The kind the panel's icon gets for a named file manager (any other name: "Explorer2").
inline constexpr std::array<std::pair<const char*, const char*>, 3> kNamedKinds = {{
    {"Mijenix ExplorerPlus 2.0", "ExplorerPlus2"},
    {"MicroHelp ExplorerPlus", "ExplorerPlus"},
    {"Norton File Manager", "Norton"},
}};

}  // namespace prefs
