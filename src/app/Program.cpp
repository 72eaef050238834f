/*
 * Builds the panel and the subsystems around it, and connects them through the panel's hooks. Each
 * subsystem gets a reference to the panel, while the panel reaches back only through the callbacks
 * set here. Start then loads the panel, with the hooks already in place.
 */
#include "app/Program.h"
#include "alarms/Alarms.h"
#include "exploring/AddinMenu.h"
#include "exploring/ExploringFolders.h"
#include "launch/LaunchMenu.h"
#include "panel/frmClock.h"
#include "platform/Platform.h"
#include "preferences/Preferences.h"
#include "preferences/frmMaintenance.h"
#include "quicknote/QuickNote.h"

Program::Program(Platform& platform) : platform_(platform), clock_(std::make_unique<frmClock>(platform)) {
    launch_ = std::make_unique<LaunchMenu>(*clock_);
    clock_->hooks().LoadLaunchMenu = [this] { launch_->LoadLaunchMenu(); };
    quickNote_ = std::make_unique<QuickNote>(*clock_);
    clock_->hooks().RestoreQuickNote = [this] { quickNote_->RestoreQuickNote(); };
    clock_->hooks().SaveQuickNote = [this] { quickNote_->SaveQuickNote(); };
    alarms_ = std::make_unique<Alarms>(*clock_);
    clock_->hooks().AlarmScan = [this] { alarms_->AlarmCheck(); };
    exploring_ = std::make_unique<ExploringFolders>(*clock_);
    clock_->hooks().LoadExploringFullPath = [this] { exploring_->LoadExploringFullPath(); };
    clock_->hooks().LoadExploringShortName = [this] { exploring_->LoadExploringShortName(); };
    addins_ = std::make_unique<AddinMenu>(*clock_);
    clock_->hooks().LoadAddinMenu = [this] { addins_->LoadAddinMenu(); };
    preferences_ = std::make_unique<Preferences>(*clock_);
    clock_->hooks().ShowMaintenance = [this](QWidget* aboutBox) { ShowMaintenance(*clock_, aboutBox); };
}

// Defined here because the header only forward-declares the owned types. Members are destroyed in
// reverse order, so clock_ goes last, after the subsystems built on it.
Program::~Program() = default;

void Program::Start() { clock_->Form_Load(); }
