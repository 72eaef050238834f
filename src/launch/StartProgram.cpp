/*
 * Starts programs and reports failures through the services the panel holds; StartOrReport returns
 * false once the failure has been reported.
 */
#include "launch/StartProgram.h"
#include "panel/frmClock.h"
#include "platform/Platform.h"

void RefreshActiveWindow(frmClock& panel) {
    // The hook is optional: an empty one means no repaint.
    if (panel.hooks().RefreshActiveWindow) panel.hooks().RefreshActiveWindow();
}

void ReportFailedStart(frmClock& panel, const QString& message) {
    panel.platform().dialogs->beep();
    panel.platform().dialogs->messageBox(message, vbExclamation, kAppName);
}

bool StartOrReport(frmClock& panel, const QString& commandLine, int windowStyle, const QString& failure) {
    if (panel.platform().starter->start(commandLine, windowStyle)) return true;
    ReportFailedStart(panel, failure);
    return false;
}
