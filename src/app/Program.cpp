#include "app/Program.h"
#include "alarms/Alarms.h"
#include "launch/LaunchMenu.h"
#include "panel/frmClock.h"
#include "platform/Platform.h"
#include "quicknote/QuickNote.h"

Program::Program(Platform& platform) : platform_(platform), clock_(std::make_unique<frmClock>(platform)) {
    launch_ = std::make_unique<LaunchMenu>(*clock_);
    clock_->hooks().LoadLaunchMenu = [this] { launch_->LoadLaunchMenu(); };
    quickNote_ = std::make_unique<QuickNote>(*clock_);
    clock_->hooks().RestoreQuickNote = [this] { quickNote_->RestoreQuickNote(); };
    clock_->hooks().SaveQuickNote = [this] { quickNote_->SaveQuickNote(); };
    alarms_ = std::make_unique<Alarms>(*clock_);
    clock_->hooks().AlarmScan = [this] { alarms_->AlarmCheck(); };
}

Program::~Program() = default;

void Program::Start() { clock_->Form_Load(); }
