// The program: the real platform, the panel, the event loop, and the end.
#include "app/DisplayCheck.h"
#include "app/EndDeadline.h"
#include "app/EndNotice.h"
#include "app/Program.h"
#include "app/SingleInstance.h"
#include "controls/DesignFonts.h"
#include "platform/Platform.h"
#include <QApplication>
#include <QFile>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// The end's own deadline: every end nobody waits for is over within 2 seconds of its signal.
constexpr std::chrono::milliseconds kEndDeadline{1800};
constexpr int kAlreadyRunning = 2;

int signalPipe[2] = {-1, -1};

void onSignal(int) {
    const int saved = errno;
    const char c = 1;
    [[maybe_unused]] const auto n = ::write(signalPipe[1], &c, 1);
    EndDeadline::Arm();
    errno = saved;
}

// First of all, so that a signal at any moment of the start is kept until the loop can honour it.
void catchEndSignals() {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) == 0)
        ::fcntl(signalPipe[1], F_SETFL, O_NONBLOCK);
    struct sigaction sa = {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);
    // A file size limit makes a write fail (and the old file stay), instead of killing us.
    std::signal(SIGXFSZ, SIG_IGN);
}

// Wayland lets no window place itself or stay on top: ask for X11 where XWayland is there.
void preferX11() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

// The windows are small: their pixels cost less sent through the X connection than put in shared
// memory, whose every reuse waits for the server's answer (a round trip and two wake-ups a tick).
void sendPixelsThroughTheConnection() {
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
}

void say(const QString& line) { std::fprintf(stderr, "%s\n", qPrintable(line)); }
}  // namespace

int main(int argc, char** argv) {
    catchEndSignals();
    const QString endNotice = EndNotice::DefaultPath();
    EndDeadline::Start(kEndDeadline, QFile::encodeName(endNotice).toStdString());

    // One program per settings file: a second start brings the first forward and ends.
    const QString settingsPath = SettingsFile::defaultPath();
    SingleInstance instance(settingsPath);
    const SingleInstance::Outcome guard = instance.acquire();
    switch (guard) {
    case SingleInstance::First:
        break;
    case SingleInstance::Running: {
        QString why;
        if (instance.askToComeForward(1500, &why))
            say(QStringLiteral("vantaSTRIP42: already running for this user (settings file %1); "
                               "the running one was brought forward.")
                    .arg(settingsPath));
        else
            say(QStringLiteral("vantaSTRIP42: already running for this user (settings file %1); "
                               "it could not be asked to come forward: %2.")
                    .arg(settingsPath, why));
        return kAlreadyRunning;
    }
    case SingleInstance::NoLock:
        say(QStringLiteral("vantaSTRIP42: %1; a second start will not be noticed.").arg(instance.error()));
        break;
    }

    preferX11();
    sendPixelsThroughTheConnection();
    if (WillUseXcb(argc, argv))
        if (const auto line = CannotOpenDisplay(ChosenDisplay(argc, argv))) {
            say(*line);
            return 1;
        }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vantaSTRIP42"));
    QApplication::setQuitOnLastWindowClosed(false);
    InstallDesignFaces();

    std::unique_ptr<Platform> platform = MakeLinuxPlatform(settingsPath);
    Program program(*platform, endNotice);

    // SIGTERM and SIGHUP end the program as the session's end does: nothing waits for a person.
    if (signalPipe[0] >= 0) {
        auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
        QObject::connect(notifier, &QSocketNotifier::activated, &app, [&program] {
            char c;
            [[maybe_unused]] const auto n = ::read(signalPipe[0], &c, 1);
            program.EndUnattended();
        });
    }
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app,
                     [&program](QSessionManager&) { program.EndUnattended(); });
    if (guard == SingleInstance::First)
        if (!instance.listen([&program] { program.BringForward(); }))
            say(QStringLiteral("vantaSTRIP42: %1; a second start cannot bring this one forward.")
                    .arg(instance.error()));

    // The start-up runs inside the loop, so that its boxes' own loops honour a signal too.
    QTimer::singleShot(0, &app, [&program] { program.Start(); });
    return app.exec();
}
