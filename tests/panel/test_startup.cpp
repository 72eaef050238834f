// The panel's start-up, placement, delayed show and exit.
#include "PanelFixture.h"
#include <QWindow>

namespace {
constexpr double W = 1024 * 15;  // the fake screen's width in twips

class Startup : public PanelFixture {};
}  // namespace

TEST_F(Startup, FirstStartOnAnEmptyStore) {
    load();
    EXPECT_EQ(read("Version", "Runtime"), QStringLiteral("1"));
    EXPECT_EQ(read("Version", "InstallPath"), QStringLiteral("C:\\strip"));
    EXPECT_EQ(read("Version", "Version"), QStringLiteral("5.1"));
    EXPECT_EQ(read("Version", "Build"), QStringLiteral("5.1.97.3.24"));
    // Nothing shows before the 2 seconds are up.
    fp.clock->advance(1999);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(menu().Checked("mnuAlways"));
    fp.clock->advance(1);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->Topmost());
    EXPECT_TRUE(menu().Checked("mnuAlways"));
    EXPECT_EQ(geometry().Left(), W - 2035);
    EXPECT_EQ(geometry().Top(), 100);
    EXPECT_EQ(geometry().Width(), 1935);
    EXPECT_EQ(geometry().Height(), 300);
    EXPECT_EQ(panel->pos(), QPoint(888, 7));  // 13325 and 100 twips, halves to even
    // The show happens once.
    fp.clock->advance(10000);
    EXPECT_FALSE(panel->Timer5().enabled());
}

TEST_F(Startup, StartCountAndInstallFolder) {
    struct Case {
        const char* runtime;
        const char* installPath;  // stored before, or nullptr
        const char* runtimeAfter;
        const char* installAfter;
    } cases[] = {
        {"41", "D:\\old", "42", "D:\\old"},
        {"0", "D:\\old", "1", "C:\\strip"},   // 0 is a first start: the folder is written again
        {"abc", "D:\\old", "1", "D:\\old"},   // does not convert: first start, the folder stays
        {"abc", nullptr, "1", "C:\\strip"},
        {"2.5", nullptr, "3.5", nullptr},
        {"1e6", nullptr, "1000001", nullptr},  // never an exponent
    };
    for (const Case& c : cases) {
        fp.settings().removeSection(kAppName, "Version");
        stored("Version", "Runtime", c.runtime);
        if (c.installPath) stored("Version", "InstallPath", c.installPath);
        load();
        EXPECT_EQ(read("Version", "Runtime"), QString::fromLatin1(c.runtimeAfter)) << c.runtime;
        EXPECT_EQ(read("Version", "InstallPath"),
                  c.installAfter ? std::optional(QString::fromLatin1(c.installAfter)) : std::nullopt)
            << c.runtime;
    }
}

TEST_F(Startup, PlacementByAnchorOrStoredPosition) {
    struct Case {
        const char* adjust;
        const char* style;
        const char* left;
        const char* top;
        double expectLeft, expectTop;
    } cases[] = {
        {"Yes", "1", nullptr, nullptr, W - 2720, 0},
        {"Yes", "2", nullptr, nullptr, W - 1935, 280},
        {"Yes", "3", nullptr, nullptr, W - 2035, 100},
        {"Yes", "4", nullptr, nullptr, 280, 0},
        {"Yes", "5", nullptr, nullptr, 100, 100},
        {"Yes", "6", "15", "15", W / 2 - 967, 0},     // the anchor wins over the stored place
        {"Yes", "7", nullptr, nullptr, 9915, 870},    // outside 1 to 6: the design place
        {"Yes", "x", nullptr, nullptr, W - 2720, 0},  // does not convert: the default 1
        {"yes", "1", "3000", "450", 3000, 450},       // only "Yes" switches it on
        {"No", nullptr, "3000.5", "450", 3000.5, 450},
        {nullptr, nullptr, "abc", "450", W - 2035, 450},
        {nullptr, nullptr, "-90000", "100", W - 2035, 100},  // would meet no screen
        {nullptr, nullptr, "100", "99999", W - 2035, 100},
    };
    for (const Case& c : cases) {
        fp.settings().removeSection(kAppName, "Warn");
        fp.settings().removeSection(kAppName, "Position");
        if (c.adjust) stored("Warn", "Adjust", c.adjust);
        if (c.style) stored("Warn", "AdjustStyle", c.style);
        if (c.left) stored("Position", "Left", c.left);
        if (c.top) stored("Position", "Top", c.top);
        load();
        fp.clock->advance(2000);
        EXPECT_EQ(geometry().Left(), c.expectLeft) << c.adjust << " " << c.style << " " << c.left;
        EXPECT_EQ(geometry().Top(), c.expectTop) << c.adjust << " " << c.style << " " << c.top;
    }
}

TEST_F(Startup, PlacesOnSeveralScreens) {
    // A panel left on a second screen stays there.
    fp.screen->others = {QRect(1024, 0, 1280, 1024)};
    stored("Position", "Left", "20000");
    stored("Position", "Top", "3000");
    load();
    fp.clock->advance(2000);
    EXPECT_EQ(geometry().Left(), 20000);
    EXPECT_EQ(geometry().Top(), 3000);
    // Anchors and the default place are measured from the primary screen, wherever it lies.
    fp.screen->at = QPoint(1280, 0);
    fp.screen->others = {QRect(0, 0, 1280, 1024)};
    stored("Warn", "Adjust", "Yes");
    stored("Warn", "AdjustStyle", "1");
    load();
    fp.clock->advance(2000);
    EXPECT_EQ(geometry().Left(), 1280 * 15 + W - 2720);
    fp.settings().removeSection(kAppName, "Warn");
    fp.settings().removeSection(kAppName, "Position");
    load();
    fp.clock->advance(2000);
    EXPECT_EQ(geometry().Left(), 1280 * 15 + W - 2035);
    EXPECT_EQ(geometry().Top(), 100);
}

TEST_F(Startup, TheShowReadsThePlaceAgain) {
    load();
    stored("Warn", "Adjust", "Yes");
    stored("Warn", "AdjustStyle", "4");
    fp.clock->advance(2000);
    EXPECT_EQ(geometry().Left(), 280);
    EXPECT_EQ(geometry().Top(), 0);
}

TEST_F(Startup, ExitWritesPositionThenNoteThenRemovesTheIcon) {
    stored("Warn", "Tray", "Yes");
    load();
    std::vector<QString> order;
    panel->hooks().SaveQuickNote = [&] {
        order.push_back(QStringLiteral("note, left=%1, top=%2, icon %3")
                            .arg(read("Position", "Left").value_or("none"), read("Position", "Top").value_or("none"),
                                 fp.tray->present() ? "on" : "off"));
    };
    fp.clock->advance(2000);
    ASSERT_TRUE(fp.tray->present());
    geometry().Move(4500, 600);
    menu().entry("mnuExit")->trigger();
    ASSERT_EQ(order.size(), 1u);
    EXPECT_EQ(order[0], QStringLiteral("note, left=4500, top=600, icon on"));
    EXPECT_EQ(read("Position", "Top"), QStringLiteral("600"));
    EXPECT_FALSE(fp.tray->present());
    EXPECT_EQ(panel->state().TrayState, QStringLiteral("On"));  // removal at exit keeps the state
    EXPECT_EQ(ends, 1);
    // Closing afterwards runs nothing again.
    geometry().Move(10, 10);
    panel->close();
    EXPECT_EQ(read("Position", "Left"), QStringLiteral("4500"));
    EXPECT_EQ(order.size(), 1u);
    EXPECT_EQ(ends, 1);
}

TEST_F(Startup, CloseByTheWindowSystemSavesAndEnds) {
    load();
    fp.clock->advance(2000);
    geometry().Move(1500, 45);
    panel->close();
    EXPECT_EQ(read("Position", "Left"), QStringLiteral("1500"));
    EXPECT_EQ(read("Position", "Top"), QStringLiteral("45"));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(fp.tray->removes, 0);  // no icon: nothing to remove, no error
}

TEST_F(Startup, DraggedPlaceComesBackAtTheNextStart) {
    load();
    fp.clock->advance(2000);
    panel->move(300, 20);  // as the window system's move loop leaves it
    panel->ExitProgram();
    panel.reset();
    load();
    fp.clock->advance(2000);
    EXPECT_EQ(panel->pos(), QPoint(300, 20));
}

TEST_F(Startup, StartUpStepsInOrder) {
    stored("Warn", "Warn", "Yes");
    stored("Warn", "Tray", "Yes");
    stored("Warn", "Adjust", "Yes");
    stored("Warn", "AdjustStyle", "4");
    stored("Primary", "PStyle", "7");
    panel = std::make_unique<frmClock>(fp.platform);
    // What each step leaves behind, seen from the note's restore (step 6) and the tray (step 7).
    QString atNote;
    panel->hooks().RestoreQuickNote = [&] {
        atNote = QStringLiteral("runtime %1, build %2, left %3, style %4, check %5, tray %6, height %7")
                     .arg(read("Version", "Runtime").value_or("-"), read("Version", "Build").value_or("-"))
                     .arg(geometry().Left())
                     .arg(panel->state().CurrentPStyle)
                     .arg(panel->Timer2().enabled() ? "on" : "off", fp.tray->present() ? "on" : "off")
                     .arg(geometry().Height());
    };
    geometry().setHeight(900);  // step 8 sets it, after the note
    panel->Form_Load();
    EXPECT_EQ(atNote, QStringLiteral("runtime 1, build 5.1.97.3.24, left 280, style 7, check on, tray off, height 900"));
    EXPECT_TRUE(fp.tray->present());
    EXPECT_EQ(fp.tray->tip, QStringLiteral("vantaSTRIP42 is active"));
    EXPECT_EQ(geometry().Height(), 300);
    EXPECT_TRUE(panel->Timer5().running());
    // The low-disk check watches "C:\" with 20 Mb when its keys are missing.
    EXPECT_EQ(panel->state().WarnDriveRoot, QStringLiteral("C:\\"));
    EXPECT_EQ(panel->state().WarnThreshold, 20);
    EXPECT_EQ(panel->Timer2().interval(), 25000);
    // The timers run from the end of the load on, while the panel is still hidden.
    EXPECT_TRUE(panel->Timer1().running());
    EXPECT_TRUE(panel->Timer3().running());
    EXPECT_TRUE(panel->Timer4().running());
    EXPECT_FALSE(panel->isVisible());
    fp.clock->advance(1000);
    EXPECT_NE(panel->SSPanel1->Caption(), QStringLiteral("vantaSTRIP42"));
}

TEST_F(Startup, RowsKeepTheirDesignCaptionUntilTheFirstTick) {
    stored("Primary", "PStyle", "26");
    load();
    EXPECT_EQ(panel->SSPanel1->Caption(), QStringLiteral("vantaSTRIP42"));
    EXPECT_EQ(panel->SSPanel2->Caption(), QStringLiteral("vantaSTRIP42"));
    fp.clock->advance(1000);
    EXPECT_EQ(panel->SSPanel1->Caption(), QStringLiteral("vantaSTRIP42"));  // a style outside 1 to 25
    EXPECT_EQ(panel->SSPanel2->Caption(), QStringLiteral("vantaSTRIP42"));  // closed, unseen: left alone
    panel->ToggleSecondRow();
    EXPECT_EQ(panel->SSPanel2->Caption(), QStringLiteral("Friday, 22 Nov"));
}

TEST_F(Startup, AFailedPositionSaveIsReported) {
    load();
    fp.clock->advance(2000);
    // Make the settings folder unwritable by putting a file where the file's folder should be.
    const QString path = fp.settings().path();
    QFile::remove(path);
    QDir(QFileInfo(path).path()).removeRecursively();
    QFile blocker(QFileInfo(path).path());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    panel->ExitProgram();
    ASSERT_EQ(fp.dialogs->boxes.size(), 1u);
    EXPECT_EQ(fp.dialogs->boxes[0].style, 48);
    EXPECT_EQ(ends, 1);  // the exit goes on
}
