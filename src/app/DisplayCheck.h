#pragma once
// Before the application is made: whether the X display that Qt's xcb platform would open can be
// opened. Qt itself aborts without one; we say so in one line and end with status 1.
#include <QString>
#include <optional>

// The platform Qt will take, from QT_QPA_PLATFORM and a "-platform" argument; empty for Qt's default.
QString ChosenPlatform(int argc, char** argv);
// The display that xcb would open, from a "-display" argument or DISPLAY.
QString ChosenDisplay(int argc, char** argv);
// Whether the check applies: the platform is xcb, or Qt's default (xcb) with no Wayland session.
bool WillUseXcb(int argc, char** argv);
// Nothing when the display opens; else the line to print, without a line end.
std::optional<QString> CannotOpenDisplay(const QString& display);
