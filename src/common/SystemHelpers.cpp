/*
 * Helpers that keep no state and ask the platform objects passed in for what they need. Both
 * folder functions share one normaliser, so a caller can append a file name directly. A failed
 * query comes back as an empty string or nullopt, which callers test before going on.
 */
#include "common/SystemHelpers.h"
#include "common/CommonDialog.h"
#include "controls/Twips.h"
#include "platform/Screen.h"
#include "platform/SystemInfo.h"
#include <QWidget>

namespace {
QString withBackslash(const std::optional<QString>& folder) {
    if (!folder || folder->isEmpty()) return QString();
    QString f = folder->left(144);
    if (!f.endsWith(QLatin1Char('\\'))) f += QLatin1Char('\\');
    return f;
}
}  // namespace

QString GetWindowsDir(const SystemInfo& system) { return withBackslash(system.windowsDirectory()); }
QString GetSystemDir(const SystemInfo& system) { return withBackslash(system.systemDirectory()); }

std::optional<PlatformVersion> PlatformId(const SystemInfo& system) {
    const std::optional<OsVersion> v = system.version();
    if (!v) return std::nullopt;
    // The Windows 95 family packs the version into the high word of the build number: 0x040A0457
    // gives 0x0457, build 1111.
    return PlatformVersion{v->platformId, v->buildNumber & 0xFFFFu};
}

bool TahomaInstalled(const SystemInfo& system) {
    const QString folder = GetWindowsDir(system).toUpper();
    if (folder.isEmpty()) return false;
    return system.findFirstFile(folder + QStringLiteral("\\fonts\\tahoma.ttf")) == QLatin1String("tahoma.ttf");
}

void CentreOnScreen(QWidget* window, const Screen& screen) {
    TwipsGeometry& g = Twips(window);
    const QRect s = screen.geometry();
    // Adding the screen's own origin keeps the result right on a screen that does not start at 0.
    g.Move(PixelsToTwips(s.x()) + (PixelsToTwips(s.width()) - g.Width()) / 2,
           PixelsToTwips(s.y()) + (PixelsToTwips(s.height()) - g.Height()) / 2);
}

void ShowHelpTopic(CommonDialog& dialog, std::optional<int> context) {
    dialog.setHelpFile(QStringLiteral("vantaSTRIP42.hlp"));
    if (context) {
        dialog.setHelpCommand(1);
        dialog.setHelpContext(*context);
    } else {
        dialog.setHelpCommand(3);
    }
    dialog.ShowHelp();
}
