#include "platform/DesktopHelp.h"
#include "platform/LinuxDrives.h"
#include "platform/LinuxMemory.h"
#include "platform/LinuxProgramStarter.h"
#include "platform/LinuxSystemInfo.h"
#include "platform/Platform.h"
#include "platform/QtClock.h"
#include "platform/QtScreen.h"
#include "platform/TrayIconX11.h"
#include "platform/QtUserDialogs.h"

std::unique_ptr<Platform> MakeLinuxPlatform(const QString& settingsPath) {
    auto p = std::make_unique<Platform>();
    p->settings = std::make_unique<SettingsFile>(settingsPath);
    p->settings->removeStaleTemporaries();  // what a killed write left at the last run
    p->clock = std::make_unique<QtClock>();
    p->drives = std::make_unique<LinuxDrives>();
    p->paths = std::make_unique<Paths>(*p->drives);
    p->memory = std::make_unique<LinuxMemory>();
    p->system = std::make_unique<LinuxSystemInfo>(*p->paths);
    p->starter = MakeLinuxProgramStarter(*p->paths, *p->system);
    p->dialogs = std::make_unique<QtUserDialogs>(*p->paths);
    p->tray = MakeDesktopTray();
    p->help = std::make_unique<DesktopHelp>();
    p->screen = std::make_unique<QtScreen>();
    return p;
}
