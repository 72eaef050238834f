#pragma once
#include <QString>

// Window styles of a started program.
enum WindowStyle { vbHide = 0, vbNormalFocus = 1, vbMaximizedFocus = 3, vbMinimizedNoFocus = 6 };

class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    // Starts a Windows-form command line; false when nothing could be started.
    virtual bool start(const QString& commandLine, int windowStyle) = 0;
};
