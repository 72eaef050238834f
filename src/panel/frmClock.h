#pragma once
// The panel window: the program's first and main window, its two rows, its five timers and
// the operations through which the other windows reach the panel.
#include "common/SettingsStore.h"
#include "panel/PanelState.h"
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class SSPanel;
class VbTimer;
class frmAbout;
class frmMenu;
class frmResetWarning;
struct DisplayFacts;
struct Platform;

// The About box's texts, copied into the store at every start.
inline const QString kVersionText = QStringLiteral("5.1");
inline const QString kBuildText = QStringLiteral("5.1.97.3.24");

// The failure of a program that Preferences configures (the quick-launch icon, the file manager).
inline const QString kPreferencesLaunchFailure =
    QStringLiteral("An error has occurred while trying to launch this application!\r\r"
                   "Please reconfigure this item in Preferences and try launching it again.\r"
                   "(Note: You can only configure a valid program executable file to be launched.)");

// What the panel calls in the other subsystems; each stays a no-op until the program wires it.
struct PanelHooks {
    std::function<void()> RestoreQuickNote;
    std::function<void()> SaveQuickNote;
    std::function<void()> LoadLaunchMenu;
    std::function<void()> LoadAddinMenu;
    std::function<void()> LoadExploringFullPath;
    std::function<void()> LoadExploringShortName;
    std::function<void()> AlarmScan;        // each tick of Timer3
    std::function<void()> RefreshActiveWindow;  // stands in for repainting the active window
    std::function<void()> EndProgram;       // default: leave the event loop
    // An end that nobody waits for begins (a signal or the window system closing the panel),
    // before the exit steps; then what it could not save (default: one line on stderr).
    std::function<void()> EndingUnattended;
    std::function<void(const QString& text)> ReportUnsaved;
    // The fifth double-click on the About box's hidden spot: the maintenance dialog, modal over it.
    std::function<void(QWidget* aboutBox)> ShowMaintenance;
};

class frmClock : public QWidget {
    Q_OBJECT
public:
    explicit frmClock(Platform& platform, QWidget* parent = nullptr);
    ~frmClock() override;

    // The start-up steps, in order; the show follows 2 seconds later.
    void Form_Load();
    void PlacePanel();
    // E&xit: the timers stop; position, note and icon; what could not be saved is told in a box
    // (a person's own act may wait for OK); then the end of the program.
    void ExitProgram();
    // The end that nobody waits for (SIGTERM, SIGHUP, the session's end, the window system
    // closing the panel): the timers stop, the exit steps run once without asking anyone, each
    // failure goes to hooks().ReportUnsaved, also a notice of E&xit still open; then the end.
    // Before the load has placed the panel there is nothing to save.
    void EndUnattended();
    // The exit steps' failures (the note's too), told once the steps are done: as EndUnattended
    // or ExitProgram says.
    void ReportExitFailure(const QString& text);
    bool ExitFailed() const { return exitFailed_; }
    // A second start of the program asks the running one to come forward: an open modal dialog
    // is raised (nothing goes over it), else the panel is shown, also when the icon had hidden it.
    void BringForward();

    // Saved display settings and the panel operations.
    void GetSaved();
    void SetPStyle(int style);
    void SetSStyle(int style);
    void UncheckPStyles();
    void UncheckSStyles();
    void SetPanelAppearance(PanelRow row, const PanelAppearance& look, qint32 iconPanelColour);
    PanelAppearance GetPanelAppearance(PanelRow row, bool* quickLaunchShown = nullptr) const;
    void SetQuickLaunch(bool shown, const QString& kind);
    void SetExplorerReplacement(const QString& caption, const QString& commandLine);
    void SetAccessoryVisible(const QString& key, bool shown);

    // Mouse and menus.
    void PopupMainMenu(bool full);
    void ToggleSecondRow();
    void CollapseSecondRow();
    bool SecondRowOut();
    void RefreshSecondRow();  // the second row's text at once, as a tick would set it
    void QuickLaunch();
    void AutoPosition(int anchor);
    void ToggleAlwaysOnTop();

    // The steps every command that starts a program shares: repaint the program's active
    // window if there is one; start; on failure the beep, then the message titled "vantaSTRIP42".
    void RefreshActiveWindow();
    // The panel window drawn afresh at once, rows and all (they cover it: repainting the window
    // alone would draw none of them).
    void RepaintPanel();
    void ReportFailedStart(const QString& message);
    bool StartOrReport(const QString& commandLine, int windowStyle, const QString& failure);

    // Shared with the other windows.
    void PauseAlarmCheck();
    void ResumeAlarmCheck();
    bool AlarmCheckEnabled() const { return alarmCheckEnabled_; }
    void SetAlarmCheckEnabled(bool on);
    void ReassertPanelTopmost();
    bool Topmost() const;

    // The low-disk check's switches and the notification-area icon.
    void StartLowDiskCheck(const QString& driveLetter, int thresholdMb);
    void StopLowDiskCheck();
    void LowDiskCheck();  // each tick of Timer2
    frmResetWarning* ResetWarning() const { return resetWarning_.get(); }  // while loaded
    // "&About vantaSTRIP42...": the About box, modal, with the alarm scan paused.
    void ShowAbout();
    frmAbout* About() const { return about_; }  // while shown
    void CreateTray();
    void DestroyTray();
    void TrayButtonUp(int button);

    PanelState& state() { return state_; }
    const PanelState& state() const { return state_; }
    frmMenu& menu() { return *menu_; }
    SettingsStore& store() { return store_; }
    Platform& platform() { return platform_; }
    PanelHooks& hooks() { return hooks_; }
    bool PanelShown() const { return panelShown_; }

    VbTimer& Timer1() { return *timers_[0]; }  // display
    VbTimer& Timer2() { return *timers_[1]; }  // low-disk check
    VbTimer& Timer3() { return *timers_[2]; }  // alarm scan
    VbTimer& Timer4() { return *timers_[3]; }  // flood switch
    VbTimer& Timer5() { return *timers_[4]; }  // the one-shot show

    SSPanel* SSPanel1;
    QLabel* Label1;
    SSPanel* SSPanel3;
    QLabel* Image1;
    SSPanel* SSPanel2;
    QLabel* Label2;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void wireEvents();
    void wireMenuCommands();

    void Timer1_Timer();
    void formatSecondRow(const DisplayFacts& facts);
    void Timer4_Timer();
    void Timer5_Timer();
    void exitSteps();
    void stopTimers();
    void endProgram();
    void tellExitFailures();
    void setWindowPos(bool topmost);
    double screenWidthTwips() const;
    QPoint anchorPlace(int anchor) const;
    // The panel's width: the designed 1935 twips, or the least step wider that holds the rows'
    // texts; the place keeps the edge its anchor keeps.
    static double anchorGiveWay(int anchor);
    void placeAt(double left, double top, double giveWay);
    double neededPanelWidth(bool secondRowSeen);
    void fitPanelWidth(bool secondRowSeen);
    void applyPanelWidth();
    void sizeRows();
    frmResetWarning& loadedResetWarning();

    Platform& platform_;
    SettingsStore store_;
    PanelState state_;
    PanelHooks hooks_;
    std::unique_ptr<frmMenu> menu_;
    std::unique_ptr<VbTimer> timers_[5];
    std::unique_ptr<frmResetWarning> resetWarning_;
    std::unique_ptr<frmResetWarning> closedWarning_;  // unloaded, deleted once its handler has returned
    frmAbout* about_ = nullptr;
    bool alarmCheckEnabled_ = true;
    bool panelShown_ = false;
    QString trayTip_;
    bool placed_ = false;      // the load has placed the panel: its place is worth saving
    bool shownOnce_ = false;   // the 2-second show has come
    bool exited_ = false;      // the exit steps ran
    bool ended_ = false;       // EndProgram was called
    bool unattended_ = false;  // the end nobody waits for has begun
    bool exitFailed_ = false;
    QStringList exitFailures_;  // not told yet (or in a box now)
    bool imagePressed_ = false;
    double panelWidth_;           // twips, both rows
    // What the rows show: the width is fitted afresh when it changes, and kept while it stays.
    struct WidthKey {
        int pStyle = 0, sStyle = 0;
        bool pFlood = false, sFlood = false;
        double iconLeft = 0;
        QString sDrive, pFont, sFont;
        std::array<QString, 5> pDrives;
        friend bool operator==(const WidthKey&, const WidthKey&) = default;
    };
    std::optional<WidthKey> widthFittedFor_;
    // The shapes of the texts the width was last measured on; the same again needs no measuring.
    QString measuredCaption1_, measuredCaption2_;
    bool measuredSecondRow_ = false;
    double designLeft_;           // the Left the place gives the designed width
    double giveWay_ = 0;          // the share of any extra width that goes to the left of it
    double leftSet_;              // the Left last set here: another one is the user's drag
};
