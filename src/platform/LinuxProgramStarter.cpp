/*
 * Takes a Windows command line apart, decides what its program stands for here and starts that
 * detached. start() parses the line and calls resolve(), which yields either a row of the
 * counterpart table or a native executable. A row goes to startCounterpart(), which converts the
 * arguments as the row demands and tries its programs in turn; a native file is started directly.
 * The lookup on PATH and the start itself go through launcher_.
 */
#include "platform/LinuxProgramStarter.h"
#include "platform/CommandLine.h"
#include "platform/Counterparts.h"
#include "platform/Paths.h"
#include "platform/SystemInfo.h"
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// "C:\..." or "c:/...": a path the system wrote, to be translated for this desktop.
bool isAbsoluteWindowsPath(const QString& s) {
    // isLetter() also accepts letters beyond ASCII, which are no drive letters, hence the limit of
    // 128.
    return s.size() >= 3 && s[0].unicode() < 128 && s[0].isLetter() && s[1] == u':' &&
           (s[2] == u'\\' || s[2] == u'/');
}

// A folder as Windows compares it: one backslash between names, ending in one, upper case.
QString folderKey(QString folder) {
    folder.replace(u'/', u'\\');
    static const QRegularExpression runs(QStringLiteral("\\\\{2,}"));
    folder.replace(runs, QStringLiteral("\\"));
    // The closing backslash lets a prefix test stop at a whole folder name.
    if (!folder.endsWith(u'\\'))
        folder += u'\\';
    return folder.toUpper();
}

// Gives -1 when there is no separator, which callers take as a bare name.
qsizetype lastSeparator(const QString& path) {
    return std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
}

bool isExecutableFile(const QString& native) {
    if (native.isEmpty())
        return false;
    const QFileInfo fi(native);
    return fi.isFile() && fi.isExecutable();
}

// Explorer's switches that say how to show the folder, not which one.
const QStringList kExplorerSwitches = {QStringLiteral("/e"), QStringLiteral("/n"), QStringLiteral("/root"),
                                       QStringLiteral("/separate")};

} // namespace

ProcessLauncher ProcessLauncher::system() {
    return {
        [](const QString& name) { return QStandardPaths::findExecutable(name); },
        [](const QString& program, const QStringList& arguments, const QString& folder) {
            return QProcess::startDetached(program, arguments, folder);
        },
    };
}

// Both references are kept, so paths and system must outlive the starter.
LinuxProgramStarter::LinuxProgramStarter(const Paths& paths, const SystemInfo& system,
                                         ProcessLauncher launcher)
    : paths_(paths), system_(system), launcher_(std::move(launcher)) {}

bool LinuxProgramStarter::start(const QString& commandLine, int windowStyle) {
    Q_UNUSED(windowStyle); // see the class comment
    // The parser gets resolve() as its test for a program, so it accepts exactly what can be found
    // again below.
    const auto parsed = ParseCommandLine(
        commandLine, [this](const QString& program) { return resolve(program).has_value(); });
    if (!parsed)
        return false;
    const auto program = resolve(parsed->program);
    if (!program)
        return false;
    if (program->counterpart)
        return startCounterpart(*program->counterpart, parsed->argumentText, parsed->arguments);

    QStringList arguments;
    for (const QString& a : parsed->arguments) {
        const QString native = nativeIfExisting(a);
        arguments << (native.isEmpty() ? a : native);
    }
    // The program runs in its own folder, whereas a counterpart runs in the home folder.
    return launcher_.startDetached(program->native, arguments, QFileInfo(program->native).absolutePath());
}

std::optional<LinuxProgramStarter::Program> LinuxProgramStarter::resolve(const QString& program) const {
    // For "C:\Tools\" nothing follows the separator, so the name is empty and the start fails.
    const qsizetype cut = lastSeparator(program);
    const QString name = program.mid(cut + 1);
    if (name.isEmpty())
        return std::nullopt;
    const Counterpart* row = FindCounterpart(name);
    if (cut < 0) {
        // For a bare name the table comes before PATH, and the row's folder flags are not looked
        // at.
        if (row)
            return Program{row, {}};
        // A bare name is looked for on PATH, as Windows looks in its search path.
        if (name.contains(u':'))
            return std::nullopt;
        const QString found = launcher_.findOnPath(name);
        if (isExecutableFile(found))
            return Program{nullptr, found};
        return std::nullopt;
    }
    // A known name in some other folder is not replaced; it falls through and must exist as a
    // file.
    if (row && inWindowsFolders(program.left(cut + 1), row->folders))
        return Program{row, {}};

    QStringList tries{program};
    // "C:\Tools\edit" is tried as written and then as "edit.exe"; a name with a dot is tried only
    // as written.
    if (!name.contains(u'.'))
        tries << program + QStringLiteral(".exe");
    for (const QString& t : tries) {
        const QString native = paths_.toNative(t);
        if (isExecutableFile(native))
            return Program{nullptr, QFileInfo(native).absoluteFilePath()};
    }
    return std::nullopt;
}

bool LinuxProgramStarter::inWindowsFolders(const QString& folder, int folders) const {
    // Both sides go through folderKey(), so "c:/windows//" and "C:\WINDOWS" compare as equal.
    const QString key = folderKey(folder);
    const auto matches = [&](const std::optional<QString>& dir) { return dir && folderKey(*dir) == key; };
    static const QString programFiles = folderKey(QStringLiteral("C:\\Program Files\\"));
    // A prefix is enough here, so deeper folders match too. "C:\Program Files (x86)\" does not,
    // because the key has a backslash right after "FILES".
    return ((folders & InWindowsFolder) && matches(system_.windowsDirectory())) ||
           ((folders & InSystemFolder) && matches(system_.systemDirectory())) ||
           ((folders & InProgramFiles) && key.startsWith(programFiles));
}

bool LinuxProgramStarter::startCounterpart(const Counterpart& row, const QString& argumentText,
                                           const QStringList& arguments) const {
    QStringList handedOn;
    switch (row.arguments) {
    case CounterpartArguments::None:
        break;
    case CounterpartArguments::ExistingFiles:
        for (const QString& a : arguments) {
            const QString native = nativeIfExisting(a);
            if (!native.isEmpty())
                handedOn << native;
        }
        break;
    case CounterpartArguments::ExplorerFolder: {
        const auto folder = explorerFolder(argumentText);
        // A folder that cannot be found fails the whole start before any program is tried.
        if (!folder)
            return false;
        handedOn << *folder;
        break;
    }
    }
    for (const QString& candidate : row.programs) {
        const QString found = launcher_.findOnPath(candidate);
        // A candidate that is found but does not start gives way to the next one.
        if (isExecutableFile(found) && launcher_.startDetached(found, handedOn, QDir::homePath()))
            return true;
    }
    return false;
}

// The native folder that explorer's argument text names; the home folder when it names none;
// nullopt when what it names is not an existing folder.
std::optional<QString> LinuxProgramStarter::explorerFolder(const QString& argumentText) const {
    QString rest = argumentText.trimmed();
    // Takes one leading switch per pass until a pass finds none: "/n,/e,C:\Tools" becomes
    // "/e,C:\Tools" and then "C:\Tools". A switch must end the text or be followed by a comma, so
    // the native folder "/etc" is not read as "/e". For a lone "/e" the mid() starts past the end
    // and leaves an empty text.
    for (bool took = true; took;) {
        took = false;
        for (const QString& sw : kExplorerSwitches) {
            if (rest.startsWith(sw, Qt::CaseInsensitive) &&
                (rest.size() == sw.size() || rest[sw.size()] == u',')) {
                rest = rest.mid(sw.size() + 1).trimmed();
                took = true;
                break;
            }
        }
    }
    // The size test keeps a single quote mark from counting as both the opening and the closing
    // one.
    if (rest.size() >= 2 && rest.front() == u'"' && rest.back() == u'"')
        rest = rest.mid(1, rest.size() - 2);
    if (rest.isEmpty())
        return QDir::homePath();
    QString native;
    if (isAbsoluteWindowsPath(rest))
        native = paths_.toNative(rest);
    else if (QDir::isAbsolutePath(rest))
        native = rest;
    // A relative name matches neither form above, so native is still empty and the name is
    // refused.
    if (native.isEmpty() || !QFileInfo(native).isDir())
        return std::nullopt;
    return QFileInfo(native).absoluteFilePath();
}

// An argument written as an absolute Windows path of an existing file or folder, as a native
// path; empty for anything else. Native absolute paths that exist count as well.
QString LinuxProgramStarter::nativeIfExisting(const QString& argument) const {
    QString native;
    if (isAbsoluteWindowsPath(argument))
        native = paths_.toNative(argument);
    else if (argument.startsWith(u'/'))
        native = argument;
    // A switch such as "/p" also begins with a slash; it is taken for a path only if something of
    // that name exists.
    if (native.isEmpty() || !QFileInfo::exists(native))
        return {};
    return native;
}

std::unique_ptr<ProgramStarter> MakeLinuxProgramStarter(const Paths& paths, const SystemInfo& system) {
    return std::make_unique<LinuxProgramStarter>(paths, system);
}
