// The accessory commands through this desktop's real starter: which program of PATH stands in
// for each accessory, and the accessory's own message when this machine has none. Only the
// detached start itself is recorded instead of made.
#include "DesktopPath.h"
#include "PanelFixture.h"
#include "launch/LaunchMenu.h"
#include "platform/LinuxProgramStarter.h"
#include <QAction>
#include <QFile>
#include <QFileInfo>

namespace {

// Runs the accessory commands through a LinuxProgramStarter whose launcher has just startDetached
// replaced. The choice of program is therefore the starter's own, and its outcome can be read from
// started and startedArguments.
class DesktopAccessories : public PanelFixture {
protected:
    void SetUp() override {
        // What a line with blanks must never start as a shorter prefix.
        const QString c = fp.drives->nativeRoot(QLatin1Char('C'));
        // With these files in place, a command line cut at its first or second blank would find
        // something to start, so a wrong cut shows up in started instead of passing unnoticed.
        for (const char* f : {"program", "program.exe", "Program Files/Microsoft.exe"})
            makeProgram(c + "/" + f);

        ProcessLauncher launcher = ProcessLauncher::system();
        // Returning true reports a successful start, so a message box seen afterwards cannot come
        // from a failed start.
        launcher.startDetached = [this](const QString& program, const QStringList& arguments,
                                        const QString&) {
            // The folder is dropped so that the expectations can name a program without knowing
            // where on the path it was found.
            started.push_back(QFileInfo(program).fileName());
            startedArguments.push_back(arguments);
            return true;
        };
        fp.platform.starter =
            std::make_unique<LinuxProgramStarter>(*fp.platform.paths, *fp.platform.system, launcher);
        fp.starter = nullptr;  // the fake is gone: nothing may read it
        // The real starter is already in place when load() runs, and the LaunchMenu comes last
        // because it is built on the panel.
        load();
        launch = std::make_unique<LaunchMenu>(*panel);
    }
    // ASSERT_TRUE needs a function returning void. A failure leaves this helper but not its
    // caller, so SetUp would carry on with the next file.
    static void makeProgram(const QString& path) { ASSERT_TRUE(MakeProgramFile(path)); }
    void onPath(const QStringList& programs) { path_.onPath(programs); }

    DesktopPath path_;
    std::unique_ptr<LaunchMenu> launch;
    // Filled in step with startedArguments, but the first test clears this list alone between its
    // rows. The two match by index only while neither has been cleared, as in the second test.
    QStringList started;
    std::vector<QStringList> startedArguments;
};

TEST_F(DesktopAccessories, EachAccessoryFindsItsCounterpartOrSaysItIsMissing) {
    // One row of the table: the system reported, the menu entry chosen, the programs present and
    // the outcome. A null started selects the message branch of the loop.
    struct Case {
        quint32 platform;  // 1 Windows 95 (build 950), 2 Windows NT as this desktop reports
        const char* entry;
        QStringList path;
        const char* started;      // the program's file name; nullptr: the accessory's message
        const char* messageName;  // for the failure
    };
    // The order of path is not the order of preference: the first row lists kcalc before
    // gnome-calculator and still expects gnome-calculator. A program that serves one game need not
    // serve another: sol and kpat answer for FreeCell, but with both present Hearts gives its
    // message.
    const Case cases[] = {
        {2, "mnuCalculator", {"kcalc", "gnome-calculator"}, "gnome-calculator", "Calculator"},
        {2, "mnuNotepad", {"mousepad"}, "mousepad", "Notepad"},
        {2, "mnuNotepad", {}, nullptr, "Notepad"},
        {2, "mnuPaint", {"pinta", "kolourpaint"}, "kolourpaint", "Paint"},
        {1, "mnuPaint", {"gimp"}, "gimp", "Paint"},
        {1, "mnuWordPad", {"abiword"}, "abiword", "WordPad"},
        {2, "mnuSolitaire", {"kpat"}, "kpat", "Solitaire"},
        {2, "mnuFreeCell", {"sol", "kpat"}, "sol", "FreeCell"},
        {2, "mnuHearts", {"gnome-hearts"}, "gnome-hearts", "Hearts"},
        {2, "mnuHearts", {"kpat", "sol"}, nullptr, "Hearts"},
        {2, "mnuMinesweeper", {"kmines"}, "kmines", "Minesweeper"},
        {2, "mnuTelnet", {"xterm"}, "xterm", "Telnet"},
        {2, "mnuSysMon", {"ksysguard", "gnome-system-monitor"}, "gnome-system-monitor", "System Monitor"},
        {2, "mnuResourceMon", {"lxtask"}, "lxtask", "Resource Meter"},
        {2, "mnuSoundRec", {"audacity"}, "audacity", "Sound Recorder"},
        {2, "mnuScanDisk", {"gnome-disks"}, "gnome-disks", "ScanDisk"},
        {2, "mnuBackup", {"deja-dup"}, "deja-dup", "Microsoft Backup"},
        {2, "mnuControlPanel", {"systemsettings"}, "systemsettings", "Control Panel"},
        {2, "mnuDOS", {"konsole"}, "konsole", "DOS Prompt"},
        {1, "mnuDOS", {"xterm"}, "xterm", "DOS Prompt"},
        {2, "mnuRegistry", {"xdg-open", "gedit"}, nullptr, "Registry Editor"},
        {2, "mnuDefrag", {"gnome-disks"}, nullptr, "Disk Defragmenter"},
        // Shell folders are no folders here, whatever file manager there is.
        {2, "mnuMail", {"xdg-open", "thunderbird"}, nullptr, "Internet Mail"},
        {2, "mnuNews", {"xdg-open", "thunderbird"}, nullptr, "Internet News"},
        // The accessories kept under "c:\program files\..." have their counterparts too.
        {1, "mnuBackup", {"deja-dup"}, "deja-dup", "Microsoft Backup"},
        {1, "mnuHyper", {"xterm"}, "xterm", "HyperTerminal"},
        {1, "mnuMessaging", {"thunderbird"}, "thunderbird", "Microsoft Messaging / Exchange"},
        {2, "mnuWordPad", {"lowriter"}, "lowriter", "WordPad"},
        {2, "mnuWordPad", {}, nullptr, "WordPad"},
        // Lines with blanks and no counterpart never start "c:\program" or "c:\Program Files\Microsoft".
        {2, "mnuImaging", {"xdg-open"}, nullptr, "Imaging"},
        {2, "mnuDialer", {"xdg-open"}, nullptr, "Phone Dialer"},
        {1, "mnuMessaging", {}, nullptr, "Microsoft Messaging / Exchange"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " on platform " + std::to_string(c.platform) + " with " +
                     c.path.join(' ').toStdString());
        onPath(c.path);
        // Only the platform differs between rows; version 4.0 and build 950 stay the same even for
        // platform 2. It has to be set before the trigger, as the choice may depend on it.
        fp.system->os = OsVersion{4, 0, 950, c.platform};
        // One fixture serves the whole table, so without these two resets a row would still see
        // the starts and boxes of the rows before it.
        started.clear();
        fp.dialogs->boxes.clear();
        // The checks follow directly, without processing events, so the command must have done its
        // work by the time trigger() returns.
        menu().entry(QString::fromLatin1(c.entry))->trigger();
        // A row with a program expects exactly one start and no box, then skips the message
        // checks.
        if (c.started) {
            EXPECT_EQ(started, QStringList{QString::fromLatin1(c.started)});
            EXPECT_TRUE(fp.dialogs->boxes.empty());
            continue;
        }
        EXPECT_TRUE(started.empty()) << started.join(' ').toStdString();
        // An assertion rather than an expectation, because the next line indexes the first box.
        // Its failure ends the test and leaves the later rows unrun.
        ASSERT_EQ(fp.dialogs->boxes.size(), 1u);
        EXPECT_EQ(fp.dialogs->boxes[0].text,
                  QStringLiteral("An error has occurred while trying to launch this "
                                 "applet! Please make sure that you have installed "
                                 "this component (%1) and try again.")
                      .arg(QString::fromUtf8(c.messageName)));
    }
}

// The stored line names notepad.exe with a quoted file. What starts is gedit, the one editor put
// on the path, and its single argument is the native path of that file.
TEST_F(DesktopAccessories, ALaunchItemWithAFileOpensItInTheEditor) {
    const QString c = fp.drives->nativeRoot(QLatin1Char('C'));
    // The folder is created as "Docs" while the stored line says "c:\docs". The expected argument
    // has the spelling on disk, so the lookup must ignore case and return the real name.
    QDir().mkpath(c + "/Docs");
    QFile note(c + "/Docs/todo list.txt");
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.close();
    onPath({"gedit"});
    stored("Launch Menu", "L1Name", "To do");
    stored("Launch Menu", "L1Path", R"(C:\WINDOWS\notepad.exe "c:\docs\todo list.txt")");
    stored("Launch Menu", "L1Style", "1");
    // Reads the three stored values into the menu, so they must be stored before this and the
    // entry triggered after it.
    launch->LoadLaunchMenu();
    menu().entry("mnuL1")->trigger();
    EXPECT_EQ(started, QStringList{"gedit"});
    ASSERT_EQ(startedArguments.size(), 1u);
    EXPECT_EQ(startedArguments[0], QStringList{c + "/Docs/todo list.txt"});
    EXPECT_TRUE(fp.dialogs->boxes.empty());
}

}  // namespace
