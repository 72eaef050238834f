#pragma once
// Small services every window shares: the Windows and system folders, the version test, the
// Tahoma test, centring a window and opening the help pages.
#include <QString>
#include <optional>

class CommonDialog;
class QWidget;
class Screen;
class SystemInfo;

// The folder as the system reports it, always ending in "\"; empty when it cannot say.
QString GetWindowsDir(const SystemInfo& system);
QString GetSystemDir(const SystemInfo& system);

struct PlatformVersion {
    quint32 platformId;  // 1 Windows 95 family, 2 NT family, other values possible
    quint32 build;       // the low 16 bits of the build number
};
// nullopt when the version call fails: the caller skips its platform-dependent steps.
std::optional<PlatformVersion> PlatformId(const SystemInfo& system);

bool TahomaInstalled(const SystemInfo& system);

// Moves a window to the middle of the screen, keeping its size (twips).
void CentreOnScreen(QWidget* window, const Screen& screen);

// Opens the help at a context number, or at its contents.
void ShowHelpTopic(CommonDialog& dialog, std::optional<int> context);
