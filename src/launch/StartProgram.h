#pragma once
// The steps every menu command that starts a program shares.
#include <QString>

class frmClock;

// Repaints the program's active window, when it has one, before a program is started.
void RefreshActiveWindow(frmClock& panel);

// The system beep, then the failure message (OK, exclamation) titled "vantaSTRIP42".
void ReportFailedStart(frmClock& panel, const QString& message);

// Starts the command line with the window style; on failure reports it. Nothing is retried.
bool StartOrReport(frmClock& panel, const QString& commandLine, int windowStyle, const QString& failure);
