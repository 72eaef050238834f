// The program: the real platform, the panel, the event loop, and the session's end.
#include "app/Program.h"
#include "controls/DesignFonts.h"
#include "panel/frmClock.h"
#include "platform/Platform.h"
#include <QApplication>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int signalPipe[2] = {-1, -1};

void onSignal(int) {
    const char c = 1;
    [[maybe_unused]] const auto n = ::write(signalPipe[1], &c, 1);
}

// Wayland lets no window place itself or stay on top: ask for X11 where XWayland is there.
void preferX11() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}
}  // namespace

int main(int argc, char** argv) {
    preferX11();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vantaSTRIP42"));
    QApplication::setQuitOnLastWindowClosed(false);
    InstallDesignFaces();

    std::unique_ptr<Platform> platform = MakeLinuxPlatform(SettingsFile::defaultPath());
    Program program(*platform);

    // SIGTERM and SIGHUP close the panel as the window system would, so nothing is lost.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) == 0) {
        auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
        QObject::connect(notifier, &QSocketNotifier::activated, &app, [&program] {
            char c;
            [[maybe_unused]] const auto n = ::read(signalPipe[0], &c, 1);
            program.clock().close();
        });
        struct sigaction sa = {};
        sa.sa_handler = onSignal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        sigaction(SIGTERM, &sa, nullptr);
        sigaction(SIGHUP, &sa, nullptr);
    }
    // The desktop session's end.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app, [&program](QSessionManager&) {
        program.clock().close();
    });

    program.Start();
    return app.exec();
}
