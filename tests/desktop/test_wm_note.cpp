// The note's place under a real window manager: shown at start-up or from "&View quicknote", it
// keeps the place and size of the store, on the screen and in what HIDE and the exit write, also
// when the window manager's frame reaches the place after Qt has looked.
#include "DesktopX11.h"
#include "PanelFixture.h"
#include "app/Program.h"
#include "controls/SSControls.h"
#include "platform/SettingsFile.h"
#include "quicknote/QuickNote.h"
#include "quicknote/frmQuickNote.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace desktop;

namespace {

// Shows the note on a real window manager and compares its place as the X server, Qt and the store
// have it. NoteOnTheDesktop runs the program inside the test, so a misleading early position can
// be sent right after each show; HIDE is then clicked and the stored values read back. NoteProgram
// runs the built program as its own process, twice on one settings file, so the second start
// depends on what the first wrote. The values must be stored before the program starts.
class NoteOnTheDesktop : public PanelFixture {
protected:
    void start() {
        program = std::make_unique<Program>(fp.platform);
        program->Start();
    }
    frmQuickNote& note() { return program->quickNote().window(); }
    // Waits until the window manager shows the note at `at`, and Qt has had the news.
    void expectShownAt(QPoint at) {
        const xcb_window_t w = Id(note().windowHandle());
        EXPECT_TRUE(QTest::qWaitFor([&] { return Viewable(w) && ScreenRect(w).topLeft() == at; }, 5000))
            << "on the screen at " << ScreenRect(w).x() << "," << ScreenRect(w).y();
        // Looked at again after the wait: a late move could carry the window off after it had been
        // right for a moment, and Qt's own position must agree with the server's.
        Settle();
        EXPECT_EQ(ScreenRect(w).topLeft(), at);
        EXPECT_EQ(note().pos(), at);
    }
    // HIDE, pressed with the mouse where the window really is.
    void pressHide() {
        const xcb_window_t w = Id(note().windowHandle());
        const QPoint inWindow = note().SSPanel12->mapTo(&note(), note().SSPanel12->rect().center());
        MoveTo(ScreenRect(w).topLeft() + inWindow);
        Click(1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !Viewable(w); }, 5000)) << "HIDE did not hide the note";
    }
    // The store counts in twips, 15 to the pixel: 3000 / 15 = 200 down, 4500 / 15 = 300 across,
    // 3150 / 15 = 210 high and 4650 / 15 = 310 wide, the pixels expected on the screen.
    void expectStoredPlace() {
        EXPECT_EQ(read("QuickNote", "Top"), "3000");
        EXPECT_EQ(read("QuickNote", "Left"), "4500");
        EXPECT_EQ(read("QuickNote", "Height"), "3150");
        EXPECT_EQ(read("QuickNote", "Width"), "4650");
    }

    std::unique_ptr<Program> program;
};

}  // namespace

TEST_F(NoteOnTheDesktop, KeepsItsPlaceWhenTheWindowManagerPlacesItsFrameLate) {
    stored("QuickNote", "Show", "Yes");
    stored("QuickNote", "Top", "3000");
    stored("QuickNote", "Left", "4500");
    stored("QuickNote", "Height", "3150");
    stored("QuickNote", "Width", "4650");
    start();  // the start-up's own show
    ASSERT_TRUE(note().isVisible());
    // Sent before anything waits for the window, so the program is told 0,0 while the place it
    // should keep is 300,200.
    SendEarlyPlace(Id(note().windowHandle()), QPoint(0, 0), note().size());
    expectShownAt(QPoint(300, 200));
    EXPECT_EQ(ScreenRect(Id(note().windowHandle())).size(), QSize(310, 210));
    pressHide();
    expectStoredPlace();

    // The second round goes through the menu and starts from what HIDE has just written.
    program->clock().menu().entry(QStringLiteral("mnuViewQuickNote"))->trigger();
    SendEarlyPlace(Id(note().windowHandle()), QPoint(0, 0), note().size());
    expectShownAt(QPoint(300, 200));
    pressHide();
    expectStoredPlace();
}

// The real program, started twice on one settings file with the note shown at start-up.
TEST(NoteProgram, KeepsItsPlaceAcrossARestart) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString config = home.filePath("config"), data = home.filePath("data/vantaSTRIP42");
    ASSERT_TRUE(QDir().mkpath(config + "/vantaSTRIP42") && QDir().mkpath(data));
    QFile::setPermissions(data, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString ini = config + "/vantaSTRIP42/vantaSTRIP42.ini";
    {
        SettingsFile settings(ini);
        for (const auto& [key, value] : {std::pair{"Show", "Yes"},
                                         {"Top", "3000"},
                                         {"Left", "4500"},
                                         {"Height", "3150"},
                                         {"Width", "4650"}})
            ASSERT_TRUE(settings.write("vantaSTRIP42", "QuickNote", key, value));
    }
    // The rest of the environment is inherited, the X display included; the replaced folders keep
    // the program off the user's own settings.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", config);
    env.insert("XDG_DATA_HOME", home.filePath("data"));
    env.insert("XDG_CACHE_HOME", home.filePath("cache"));
    env.insert("QT_QPA_PLATFORM", "xcb");
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        QProcess program;
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(data);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(VS_PROGRAM), {});
        ASSERT_TRUE(program.waitForStarted(5000));
        xcb_window_t note = 0;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                // Searched for at each poll, since the window may not exist yet; 0 means not found
                // and stops the test before the id is used.
                note = FindClient(program.processId(), "quicknote");
                return note && Viewable(note) && ScreenRect(note).topLeft() == QPoint(300, 200);
            },
            10000))
            << "the note is at " << ScreenRect(note).x() << "," << ScreenRect(note).y();
        Settle(300);
        EXPECT_EQ(ScreenRect(note), QRect(300, 200, 310, 210));
        // On Unix this is SIGTERM, and the exit it causes has to leave the place in the file,
        // which is read once the process has ended.
        program.terminate();
        EXPECT_TRUE(program.waitForFinished(5000));
        const SettingsFile settings(ini);
        EXPECT_EQ(settings.value("vantaSTRIP42", "QuickNote", "Top"), "3000");
        EXPECT_EQ(settings.value("vantaSTRIP42", "QuickNote", "Left"), "4500");
        EXPECT_EQ(settings.value("vantaSTRIP42", "QuickNote", "Height"), "3150");
        EXPECT_EQ(settings.value("vantaSTRIP42", "QuickNote", "Width"), "4650");
    }
}
