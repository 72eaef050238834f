/*
 * Works out from the arguments and the environment which platform and display Qt would take, then
 * tries a display with a bare xcb connection that is closed again at once. An argument wins over
 * its environment variable, and an empty value counts as not given. No application object is
 * needed and no state is kept between calls.
 */
#include "app/DisplayCheck.h"
#include <cstring>
#include <xcb/xcb.h>

namespace {
// Qt takes "-platform x" and "-platform=x" (and the same with two dashes).
QString argumentValue(int argc, char** argv, const char* name) {
    QString found;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (a[0] != '-') continue;
        // "--platform=xcb" becomes "platform=xcb"; with n = 8, a[8] is '=' and the value starts at
        // a + 9.
        a += (a[1] == '-') ? 2 : 1;
        const size_t n = std::strlen(name);
        if (std::strncmp(a, name, n) != 0) continue;
        // A longer option with the same beginning, such as "-platformtheme", fits neither branch.
        // A later match replaces an earlier one.
        if (a[n] == '=')
            found = QString::fromLocal8Bit(a + n + 1);
        else if (a[n] == '\0' && i + 1 < argc)
            found = QString::fromLocal8Bit(argv[++i]);
    }
    return found;
}
}  // namespace

QString ChosenPlatform(int argc, char** argv) {
    const QString fromArgs = argumentValue(argc, argv, "platform");
    return fromArgs.isEmpty() ? qEnvironmentVariable("QT_QPA_PLATFORM") : fromArgs;
}

QString ChosenDisplay(int argc, char** argv) {
    const QString fromArgs = argumentValue(argc, argv, "display");
    return fromArgs.isEmpty() ? qEnvironmentVariable("DISPLAY") : fromArgs;
}

bool WillUseXcb(int argc, char** argv) {
    const QString platform = ChosenPlatform(argc, argv);
    if (platform.isEmpty()) return qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    // "xcb", "xcb:options"; a list with a fallback ("xcb;wayland") would not abort.
    return !platform.contains(u';') && platform.section(u':', 0, 0) == QLatin1String("xcb");
}

std::optional<QString> CannotOpenDisplay(const QString& display) {
    const QByteArray name = display.toLocal8Bit();
    xcb_connection_t* c = xcb_connect(name.isEmpty() ? nullptr : name.constData(), nullptr);
    // xcb_connect returns an object even on failure, so the error is read first and the
    // disconnect, which frees it, runs either way.
    const int error = xcb_connection_has_error(c);
    xcb_disconnect(c);
    if (!error) return std::nullopt;
    const QString shown = display.isEmpty() ? QStringLiteral("(DISPLAY is not set)")
                                            : QStringLiteral("\"%1\"").arg(display);
    return QStringLiteral("vantaSTRIP42: cannot open the X display %1: set DISPLAY")
        .arg(shown);
}
