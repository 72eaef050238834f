#pragma once
#include "platform/ProgramStarter.h"
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class Paths;
class SystemInfo;
struct Counterpart;

// How a start reaches the system. Tests put recorders here, so nothing is started.
struct ProcessLauncher {
    // The absolute path of a program on PATH as it is at this moment; empty when none.
    std::function<QString(const QString& name)> findOnPath;
    // Starts the program with exactly these arguments, not waiting for it; false when it could not.
    std::function<bool(const QString& program, const QStringList& arguments, const QString& workingFolder)>
        startDetached;

    static ProcessLauncher system();
};

// Starts Windows command lines on this desktop. A program of the Windows or system folder, or a
// bare name, that the counterpart table knows is started as its counterpart; any other program
// must be an existing executable file, found through Paths (or, as a bare name, on PATH). Never
// through a shell. Arguments that are absolute Windows-form paths of existing files or folders
// are handed on as native paths; all others are passed unchanged.
// The window style is not passed on: a detached start has no say in how the desktop shows the
// new window, so the program opens as the desktop places it, whatever the style.
class LinuxProgramStarter : public ProgramStarter {
  public:
    LinuxProgramStarter(const Paths& paths, const SystemInfo& system,
                        ProcessLauncher launcher = ProcessLauncher::system());
    bool start(const QString& commandLine, int windowStyle) override;

  private:
    struct Program {
        const Counterpart* counterpart = nullptr;
        QString native; // the file, when there is no counterpart
    };
    std::optional<Program> resolve(const QString& program) const;
    bool inWindowsFolders(const QString& folder, int folders) const;
    bool startCounterpart(const Counterpart& row, const QString& argumentText,
                          const QStringList& arguments) const;
    std::optional<QString> explorerFolder(const QString& argumentText) const;
    QString nativeIfExisting(const QString& argument) const;

    const Paths& paths_;
    const SystemInfo& system_;
    ProcessLauncher launcher_;
};

std::unique_ptr<ProgramStarter> MakeLinuxProgramStarter(const Paths& paths, const SystemInfo& system);
