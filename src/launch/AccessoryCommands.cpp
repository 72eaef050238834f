/*
 * Turns a fixed table of menu entries into command lines and has the panel start them. LaunchMenu
 * ties the rows to their entries, and a click runs RunAccessoryCommand. That gets its line from
 * AccessoryCommandLine, where lineFor picks the text for the platform and putFolder fills in the
 * folders. The result has three outcomes: nullopt does nothing, an empty line is reported as a
 * failure, and other text is started. Folders are asked for at the click and not kept.
 */
#include "launch/AccessoryCommands.h"
#include "common/SystemHelpers.h"
#include "panel/frmClock.h"
#include "panel/frmMenu.h"
#include "platform/Platform.h"

namespace {

// The marks have to match the table's text to the letter, because contains and replace compare
// case by default.
const QString kWindowsFolder = QStringLiteral("<W>");
const QString kSystemFolder = QStringLiteral("<S>");
// Has to equal the entry of the table's last row, or RunAccessoryCommand would treat Explorer as
// an ordinary row.
const QString kExplorerEntry = QStringLiteral("mnuExplorer");
// Compared with the live caption, ampersand included, so a change to the menu's wording has to be
// made here too.
const QString kExplorerCaption = QStringLiteral("Windows &Explorer");

// clang-format off
const std::vector<AccessoryCommand> kCommands = {
    // entry             every platform
    {"mnuDefrag",        "<W>defrag.exe",   nullptr, nullptr, 1, "Disk Defragmenter"},
    {"mnuDCC",           "<W>directcc.exe", nullptr, nullptr, 1, "Direct Cable Connection"},
    {"mnuDriveSpace",    "<W>drvspace.exe", nullptr, nullptr, 1, "DriveSpace"},
    {"mnuFaxCover",      "<W>faxcover.exe", nullptr, nullptr, 1, "Fax Cover Editor"},
    {"mnuFaxViewer",     "<W>faxview.exe",  nullptr, nullptr, 1, "Fax Viewer"},
    {"mnuHearts",        "<W>mshearts.exe", nullptr, nullptr, 1, "Hearts"},
    {"mnuMail",          "<W>EXPLORER.EXE /root,<W>Internet Mail.{89292102-4755-11cf-9DC2-00AA006C2B84}",
                                            nullptr, nullptr, 1, "Internet Mail"},
    {"mnuNews",          "<W>EXPLORER.EXE /root,<W>Internet News.{89292103-4755-11cf-9DC2-00AA006C2B84}",
                                            nullptr, nullptr, 1, "Internet News"},
    {"mnuNetWatcher",    "<W>netwatch.exe", nullptr, nullptr, 1, "Net Watcher"},
    {"mnuNotepad",       "<W>notepad.exe",  nullptr, nullptr, 1, "Notepad"},
    {"mnuRegistry",      "<W>regedit.exe",  nullptr, nullptr, 3, "Registry Editor"},
    {"mnuResourceMon",   "<W>rsrcmtr.exe",  nullptr, nullptr, 1, "Resource Meter"},
    {"mnuScanDisk",      "<W>scandskw.exe", nullptr, nullptr, 1, "ScanDisk"},
    {"mnuSysMon",        "<W>sysmon.exe",   nullptr, nullptr, 1, "System Monitor"},
    {"mnuWinPop",        "<W>winpopup.exe", nullptr, nullptr, 1, "winpopup"},

    // entry                      Windows 95 (1)
    //                            Windows NT (2)
    {"mnuBackup",        nullptr, "c:\\program files\\accessories\\backup",
                                  "<S>ntbackup.exe", 1, "Microsoft Backup"},
    {"mnuCalculator",    nullptr, "<W>calc.exe",     "<S>calc.exe", 1, "Calculator"},
    {"mnuFreeCell",      nullptr, "<W>freecell.exe", "<S>freecell.exe", 1, "FreeCell"},
    {"mnuHyper",         nullptr, "c:\\program files\\accessories\\HyperTerminal\\hypertrm.exe",
                                  "c:\\program files\\windows nt\\hypertrm.exe", 1, "HyperTerminal"},
    {"mnuImaging",       nullptr, "<W>wangimg.exe",
                                  "c:\\program files\\windows nt\\accessories\\imagevue\\wangimg.exe", 1, "Imaging"},
    {"mnuMessaging",     nullptr, "c:\\Program Files\\Windows Messaging\\exchng32.exe",
                                  "c:\\program files\\windows nt\\windows messaging\\exchng32.exe", 1,
                                  "Microsoft Messaging / Exchange",
                                  "c:\\Program Files\\Microsoft Exchange\\exchng32.exe"},
    {"mnuMinesweeper",   nullptr, "<W>winmine.exe",  "<S>winmine.exe", 1, "Minesweeper"},
    {"mnuPaint",         nullptr, "<W>pbrush.exe",   "<S>mspaint.exe", 3, "Paint"},
    {"mnuDialer",        nullptr, "<W>dialer.exe",   "c:\\program files\\windows nt\\dialer.exe", 1, "Phone Dialer"},
    {"mnuSolitaire",     nullptr, "<W>sol.exe",      "<S>sol.exe", 1, "Solitaire"},
    {"mnuSoundRec",      nullptr, "<W>sndrec32.exe", "<S>sndrec32.exe", 1, "Sound Recorder"},
    {"mnuTelnet",        nullptr, "<W>telnet.exe",   "<S>telnet.exe", 1, "Telnet"},
    {"mnuWordPad",       nullptr, "<W>write.exe",
                                  "c:\\program files\\windows nt\\accessories\\wordpad.exe", 3, "WordPad"},
    {"mnuControlPanel",  nullptr, "<W>control.exe",  "<S>control.exe", 1, "Control Panel"},
    {"mnuDOS",           nullptr, "<W>command.com",  "<S>cmd.exe", 1, "DOS Prompt"},

    // The caption decides between Windows Explorer and the file manager chosen in Preferences.
    {"mnuExplorer",      "<W>explorer.exe", nullptr, nullptr, 3, nullptr},
};
// clang-format on

// The line for this platform; nullptr when the row starts nothing on it.
const char* lineFor(const AccessoryCommand& row, const std::optional<PlatformVersion>& version) {
    // Settled before the platform is looked at, which is why AccessoryCommandLine can pass nullopt
    // for such a row.
    if (row.always) return row.always;
    if (!version) return nullptr;
    switch (version->platformId) {
    // In the table, mnuMessaging alone fills windows95Build950. On platform 1, build 950 gives it
    // the Microsoft Exchange path and other builds the Windows Messaging one. A row without that
    // field takes windows95 on build 950 too.
    case 1: return row.windows95Build950 && version->build == 950 ? row.windows95Build950 : row.windows95;
    case 2: return row.windowsNT;
    default: return nullptr;
    }
}

// Replaces a folder's mark; false when the line needs the folder and the system could not say.
bool putFolder(QString& line, const QString& mark, const QString& folder) {
    // A line without the mark succeeds even when the folder is unknown, so the fixed c: paths do
    // not depend on it.
    if (!line.contains(mark)) return true;
    if (folder.isEmpty()) return false;
    // Changes all occurrences, which mnuMail and mnuNews need: their lines hold the mark twice.
    // Upper case applies to the folder, not to the rest of the line.
    line.replace(mark, folder.toUpper());
    return true;
}

}  // namespace

// LaunchMenu's handlers keep references to these rows. They stay valid because the vector is
// constant and lives until the program ends.
const std::vector<AccessoryCommand>& AccessoryCommands() {
    return kCommands;
}

std::optional<QString> AccessoryCommandLine(const AccessoryCommand& row, const SystemInfo& system) {
    const char* text = lineFor(row, row.always ? std::nullopt : PlatformId(system));
    if (!text) return std::nullopt;
    QString line = QString::fromLatin1(text);
    if (!putFolder(line, kWindowsFolder, GetWindowsDir(system)) ||
        !putFolder(line, kSystemFolder, GetSystemDir(system)))
        return QString();
    return line;
}

QString AccessoryFailureMessage(const AccessoryCommand& row) {
    // Tested first because the Explorer row has no name to put into the text below.
    if (!row.messageName) return kPreferencesLaunchFailure;
    return QStringLiteral(
               "An error has occurred while trying to launch this applet! Please make sure that you "
               "have installed this component (%1) and try again.")
        .arg(QLatin1String(row.messageName));
}

void RunAccessoryCommand(frmClock& panel, const AccessoryCommand& row) {
    panel.RefreshActiveWindow();
    std::optional<QString> line;
    // A caption other than the standard one selects the custom path from the panel's state, and
    // neither the table's line nor the folders are consulted.
    if (QLatin1String(row.entry) == kExplorerEntry &&
        panel.menu().Caption(kExplorerEntry) != kExplorerCaption)
        line = panel.state().ExplorerCustomPath;
    else
        line = AccessoryCommandLine(row, *panel.platform().system);
    if (!line) return;
    // No folder, or no replacement named: there is no program to start.
    if (line->isEmpty()) {
        panel.ReportFailedStart(AccessoryFailureMessage(row));
        return;
    }
    // The failure text is built beforehand but shown only if the start fails.
    panel.StartOrReport(*line, row.style, AccessoryFailureMessage(row));
}
