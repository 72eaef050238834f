/*
 * Maps old Windows programs to programs of a Linux desktop that can stand in for them. Each row of
 * the table joins a Windows file name, the folders it belongs in, a list of candidates and the way
 * its arguments are treated. FindCounterpart searches the rows by file name, and Counterparts
 * gives out the whole table. The candidate lists must stay above the table, since objects in one
 * file are initialised in the order they are defined.
 */
#include "platform/Counterparts.h"

namespace {

// For programs that count as present in either of the two folders; the values are combined as bit
// flags.
constexpr int Both = InWindowsFolder | InSystemFolder;
using Args = CounterpartArguments;

// This desktop's stand-ins, by kind, in the order they are tried.
const QStringList kFileManager = {"xdg-open"};
const QStringList kSettings = {"gnome-control-center", "systemsettings",    "xfce4-settings-manager",
                               "mate-control-center",  "cinnamon-settings", "lxqt-config"};
// Shared by command.com, cmd.exe, telnet.exe and hypertrm.exe, so a change of order affects all
// four. The first name is the Debian alias for the system's chosen terminal, which therefore goes
// before any particular one.
const QStringList kTerminals = {"x-terminal-emulator", "gnome-terminal", "konsole",   "xfce4-terminal",
                                "mate-terminal",       "lxterminal",     "qterminal", "xterm"};
const QStringList kEditors = {"gedit", "gnome-text-editor", "kate",   "kwrite", "mousepad", "xed",
                              "pluma", "featherpad",        "leafpad"};
const QStringList kCalculators = {"gnome-calculator", "kcalc",         "galculator",
                                  "mate-calc",        "qalculate-gtk", "xcalc"};
// Serves both pbrush.exe and mspaint.exe; the simpler drawing programs are tried before gimp.
const QStringList kPaint = {"kolourpaint", "pinta", "drawing", "mtpaint", "gimp"};
const QStringList kWriters = {"lowriter", "abiword", "calligrawords"};
const QStringList kPatience = {"sol", "kpat"}; // each holds FreeCell and Klondike among its games
const QStringList kHearts = {"gnome-hearts"};
const QStringList kMines = {"gnome-mines", "kmines"};
const QStringList kMonitors = {"gnome-system-monitor", "plasma-systemmonitor", "ksysguard",
                               "xfce4-taskmanager",    "mate-system-monitor",  "lxtask"};
const QStringList kRecorders = {"gnome-sound-recorder", "audacity"};
const QStringList kMail = {"thunderbird", "evolution", "kmail", "claws-mail", "sylpheed", "geary"};
const QStringList kDiskTools = {"gnome-disks", "partitionmanager"};
const QStringList kBackupTools = {"deja-dup", "kbackup", "backintime-qt"};

// clang-format off
const std::vector<Counterpart> kCounterparts = {
    // Windows program  where            this desktop   arguments
    {"explorer.exe",    InWindowsFolder, kFileManager,  Args::ExplorerFolder},
    {"control.exe",     Both,            kSettings,     Args::None},
    {"command.com",     Both,            kTerminals,    Args::None},
    {"cmd.exe",         InSystemFolder,  kTerminals,    Args::None},
    {"notepad.exe",     Both,            kEditors,      Args::ExistingFiles},
    {"calc.exe",        Both,            kCalculators,  Args::None},
    {"pbrush.exe",      InWindowsFolder, kPaint,        Args::ExistingFiles},
    {"mspaint.exe",     InSystemFolder,  kPaint,        Args::ExistingFiles},
    {"write.exe",       InWindowsFolder, kWriters,      Args::ExistingFiles},
    {"wordpad.exe",     InProgramFiles,  kWriters,      Args::ExistingFiles},
    {"sol.exe",         Both,            kPatience,     Args::None},
    {"freecell.exe",    Both,            kPatience,     Args::None},
    {"mshearts.exe",    InWindowsFolder, kHearts,       Args::None},
    {"winmine.exe",     Both,            kMines,        Args::None},
    {"telnet.exe",      Both,            kTerminals,    Args::None},
    {"hypertrm.exe",    InProgramFiles,  kTerminals,    Args::None},
    {"sysmon.exe",      InWindowsFolder, kMonitors,     Args::None},
    {"rsrcmtr.exe",     InWindowsFolder, kMonitors,     Args::None},
    {"sndrec32.exe",    Both,            kRecorders,    Args::None},
    {"exchng32.exe",    InProgramFiles,  kMail,         Args::None},
    {"scandskw.exe",    InWindowsFolder, kDiskTools,    Args::None},
    {"ntbackup.exe",    InSystemFolder,  kBackupTools,  Args::None},
    {"backup.exe",      InProgramFiles,  kBackupTools,  Args::None},
};
// clang-format on

// "notepad.exe" answers to "notepad" as well, as Windows completes a bare program name.
QString withoutProgramExtension(const QString& name) {
    for (const auto& ext : {QStringLiteral(".exe"), QStringLiteral(".com")})
        if (name.endsWith(ext, Qt::CaseInsensitive))
            return name.chopped(ext.size());
    return name;
}

} // namespace

const std::vector<Counterpart>& Counterparts() {
    return kCounterparts;
}

// Expects a bare file name: one with a folder in front matches no row, and the row's folders are
// not checked here. The pointer leads into the constant table, so the caller must not delete it.
// Null means that no row fits.
const Counterpart* FindCounterpart(const QString& fileName) {
    for (const Counterpart& row : kCounterparts) {
        // The extension is taken off the row's name and not off the name asked for, so "NOTEPAD"
        // finds notepad.exe but "notepad.com" does not.
        if (fileName.compare(row.windowsName, Qt::CaseInsensitive) == 0 ||
            fileName.compare(withoutProgramExtension(row.windowsName), Qt::CaseInsensitive) == 0)
            return &row;
    }
    return nullptr;
}
