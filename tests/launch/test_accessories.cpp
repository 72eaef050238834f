// The 31 commands of the accessories, Windows Explorer, Control Panel and the DOS prompt: the
// exact line, style and failure message on each platform.
#include "PanelFixture.h"
#include "launch/LaunchMenu.h"
#include <QAction>

namespace {

// The folders as the system reports them: without the backslash and not in upper case.
const char* const kWindowsReported = R"(c:\Windows)";
// Expected lines show the reported folders in upper case, here C:\WINDOWS\SYSTEM32\, whereas the
// fixed c:\program files paths keep their own case. Reporting mixed case makes a missing
// conversion visible.
const char* const kSystemReported = R"(c:\Windows\System32)";

// One command and what it should do. expectedLine() picks the command line for a platform,
// failureFor() builds the message, and both go to expectCommand(), so a new command needs just a
// new row here.
struct Row {
    const char* entry;
    // When false, the first line holds on every platform, even with the version unknown. When
    // true, windowsNT must be filled in, because expectedLine() returns it as it is and a null
    // there would mean that nothing starts.
    bool platformTest;
    const char* windows95;  // with build 950
    const char* windowsNT;  // nullptr: as on Windows 95
    int style;
    const char* messageName;               // nullptr: Explorer's own message
    const char* windows95Other = nullptr;  // another build; nullptr: as with build 950
};

// clang-format off
const Row kRows[] = {
    {"mnuDefrag",      false, R"(C:\WINDOWS\defrag.exe)",   nullptr, 1, "Disk Defragmenter"},
    {"mnuDCC",         false, R"(C:\WINDOWS\directcc.exe)", nullptr, 1, "Direct Cable Connection"},
    {"mnuDriveSpace",  false, R"(C:\WINDOWS\drvspace.exe)", nullptr, 1, "DriveSpace"},
    {"mnuFaxCover",    false, R"(C:\WINDOWS\faxcover.exe)", nullptr, 1, "Fax Cover Editor"},
    {"mnuFaxViewer",   false, R"(C:\WINDOWS\faxview.exe)",  nullptr, 1, "Fax Viewer"},
    {"mnuHearts",      false, R"(C:\WINDOWS\mshearts.exe)", nullptr, 1, "Hearts"},
    {"mnuMail",        false,
     R"(C:\WINDOWS\EXPLORER.EXE /root,C:\WINDOWS\Internet Mail.{89292102-4755-11cf-9DC2-00AA006C2B84})",
                                                            nullptr, 1, "Internet Mail"},
    {"mnuNews",        false,
     R"(C:\WINDOWS\EXPLORER.EXE /root,C:\WINDOWS\Internet News.{89292103-4755-11cf-9DC2-00AA006C2B84})",
                                                            nullptr, 1, "Internet News"},
    {"mnuNetWatcher",  false, R"(C:\WINDOWS\netwatch.exe)", nullptr, 1, "Net Watcher"},
    {"mnuNotepad",     false, R"(C:\WINDOWS\notepad.exe)",  nullptr, 1, "Notepad"},
    {"mnuRegistry",    false, R"(C:\WINDOWS\regedit.exe)",  nullptr, 3, "Registry Editor"},
    {"mnuResourceMon", false, R"(C:\WINDOWS\rsrcmtr.exe)",  nullptr, 1, "Resource Meter"},
    {"mnuScanDisk",    false, R"(C:\WINDOWS\scandskw.exe)", nullptr, 1, "ScanDisk"},
    {"mnuSysMon",      false, R"(C:\WINDOWS\sysmon.exe)",   nullptr, 1, "System Monitor"},
    {"mnuWinPop",      false, R"(C:\WINDOWS\winpopup.exe)", nullptr, 1, "winpopup"},
    {"mnuExplorer",    false, R"(C:\WINDOWS\explorer.exe)", nullptr, 3, nullptr},

    {"mnuBackup",      true, R"(c:\program files\accessories\backup)",
                             R"(C:\WINDOWS\SYSTEM32\ntbackup.exe)", 1, "Microsoft Backup"},
    {"mnuCalculator",  true, R"(C:\WINDOWS\calc.exe)", R"(C:\WINDOWS\SYSTEM32\calc.exe)", 1, "Calculator"},
    {"mnuFreeCell",    true, R"(C:\WINDOWS\freecell.exe)", R"(C:\WINDOWS\SYSTEM32\freecell.exe)", 1, "FreeCell"},
    {"mnuHyper",       true, R"(c:\program files\accessories\HyperTerminal\hypertrm.exe)",
                             R"(c:\program files\windows nt\hypertrm.exe)", 1, "HyperTerminal"},
    {"mnuImaging",     true, R"(C:\WINDOWS\wangimg.exe)",
                             R"(c:\program files\windows nt\accessories\imagevue\wangimg.exe)", 1, "Imaging"},
    {"mnuMessaging",   true, R"(c:\Program Files\Microsoft Exchange\exchng32.exe)",
                             R"(c:\program files\windows nt\windows messaging\exchng32.exe)", 1,
                             "Microsoft Messaging / Exchange",
                             R"(c:\Program Files\Windows Messaging\exchng32.exe)"},
    {"mnuMinesweeper", true, R"(C:\WINDOWS\winmine.exe)", R"(C:\WINDOWS\SYSTEM32\winmine.exe)", 1, "Minesweeper"},
    {"mnuPaint",       true, R"(C:\WINDOWS\pbrush.exe)", R"(C:\WINDOWS\SYSTEM32\mspaint.exe)", 3, "Paint"},
    {"mnuDialer",      true, R"(C:\WINDOWS\dialer.exe)", R"(c:\program files\windows nt\dialer.exe)", 1,
                             "Phone Dialer"},
    {"mnuSolitaire",   true, R"(C:\WINDOWS\sol.exe)", R"(C:\WINDOWS\SYSTEM32\sol.exe)", 1, "Solitaire"},
    {"mnuSoundRec",    true, R"(C:\WINDOWS\sndrec32.exe)", R"(C:\WINDOWS\SYSTEM32\sndrec32.exe)", 1,
                             "Sound Recorder"},
    {"mnuTelnet",      true, R"(C:\WINDOWS\telnet.exe)", R"(C:\WINDOWS\SYSTEM32\telnet.exe)", 1, "Telnet"},
    {"mnuWordPad",     true, R"(C:\WINDOWS\write.exe)",
                             R"(c:\program files\windows nt\accessories\wordpad.exe)", 3, "WordPad"},
    {"mnuControlPanel", true, R"(C:\WINDOWS\control.exe)", R"(C:\WINDOWS\SYSTEM32\control.exe)", 1,
                              "Control Panel"},
    {"mnuDOS",         true, R"(C:\WINDOWS\command.com)", R"(C:\WINDOWS\SYSTEM32\cmd.exe)", 1, "DOS Prompt"},
};
// clang-format on

const QString kExplorerFailure =
    QStringLiteral("An error has occurred while trying to launch this application!\r\r"
                   "Please reconfigure this item in Preferences and try launching it again.\r"
                   "(Note: You can only configure a valid program executable file to be launched.)");

// Explorer has a message of its own; the others share one text with the component's name in
// brackets, such as "(Paint) and try again."
QString failureFor(const char* messageName) {
    if (!messageName) return kExplorerFailure;
    return QStringLiteral(
               "An error has occurred while trying to launch this applet! Please make sure that you "
               "have installed this component (") +
           QString::fromUtf8(messageName) + QStringLiteral(") and try again.");
}

// None covers both an unknown platform number and a version call that failed: a command that tests
// the platform then does nothing at all.
enum class Branch { Windows95, Windows95OtherBuild, WindowsNT, None };

struct PlatformCase {
    const char* what;
    // Holds major, minor, build and platform number, where 1 selects the Windows 95 lines and 2
    // the NT line. Of the build 0x040003B6 the low 16 bits are 0x03B6 = 950, and 0x04000457 gives
    // 0x0457 = 1111. Without a value the version call fails.
    std::optional<OsVersion> os;
    Branch branch;
};

// The build numbers carry high bits: only the low 16 count.
const PlatformCase kPlatforms[] = {
    {"Windows 95, build 950", OsVersion{4, 0, 0x040003B6, 1}, Branch::Windows95},
    {"Windows 95, build 1111", OsVersion{4, 0, 0x04000457, 1}, Branch::Windows95OtherBuild},
    {"Windows NT", OsVersion{4, 0, 1381, 2}, Branch::WindowsNT},
    {"platform 0", OsVersion{4, 0, 950, 0}, Branch::None},
    {"platform 3", OsVersion{4, 0, 950, 3}, Branch::None},
    {"failed version call", std::nullopt, Branch::None},
};

// The line a row starts on a platform; nullptr when it starts nothing.
const char* expectedLine(const Row& row, Branch branch) {
    // Comes before the switch, so that a command without a platform test still has its line under
    // Branch::None.
    if (!row.platformTest) return row.windows95;
    switch (branch) {
    case Branch::Windows95: return row.windows95;
    // Only the messaging row has a line of its own for other builds; the rest fall back to the
    // line for build 950.
    case Branch::Windows95OtherBuild: return row.windows95Other ? row.windows95Other : row.windows95;
    case Branch::WindowsNT: return row.windowsNT;
    case Branch::None: return nullptr;
    }
    // Not reached for the four enumerators above, but the function must return a value on every
    // path.
    return nullptr;
}

// Triggers real menu entries and checks the three things a command can leave behind: a repaint, a
// start and a message. The fakes record starts and messages, and a hook counts the repaints. The
// records pile up until clearRecords(), so exact counts hold only if it runs before each command.
class Accessories : public PanelFixture {
protected:
    void SetUp() override {
        fp.system->windowsDir = QString::fromLatin1(kWindowsReported);
        fp.system->systemDir = QString::fromLatin1(kSystemReported);
        load();
        // The tests do not call this object; they reach it through the menu, so it has to live as
        // long as the test does.
        launch = std::make_unique<LaunchMenu>(*panel);
        panel->hooks().RefreshActiveWindow = [this] { ++refreshes; };
    }
    void choose(const char* entry) { menu().entry(QString::fromLatin1(entry))->trigger(); }
    void clearRecords() {
        fp.starter->starts.clear();
        fp.dialogs->events.clear();
        fp.dialogs->boxes.clear();
        refreshes = 0;
    }
    // The row's command, once starting and once failing to start.
    void expectCommand(const char* entry, const char* line, int style, const QString& failure) {
        // The failing round also shows that a command with no line for the platform stays silent
        // whatever the starter would answer.
        for (bool fails : {false, true}) {
            SCOPED_TRACE(fails ? "start fails" : "start succeeds");
            clearRecords();
            fp.starter->fails = fails;
            choose(entry);
            EXPECT_EQ(refreshes, 1);  // the repaint comes first, whatever follows
            // Nothing may be started and nothing reported: an unknown platform is not treated as a
            // failed launch.
            if (!line) {
                EXPECT_TRUE(fp.starter->starts.empty());
                EXPECT_TRUE(fp.dialogs->events.empty());
                continue;
            }
            // A failing start is still recorded, so line and style are checked in both rounds. The
            // count must be right before the record is read by index.
            ASSERT_EQ(fp.starter->starts.size(), 1u);
            EXPECT_EQ(fp.starter->starts[0].commandLine, QString::fromUtf8(line));
            EXPECT_EQ(fp.starter->starts[0].style, style);
            if (!fails) {
                EXPECT_TRUE(fp.dialogs->events.empty());
                continue;
            }
            // The sound comes before the message box, and neither may appear twice.
            EXPECT_EQ(fp.dialogs->events, (std::vector<QString>{"beep", "box"}));
            ASSERT_EQ(fp.dialogs->boxes.size(), 1u);
            EXPECT_EQ(fp.dialogs->boxes[0].text, failure);
            EXPECT_EQ(fp.dialogs->boxes[0].style, 48);
            EXPECT_EQ(fp.dialogs->boxes[0].title, "vantaSTRIP42");
        }
        // Later code in the same test triggers commands directly and expects a working starter.
        fp.starter->fails = false;
    }

    // Declared here and not in the base, so it is destroyed before the panel it was built on.
    std::unique_ptr<LaunchMenu> launch;
    int refreshes = 0;
};

TEST_F(Accessories, EveryCommandOnEveryPlatform) {
    // Catches a row lost from or added to the table by mistake; the loops below would pass without
    // noticing.
    EXPECT_EQ(std::size(kRows), 31u);
    for (const PlatformCase& p : kPlatforms) {
        SCOPED_TRACE(p.what);
        // Set long after the menu was built, so the command has to ask for the version when it is
        // chosen. In all 6 x 31 x 2 = 372 commands are triggered.
        fp.system->os = p.os;
        for (const Row& row : kRows) {
            SCOPED_TRACE(row.entry);
            expectCommand(row.entry, expectedLine(row, p.branch), row.style, failureFor(row.messageName));
        }
    }
}

// Only the exact caption "Windows &Explorer", ampersand and capitals included, starts the system's
// own Explorer, and the custom path is then ignored. Any other caption starts the custom path
// exactly as given, arguments included.
TEST_F(Accessories, ExplorerReplacedByTheChosenFileManager) {
    struct Case {
        const char* caption;
        const char* customPath;
        const char* started;  // nullptr: nothing can start
    };
    const Case cases[] = {
        {"Windows &Explorer", R"(C:\Tools\nfm.exe)", R"(C:\WINDOWS\explorer.exe)"},
        {"Norton File Manager", R"(C:\Program Files\NFM\nfm.exe /x)", R"(C:\Program Files\NFM\nfm.exe /x)"},
        // The caption alone decides, even when the replacement names Windows Explorer.
        {"Windows Explorer", R"(C:\WINDOWS\EXPLORER.EXE /e,C:\)", R"(C:\WINDOWS\EXPLORER.EXE /e,C:\)"},
        {"windows &explorer", R"(C:\Tools\x.exe)", R"(C:\Tools\x.exe)"},
        {"ExplorerPlus", "", nullptr},
    };
    fp.system->os.reset();  // no platform test for Explorer
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        panel->SetExplorerReplacement(QString::fromUtf8(c.caption), QString::fromUtf8(c.customPath));
        if (c.started) {
            // The style and the failure message remain those of Explorer even when another program
            // takes its place.
            expectCommand("mnuExplorer", c.started, 3, kExplorerFailure);
            continue;
        }
        // An empty path gives a message without a start. expectCommand() cannot check that, since
        // its null line stands for complete silence.
        clearRecords();
        choose("mnuExplorer");
        EXPECT_TRUE(fp.starter->starts.empty());
        EXPECT_EQ(fp.dialogs->events, (std::vector<QString>{"beep", "box"}));
        ASSERT_EQ(fp.dialogs->boxes.size(), 1u);
        EXPECT_EQ(fp.dialogs->boxes[0].text, kExplorerFailure);
    }
}

// The folders are asked for at each command, as the system reports them then.
TEST_F(Accessories, FoldersAsTheSystemReportsThem) {
    struct Case {
        const char* what;
        // No value means that the system could not report the folder.
        std::optional<QString> windowsDir;
        std::optional<QString> systemDir;
        quint32 platform;
        const char* entry;
        const char* started;  // nullptr: no folder, so the command fails without a start
    };
    const Case cases[] = {
        {"a root stays as it is", "d:\\", kSystemReported, 1, "mnuNotepad", R"(D:\notepad.exe)"},
        {"another Windows folder", R"(C:\WinNT\)", R"(c:\winnt\system32)", 2, "mnuNotepad",
         R"(C:\WINNT\notepad.exe)"},
        {"another system folder", R"(C:\WinNT)", R"(c:\winnt\system32)", 2, "mnuDOS",
         R"(C:\WINNT\SYSTEM32\cmd.exe)"},
        {"no Windows folder", std::nullopt, kSystemReported, 1, "mnuNotepad", nullptr},
        {"no Windows folder, Mail", std::nullopt, kSystemReported, 1, "mnuMail", nullptr},
        {"no Windows folder, fixed line", std::nullopt, kSystemReported, 1, "mnuHyper",
         R"(c:\program files\accessories\HyperTerminal\hypertrm.exe)"},
        {"no system folder", kWindowsReported, std::nullopt, 2, "mnuCalculator", nullptr},
        {"no system folder, Windows 95", kWindowsReported, std::nullopt, 1, "mnuCalculator",
         R"(C:\WINDOWS\calc.exe)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Changed after load(), so a folder remembered from start-up would give the wrong line.
        fp.system->windowsDir = c.windowsDir;
        fp.system->systemDir = c.systemDir;
        fp.system->os = OsVersion{4, 0, 950, c.platform};
        // The table supplies the style and the message; its command lines assume the default
        // folders, so the expected line comes from the case instead.
        const Row* row = nullptr;
        for (const Row& r : kRows)
            if (qstrcmp(r.entry, c.entry) == 0) row = &r;
        // A misspelt entry name in a case would otherwise lead to a null pointer below.
        ASSERT_NE(row, nullptr);
        if (c.started) {
            expectCommand(c.entry, c.started, row->style, failureFor(row->messageName));
            continue;
        }
        clearRecords();
        choose(c.entry);
        // The starter is set to succeed here, so the message can only come from the missing
        // folder. No incomplete line may reach the starter first.
        EXPECT_TRUE(fp.starter->starts.empty());
        EXPECT_EQ(fp.dialogs->events, (std::vector<QString>{"beep", "box"}));
        ASSERT_EQ(fp.dialogs->boxes.size(), 1u);
        EXPECT_EQ(fp.dialogs->boxes[0].text, failureFor(row->messageName));
    }
}

// The repaint hook is optional: with none set, the command skips the repaint and still starts its
// program.
TEST_F(Accessories, StartWithoutAnActiveWindow) {
    panel->hooks().RefreshActiveWindow = nullptr;
    fp.system->os = OsVersion{4, 0, 1381, 2};
    choose("mnuCalculator");
    ASSERT_EQ(fp.starter->starts.size(), 1u);
    EXPECT_EQ(fp.starter->starts[0].commandLine, R"(C:\WINDOWS\SYSTEM32\calc.exe)");
}

}  // namespace
