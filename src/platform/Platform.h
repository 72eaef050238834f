#pragma once
#include "platform/Clock.h"
#include "platform/Drives.h"
#include "platform/Help.h"
#include "platform/Memory.h"
#include "platform/Paths.h"
#include "platform/ProgramStarter.h"
#include "platform/Screen.h"
#include "platform/SettingsFile.h"
#include "platform/SystemInfo.h"
#include "platform/Tray.h"
#include "platform/UserDialogs.h"
#include <memory>

// Everything outside the process, handed to the windows when they are made.
struct Platform {
    std::unique_ptr<SettingsFile> settings;
    std::unique_ptr<Clock> clock;
    std::unique_ptr<Drives> drives;
    std::unique_ptr<Paths> paths;  // over drives
    std::unique_ptr<Memory> memory;
    std::unique_ptr<SystemInfo> system;
    std::unique_ptr<ProgramStarter> starter;
    std::unique_ptr<UserDialogs> dialogs;
    std::unique_ptr<Tray> tray;
    std::unique_ptr<Help> help;
    std::unique_ptr<Screen> screen;
};

// The real platform of this desktop, on the settings file at settingsPath.
std::unique_ptr<Platform> MakeLinuxPlatform(const QString& settingsPath);
