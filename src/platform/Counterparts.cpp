#include "platform/Counterparts.h"

namespace {

constexpr int Both = InWindowsFolder | InSystemFolder;
using Args = CounterpartArguments;

// This desktop's stand-ins, by kind, in the order they are tried.
const QStringList kFileManager = {"xdg-open"};
const QStringList kSettings = {"gnome-control-center", "systemsettings",    "xfce4-settings-manager",
                               "mate-control-center",  "cinnamon-settings", "lxqt-config"};
const QStringList kTerminals = {"x-terminal-emulator", "gnome-terminal", "konsole",   "xfce4-terminal",
                                "mate-terminal",       "lxterminal",     "qterminal", "xterm"};
const QStringList kEditors = {"gedit", "gnome-text-editor", "kate",   "kwrite", "mousepad", "xed",
                              "pluma", "featherpad",        "leafpad"};
const QStringList kCalculators = {"gnome-calculator", "kcalc",         "galculator",
                                  "mate-calc",        "qalculate-gtk", "xcalc"};

// clang-format off
const std::vector<Counterpart> kCounterparts = {
    // Windows program  where            this desktop   arguments
    {"explorer.exe",    InWindowsFolder, kFileManager,  Args::ExplorerFolder},
    {"control.exe",     Both,            kSettings,     Args::None},
    {"command.com",     Both,            kTerminals,    Args::None},
    {"cmd.exe",         InSystemFolder,  kTerminals,    Args::None},
    {"notepad.exe",     Both,            kEditors,      Args::ExistingFiles},
    {"calc.exe",        Both,            kCalculators,  Args::None},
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

const Counterpart* FindCounterpart(const QString& fileName) {
    for (const Counterpart& row : kCounterparts) {
        if (fileName.compare(row.windowsName, Qt::CaseInsensitive) == 0 ||
            fileName.compare(withoutProgramExtension(row.windowsName), Qt::CaseInsensitive) == 0)
            return &row;
    }
    return nullptr;
}
