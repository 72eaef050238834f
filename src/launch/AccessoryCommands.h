#pragma once
// The commands of the 28 accessories, "Windows &Explorer", "Control Pane&l" and "&DOS Prompt":
// each a fixed command line, by platform, with a window style and the name its failure gives.
#include <QString>
#include <optional>
#include <vector>

class frmClock;
class SystemInfo;

// In a line, "<W>" stands for the Windows folder and "<S>" for the system folder, both upper
// case and ending in "\"; everything else is taken as written.
struct AccessoryCommand {
    const char* entry;
    const char* always;     // the line on every platform; nullptr when it depends on the platform
    const char* windows95;  // platform 1
    const char* windowsNT;  // platform 2
    int style;
    const char* messageName;  // nullptr for Explorer, whose failure asks to reconfigure Preferences
    const char* windows95Build950 = nullptr;  // platform 1 when the build number is 950
};

const std::vector<AccessoryCommand>& AccessoryCommands();

// The line a row starts at this moment. nullopt: the platform test says to start nothing.
// An empty line: a folder that the line needs could not be had.
std::optional<QString> AccessoryCommandLine(const AccessoryCommand& row, const SystemInfo& system);

QString AccessoryFailureMessage(const AccessoryCommand& row);

// The command of a row, as its menu entry runs it.
void RunAccessoryCommand(frmClock& panel, const AccessoryCommand& row);
