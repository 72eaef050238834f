#pragma once
// The whole program on one platform: the panel and every subsystem, wired together, and its end.
#include <QString>
#include <QStringList>
#include <functional>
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
    // endNotice: where an end that nobody waited for leaves what it could not save, for the
    // next start to tell (none kept when empty).
    explicit Program(Platform& platform, QString endNotice = QString());
    ~Program();
    // Loads the panel: the start-up steps (the show follows after 2 seconds); then what the
    // last end could not save, told once. Runs inside the event loop, so that an end that
    // comes during a start-up box is honoured.
    void Start();
    // SIGTERM, SIGHUP, the session's end: the end that never waits for a person. Once.
    void EndUnattended();
    // A second start asked the running program to come forward.
    void BringForward();

    // How the program ends, with its status (1: something could not be saved). By default the
    // event loop is left; from inside a dialog's own loop (a box, a menu) the process ends at
    // once instead, so that no interrupted command goes on after its end.
    std::function<void(int status)> Finish;
    // What the end could not save, each as stderr shows it.
    const QStringList& unsaved() const { return unsaved_; }

    frmClock& clock() { return *clock_; }
    LaunchMenu& launch() { return *launch_; }
    QuickNote& quickNote() { return *quickNote_; }
    Alarms& alarms() { return *alarms_; }
    ExploringFolders& exploring() { return *exploring_; }
    AddinMenu& addins() { return *addins_; }

private:
    void prepareUnattendedEnd();
    void endProgram();
    void tellLastEnd();

    Platform& platform_;
    QString endNotice_;
    std::unique_ptr<frmClock> clock_;
    std::unique_ptr<LaunchMenu> launch_;
    std::unique_ptr<QuickNote> quickNote_;
    std::unique_ptr<Alarms> alarms_;
    std::unique_ptr<ExploringFolders> exploring_;
    std::unique_ptr<AddinMenu> addins_;
    std::unique_ptr<Preferences> preferences_;
    bool started_ = false;
    bool ending_ = false;     // the end nobody waits for has begun
    QStringList unsaved_;     // what it could not save
    QString unreadNotice_;    // the last end's notice, while its box is open
};

// The default Finish: leave the event loop, or end the process when inside a nested one.
void FinishProcess(int status);
