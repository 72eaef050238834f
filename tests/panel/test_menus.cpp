// The menu tree, the popups, the panel's mouse and the panel-option commands.
#include "PanelFixture.h"
#include "panel/Accessories.h"
#include "panel/MenuTree.h"
#include <QAction>
#include <QMenu>
#include <QTest>

namespace {
// The fake screen is 1024 pixels wide at 15 twips a pixel, so W is 15360. The places expected from
// the right-hand and centre commands are worked out from it.
constexpr double W = 1024 * 15;

class Menus : public PanelFixture {
protected:
    // Loads the panel, then runs the fake clock 2000 ms on so that the panel's delayed show takes
    // place. A setting that the start reads has to be stored before this call.
    frmClock& shown() {
        load();
        fp.clock->advance(2000);
        return *panel;
    }
    // The entries of one menu as "name caption [hidden] [disabled] [>]", in order.
    QStringList outline(const QString& menuName) {
        // The marks are added in a fixed order: hidden, disabled, submenu, checked. Expected
        // strings must follow it, since whole lines are compared.
        QStringList lines;
        for (QAction* a : menu().menu(menuName)->actions()) {
            QString line = a->objectName() + QLatin1Char(' ') + (a->isSeparator() ? QStringLiteral("-") : a->text());
            if (!a->isVisible()) line += QStringLiteral(" [hidden]");
            // Asks the menu tree, not QAction::isEnabled(), because Qt reports an invisible action
            // as disabled. The hidden Exploring and add-in slots below are expected without
            // [disabled], so Enabled must tell the entry's own setting.
            if (!menu().Enabled(a->objectName())) line += QStringLiteral(" [disabled]");
            if (a->menu()) line += QStringLiteral(" >");
            if (a->isChecked()) line += QStringLiteral(" [checked]");
            lines << line;
        }
        return lines;
    }
    // A popup left open would make a later isVisible() check pass without the menu having been
    // opened again.
    void closePopups() {
        for (const char* m : {"mnuPrimary1", "mnuPrimary2"}) menu().menu(m)->hide();
    }
};
}  // namespace

// Each menu is compared as one list, so an added, missing, renamed or reordered entry fails. No
// expected line carries [checked]: a panel that is only constructed has nothing ticked, while
// after the load mnuAlways is ticked, as AlwaysOnTopBothWays requires.
TEST_F(Menus, TreeAsDesigned) {
    panel = std::make_unique<frmClock>(fp.platform);  // before GetSaved: the design states
    EXPECT_EQ(outline("mnuPrimary1"),
              QStringList({"mnuAlways Alway&s on top", "mnuPrimaryBar1 -", "mnuExplorer Windows &Explorer",
                           "mnuControlPanel Control Pane&l", "mnuDOS &DOS Prompt", "mnuLaunch Launch &Applications >",
                           "mnuAccessories A&ccessories >", "mnuExploring Expl&oring... >",
                           "mnuQuickNote quic&knote... >", "mnuPrimaryBar2 -", "mnuAddins Add-i&ns >",
                           "mnuPrimaryBar3 -", "mnuPreference &Preferences...", "mnuSet Ala&rms...",
                           "mnuPrimaryBar4 -", "mnuAbout &Help... >", "mnuExit E&xit"}));
    QStringList launch;
    for (int i = 1; i <= 15; ++i) {
        launch << QStringLiteral("mnuL%1 -- n o n e --").arg(i);
        // A separator follows each fifth slot: i = 5, 10 and 15 give mnuLBar1, mnuLBar2 and
        // mnuLBar3, the last one just before the configure entry.
        if (i % 5 == 0) launch << QStringLiteral("mnuLBar%1 -").arg(i / 5);
    }
    launch << QStringLiteral("mnuConfigure &Configure Launch Menu...");
    EXPECT_EQ(outline("mnuLaunch"), launch);
    QStringList accessories;
    // The expected lines come from kAccessories itself, so this checks that the menu follows the
    // table in name, caption and order, not what the table holds.
    for (const AccessoryEntry& a : kAccessories)
        accessories << QStringLiteral("mnu%1 %2").arg(QLatin1String(a.key), QLatin1String(a.caption));
    EXPECT_EQ(outline("mnuAccessories"), accessories);
    QStringList exploring;
    // The twenty slots and their separator start hidden, which leaves the setup entry as the one
    // visible line.
    for (int i = 1; i <= 20; ++i) exploring << QStringLiteral("mnuExploring%1 Exploring%1 [hidden]").arg(i);
    exploring << "mnuExploringBar1 - [hidden]" << "mnuExploringSetup Exploring Setup...";
    EXPECT_EQ(outline("mnuExploring"), exploring);
    EXPECT_EQ(outline("mnuQuickNote"),
              QStringList({"mnuViewQuickNote &View quicknote", "mnuHideQuickNote &Hide quicknote [disabled]",
                           "mnuQuickNoteBar1 -", "mnuQuickNoteAlways &Always on top",
                           "mnuQuickNoteShow &Show on next Startup", "mnuQuickNotebar2 -",
                           "mnuConvertQuickNote Convert quicknote (Save As)..."}));
    QStringList addins;
    for (int i = 1; i <= 10; ++i) addins << QStringLiteral("mnuAddin%1 (none) [hidden]").arg(i);
    addins << "mnuAddinBar1 - [hidden]" << "mnuAddin &Configure Add-ins...";
    EXPECT_EQ(outline("mnuAddins"), addins);
    EXPECT_EQ(outline("mnuAbout"),
              QStringList({"mnuHelpContents &Help", "mnuVersion &About vantaSTRIP42..."}));
    EXPECT_EQ(outline("mnuPrimary2"), QStringList({"mnuPrimaryShow Primary Panel Shows... >",
                                                   "mnuSecondaryShow Secondary Panel Shows... >",
                                                   "mnuPrimary2Bar1 -", "mnuPosition Auto position to... >"}));
    // Primary style numbers run through the submenus: 1 to 11 are time and date, 12 to 15 time
    // only, 16 to 19 date only, and 20 to 25 sit directly in this menu. The blank after "[z]"
    // belongs to the caption.
    EXPECT_EQ(outline("mnuPrimaryShow"),
              QStringList({"mnuPTimeandDate Time and Date >", "mnuPTimeonly Time only >", "mnuPDateonly Date only >",
                           "mnuPStyle20 Free space on Drive [x]", "mnuPStyle21 Time and Free space on Drive [x]",
                           "mnuPStyle22 Free space on Drive [x], [y], [z] ", "mnuPStyle23 Time and Memory Load",
                           "mnuPStyle24 Time and Free Physical Memory", "mnuPStyle25 Time and Free Virtual Memory"}));
    EXPECT_EQ(outline("mnuPDateonly"), QStringList({"mnuPStyle16 22 November 1996", "mnuPStyle17 22 Nov 1996",
                                                    "mnuPStyle18 22-11-96", "mnuPStyle19 11-22-96"}));
    EXPECT_EQ(outline("mnuPTimeandDate"),
              QStringList({"mnuPStyle1 7:59:45 PM 22Nov96", "mnuPStyle2 7:59:45 PM 22-11-96",
                           "mnuPStyle3 7:59:45 PM 11-22-96", "mnuPStyle4 19:59:45 22Nov96",
                           "mnuPStyle5 19:59:45 22-11-96", "mnuPStyle6 19:59:45 11-22-96",
                           "mnuPStyle7 7:59 PM 22Nov96", "mnuPStyle8 7:59 PM 22-11-96",
                           "mnuPStyle9 7:59 PM 11-22-96", "mnuPStyle10 22Nov96 7:59:45 PM",
                           "mnuPStyle11 22Nov96 7:59 PM"}));
    EXPECT_EQ(outline("mnuPTimeonly"), QStringList({"mnuPStyle12 7:59:45 PM", "mnuPStyle13 7:59 PM",
                                                    "mnuPStyle14 19:59:45", "mnuPStyle15 19:59"}));
    // The secondary styles are numbered apart from the primary ones: 1, 2, 11 and 12 sit here, 3
    // to 6 under the date submenu and 7 to 10 under the time submenu.
    EXPECT_EQ(outline("mnuSecondaryShow"),
              QStringList({"mnuSStyle1 Day and Date", "mnuSStyle2 Day only", "mnuSDateonly Date only >",
                           "mnuSTimeonly Time only >", "mnuSStyle11 Free space on Drive [x]",
                           "mnuSStyle12 Memory Load"}));
    EXPECT_EQ(outline("mnuSDateonly"), QStringList({"mnuSStyle3 22 November 1996", "mnuSStyle4 22 Nov 1996",
                                                    "mnuSStyle5 22-11-96", "mnuSStyle6 11-22-96"}));
    EXPECT_EQ(outline("mnuSTimeonly"), QStringList({"mnuSStyle7 7:59:45 PM", "mnuSStyle8 7:59 PM",
                                                    "mnuSStyle9 19:59:45", "mnuSStyle10 19:59"}));
    EXPECT_EQ(outline("mnuPosition"),
              QStringList({"mnuRightOn Right, on the caption bar", "mnuRightBelow Right, below the caption bar",
                           "mnuRightPartial Right, partially on the caption bar",
                           "mnuLeftOn Left, on the caption bar", "mnuLeftPartial Left, partially on the caption bar",
                           "mnuCentreOn Centre, on the caption bar"}));
}

TEST_F(Menus, FullAndIconPopups) {
    shown();
    // The loaders are replaced by recorders, so the test sees which of them ran before a popup and
    // in what order.
    std::vector<QString> calls;
    panel->hooks().LoadLaunchMenu = [&] { calls.push_back("launch"); };
    panel->hooks().LoadAddinMenu = [&] { calls.push_back("addin"); };
    panel->hooks().LoadExploringFullPath = [&] { calls.push_back("full"); };
    panel->hooks().LoadExploringShortName = [&] { calls.push_back("short"); };
    // Checks each name in kFullMenuEntries: these entries are hidden when the menu opens from the
    // tray icon and visible when it opens from the panel.
    const auto fullEntriesVisible = [&](bool on) {
        for (const char* name : kFullMenuEntries) EXPECT_EQ(menu().Visible(name), on) << name;
    };

    fp.tray->release(2);  // no icon created: the callback still opens the icon's menu
    EXPECT_EQ(calls, (std::vector<QString>{"launch", "addin", "full"}));
    fullEntriesVisible(false);
    EXPECT_TRUE(menu().menu("mnuPrimary1")->isVisible());
    closePopups();

    // Emptied so that the next comparison holds the calls of the second popup alone.
    calls.clear();
    // Stored while the panel is already running: the choice between full path and short name has
    // to be read when the menu opens, not just at the start.
    stored("Exploring", "FullPath", "No");
    QTest::mouseDClick(panel->SSPanel1, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(calls, (std::vector<QString>{"launch", "addin", "short"}));
    fullEntriesVisible(true);
    EXPECT_TRUE(menu().menu("mnuPrimary1")->isVisible());
    closePopups();
}

TEST_F(Menus, SecondRowSlidesOutAndCollapses) {
    shown();
    QTest::mousePress(panel->SSPanel1, Qt::RightButton, {}, QPoint(20, 10));
    QTest::mouseRelease(panel->SSPanel1, Qt::RightButton, {}, QPoint(20, 10));
    // Heights here are in twips: one row is 300, two are 600, and 600 / 15 gives the 40 pixels
    // checked below. The clock is not advanced after the click, so the slide must be finished by
    // the time the release returns.
    EXPECT_EQ(geometry().Height(), 600);
    EXPECT_EQ(Twips(panel->SSPanel2).Top(), 300);
    EXPECT_EQ(Twips(panel->SSPanel3).Top(), 300);
    EXPECT_EQ(panel->height(), 40);
    // The second row's right button opens the panel-option menu; nothing is rebuilt.
    int rebuilt = 0;
    panel->hooks().LoadLaunchMenu = [&] { ++rebuilt; };
    QTest::mousePress(panel->SSPanel2, Qt::RightButton, {}, QPoint(20, 10));
    EXPECT_TRUE(menu().menu("mnuPrimary2")->isVisible());
    EXPECT_EQ(rebuilt, 0);
    closePopups();
    // A second press on the first row closes it at once.
    QTest::mousePress(panel->SSPanel1, Qt::RightButton, {}, QPoint(20, 10));
    // Checked after the press and before any release, so the press itself must do the closing.
    EXPECT_EQ(geometry().Height(), 300);
    // With the row closed, both lower panels return to 0 and lie under the first row.
    EXPECT_EQ(Twips(panel->SSPanel2).Top(), 0);
    EXPECT_EQ(Twips(panel->SSPanel3).Top(), 0);
}

TEST_F(Menus, LeftButtonDragsWithoutStoringAnything) {
    shown();
    const QPoint before = panel->pos();
    QTest::mousePress(panel->SSPanel1, Qt::LeftButton, {}, QPoint(20, 10));
    // A move event names no button of its own; the held left button is passed in the buttons
    // state. The global position is worked out before the panel moves, and the step from (20, 10)
    // to (60, 30) gives the offset of 40 by 20 pixels.
    QMouseEvent move(QEvent::MouseMove, QPointF(60, 30), panel->SSPanel1->mapToGlobal(QPointF(60, 30)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(panel->SSPanel1, &move);
    QTest::mouseRelease(panel->SSPanel1, Qt::LeftButton, {}, QPoint(60, 30));
    EXPECT_EQ(panel->pos(), before + QPoint(40, 20));
    EXPECT_EQ(geometry().Left(), (before.x() + 40) * 15);
    EXPECT_EQ(geometry().Height(), 300);  // the left button never opens the second row
    // Dragging leaves the settings alone; the place is written when the program exits through
    // ExitProgram.
    EXPECT_FALSE(read("Position", "Left"));
}

TEST_F(Menus, AutoPositionCommands) {
    shown();
    // Places are in twips for a panel 1935 wide. mnuRightBelow ends flush with the screen edge,
    // mnuRightPartial leaves 100 and mnuRightOn leaves 785. The centre is 7680 - 967 = 6713. That
    // is no multiple of 15, so geometry() must keep the twips it was given and not derive them
    // from whole pixels.
    struct Case {
        const char* entry;
        double left, top;
    } cases[] = {
        {"mnuRightOn", W - 2720, 0},      {"mnuRightBelow", W - 1935, 280}, {"mnuRightPartial", W - 2035, 100},
        {"mnuLeftOn", 280, 0},            {"mnuLeftPartial", 100, 100},     {"mnuCentreOn", W / 2 - 967, 0},
    };
    // The commands run one after another on the same panel, so each has to set both left and top
    // whatever the one before left behind.
    for (const Case& c : cases) {
        menu().entry(c.entry)->trigger();
        EXPECT_EQ(geometry().Left(), c.left) << c.entry;
        EXPECT_EQ(geometry().Top(), c.top) << c.entry;
        EXPECT_EQ(geometry().Width(), 1935) << c.entry;
        EXPECT_TRUE(panel->Topmost()) << c.entry;
    }
    EXPECT_FALSE(read("Position", "Left"));
}

TEST_F(Menus, AlwaysOnTopBothWays) {
    shown();
    // The two triggers below are read as off and then on, which holds only from a ticked start.
    ASSERT_TRUE(menu().Checked("mnuAlways"));
    menu().entry("mnuAlways")->trigger();
    EXPECT_FALSE(menu().Checked("mnuAlways"));
    EXPECT_FALSE(panel->Topmost());
    // Changing a window flag in Qt hides the widget until it is shown again, so turning topmost
    // off must still leave the panel on the screen.
    EXPECT_TRUE(panel->isVisible());
    menu().entry("mnuAlways")->trigger();
    EXPECT_TRUE(menu().Checked("mnuAlways"));
    EXPECT_TRUE(panel->Topmost());
}

TEST_F(Menus, QuickLaunchForEveryKind) {
    // Explorer and Control take their program from the Windows directory and ignore the stored
    // CustomPath; the other four kinds run CustomPath with its arguments unchanged.
    struct Case {
        const char* kind;
        const char* commandLine;
        int style;
    } cases[] = {
        {"Explorer", "C:\\WINDOWS\\explorer.exe", 3},  {"Control", "C:\\WINDOWS\\control.exe", 1},
        {"ExplorerPlus", "c:\\fm\\fm.exe /x", 3},      {"ExplorerPlus2", "c:\\fm\\fm.exe /x", 3},
        {"Norton", "c:\\fm\\fm.exe /x", 3},            {"Explorer2", "c:\\fm\\fm.exe /x", 3},
    };
    // Only the directory changes case: "C:\\Windows" becomes "C:\\WINDOWS", and the file name
    // after it stays in lower case.
    fp.system->windowsDir = QStringLiteral("C:\\Windows");  // upper-cased by the command
    for (const Case& c : cases) {
        // The settings outlive a round, so the section is cleared before the next kind is stored
        // and loaded.
        fp.settings().removeSection(kAppName, "Secondary");
        stored("Secondary", "QuickLaunchIcon", c.kind);
        stored("Secondary", "CustomPath", "c:\\fm\\fm.exe /x");
        shown();
        int refreshes = 0;
        // The counter lives for one round, so the hook is set anew each time, after the panel is
        // loaded.
        panel->hooks().RefreshActiveWindow = [&] { ++refreshes; };
        fp.starter->starts.clear();
        // The icon belongs to the second row and lies under the first one while that row is
        // closed.
        panel->ToggleSecondRow();
        QTest::mouseClick(panel->Image1, Qt::LeftButton);
        // Stops the test here if nothing was started, because the next lines index the first
        // start.
        ASSERT_EQ(fp.starter->starts.size(), 1u) << c.kind;
        EXPECT_EQ(fp.starter->starts[0].commandLine, QString::fromLatin1(c.commandLine)) << c.kind;
        EXPECT_EQ(fp.starter->starts[0].style, c.style) << c.kind;
        EXPECT_EQ(refreshes, 1);
        EXPECT_EQ(geometry().Height(), 300) << c.kind;  // a successful start closes the second row
    }
}

TEST_F(Menus, OnlyALeftClickOnTheIconLaunches) {
    shown();
    panel->ToggleSecondRow();
    // Both buttons are tried on the same open row, which neither may close.
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        QTest::mouseClick(panel->Image1, button);
        EXPECT_TRUE(fp.starter->starts.empty()) << button;
        EXPECT_EQ(geometry().Height(), 600) << button;
    }
    // The left click shows that the icon does respond, so the empty results above come from the
    // choice of button.
    QTest::mouseClick(panel->Image1, Qt::LeftButton);
    EXPECT_EQ(fp.starter->starts.size(), 1u);
    EXPECT_EQ(geometry().Height(), 300);
}

TEST_F(Menus, QuickLaunchWithNoKindOrAFailedStart) {
    // A kind that matches none of the known ones does nothing on a click: no start, no message,
    // and the row stays open.
    stored("Secondary", "QuickLaunchIcon", "Nothing");
    shown();
    panel->ToggleSecondRow();
    QTest::mouseClick(panel->Image1, Qt::LeftButton);
    EXPECT_TRUE(fp.starter->starts.empty());
    EXPECT_TRUE(fp.dialogs->events.empty());
    EXPECT_EQ(geometry().Height(), 600);

    // Changes the kind on the running panel without a reload; from here the click does try to
    // start a program, and the fake starter refuses it.
    panel->SetQuickLaunch(true, QStringLiteral("Explorer"));
    fp.starter->fails = true;
    QTest::mouseClick(panel->Image1, Qt::LeftButton);
    // The order counts: the beep comes before the message box.
    EXPECT_EQ(fp.dialogs->events, (std::vector<QString>{"beep", "box"}));
    ASSERT_EQ(fp.dialogs->boxes.size(), 1u);
    EXPECT_EQ(fp.dialogs->boxes[0].text,
              QStringLiteral("An error has occurred while trying to launch this application!\r\rPlease reconfigure "
                             "this item in Preferences and try launching it again.\r(Note: You can only configure "
                             "a valid program executable file to be launched.)"));
    EXPECT_EQ(fp.dialogs->boxes[0].style, 48);
    EXPECT_EQ(fp.dialogs->boxes[0].title, QStringLiteral("vantaSTRIP42"));
    EXPECT_EQ(geometry().Height(), 600);  // the second row stays open
}

TEST_F(Menus, HelpOpensTheContents) {
    shown();
    menu().entry("mnuHelpContents")->trigger();
    ASSERT_EQ(fp.help->shown.size(), 1u);
    // An empty context stands for the contents page, the same request that
    // DesktopHelp::preparePage answers with the contents title.
    EXPECT_FALSE(fp.help->shown[0].has_value());
}

TEST_F(Menus, TrayIconHidesAndShowsThePanel) {
    stored("Warn", "Tray", "Yes");
    shown();
    fp.clock->advance(1000);
    // Taken right before the click. The clock does not move in between, so the tip must equal this
    // caption exactly.
    const QString time = panel->SSPanel1->Caption();
    fp.tray->release(1);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(fp.tray->tip, time);
    // A full minute passes, so a time shown without seconds would change as well.
    fp.clock->advance(60000);
    EXPECT_NE(fp.tray->tip, time);  // the tip follows the hidden row
    // The same button works as a switch: it hid the panel before and now brings it back, on top,
    // with the tip returned to its fixed text.
    fp.tray->release(1);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->Topmost());
    EXPECT_EQ(fp.tray->tip, QStringLiteral("vantaSTRIP42 is active"));
    panel->DestroyTray();
    EXPECT_FALSE(fp.tray->present());
    // "Off" marks an icon that was removed; the state stays empty when none was ever created, as
    // the next test expects.
    EXPECT_EQ(panel->state().TrayState, QStringLiteral("Off"));
}

TEST_F(Menus, NoTrayWithoutANotificationArea) {
    // Set before the load, because the decision to create the icon falls there: with no
    // notification area the stored "Yes" has no effect.
    fp.tray->isAvailable = false;
    stored("Warn", "Tray", "Yes");
    load();
    EXPECT_FALSE(fp.tray->present());
    EXPECT_TRUE(panel->state().TrayState.isEmpty());
}
