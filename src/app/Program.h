#pragma once
// The whole program on one platform: the panel and every subsystem, wired together.
#include <memory>

struct Platform;
class frmClock;
class LaunchMenu;
class QuickNote;
class Alarms;
class ExploringFolders;
class AddinMenu;
class Preferences;

class Program {
public:
    explicit Program(Platform& platform);
    ~Program();
    // Loads the panel: the start-up steps; the show follows after 2 seconds.
    void Start();
    frmClock& clock() { return *clock_; }
    LaunchMenu& launch() { return *launch_; }
    QuickNote& quickNote() { return *quickNote_; }
    Alarms& alarms() { return *alarms_; }
    ExploringFolders& exploring() { return *exploring_; }
    AddinMenu& addins() { return *addins_; }

private:
    Platform& platform_;
    std::unique_ptr<frmClock> clock_;
    std::unique_ptr<LaunchMenu> launch_;
    std::unique_ptr<QuickNote> quickNote_;
    std::unique_ptr<Alarms> alarms_;
    std::unique_ptr<ExploringFolders> exploring_;
    std::unique_ptr<AddinMenu> addins_;
    std::unique_ptr<Preferences> preferences_;
};
