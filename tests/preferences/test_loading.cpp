// Opening the dialog from the menu, filling it from the running panel and the store, its pages,
// and the two ways out that apply nothing.
#include "PreferencesFixture.h"
#include "panel/Accessories.h"

namespace {
// Checks what the dialog shows on opening and what its ways out put back. A typical test fills the
// store, starts the panel, may then change the live state, and looks at the dialog through
// loaded() or withDialog(). Values set after start() tell the two sources apart: styles, looks,
// quick-launch kind and tray icon come from the running panel; warning settings, custom texts and
// accessory ticks come from the store.
class Loading : public PreferencesFixture {};

// Gives the first option of the group that is on, or null if none is. A null then fails the
// comparison with the expected option, so an empty group does not pass unseen.
SSOption* On(frmPreference& d, std::initializer_list<int> group) {
    for (int n : group)
        if (d.Option(n)->Value()) return d.Option(n);
    return nullptr;
}
// An option number is not a style number: option 6 stands for style 20, option 26 for style 23 and
// option 28 for style 25.
constexpr std::initializer_list<int> kPrimaryStyles = {3, 4, 5, 6, 7, 8, 26, 27, 28};
constexpr std::initializer_list<int> kSecondaryStyles = {16, 15, 14, 13, 12, 30};
}  // namespace

TEST_F(Loading, OpensModalWithTheScanPausedAndTheCheckStoppedAndClosesWritingNothing) {
    // Store and running panel disagree here. Leaving the dialog follows the store, so the check
    // started by hand below does not come back.
    stored("Warn", "Warn", "No");
    start();
    panel->StartLowDiskCheck("C", 20);  // switched on earlier without saving
    const QByteArray before = settingsBytes();
    withDialog([&](frmPreference& d) {
        EXPECT_TRUE(d.isModal());
        EXPECT_TRUE(d.windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(Twips(&d).Width(), 8700);
        // The screen is 1024 pixels wide at 15 twips each, 15360 in all. Less the width of 8700
        // that leaves 6660, so the dialog is centred with its left edge at 3330.
        EXPECT_EQ(Twips(&d).Left(), (1024 * 15 - 8700) / 2);
        EXPECT_EQ(d.Panel(18)->Caption(), " preferences");
        EXPECT_EQ(d.Panel(24)->Caption(), "X");
        // An interval of 0 is the paused scan; closing has to bring back the 5000 checked at the
        // end.
        EXPECT_EQ(panel->Timer3().interval(), 0);
        EXPECT_FALSE(panel->Timer2().running());
        EXPECT_TRUE(d.SSPrimary->isVisible());
        EXPECT_FALSE(d.SSSecondary->isVisible());
        EXPECT_EQ(d.TabStrip1->count(), 4);
        EXPECT_EQ(d.TabStrip1->tabCaption(3), "Low Disk Space and Position");
        // The buttons are looked up by object name as well, and the accessor by number has to give
        // the same ones.
        for (int n : {6, 7, 8, 5})
            EXPECT_EQ(d.findChild<SSCommand*>(QString("SSCommand%1").arg(n)), d.Command(n));
        EXPECT_EQ(d.Command(6)->Caption(), "apply settings but don't save");
        EXPECT_LT(Twips(d.Command(7)).Left(), Twips(d.Command(8)).Left());
    });
    EXPECT_EQ(panel->Timer3().interval(), 5000);
    EXPECT_FALSE(panel->Timer2().running());  // stored as off: cancel leaves it stopped
    EXPECT_EQ(settingsBytes(), before);
}

// Both ways out start the check from the store, whatever was applied earlier in the run.
TEST_F(Loading, CloseBoxAndCancelRestartTheCheckFromTheStore) {
    // The store keeps D and 120 throughout, while command 6 moves the panel to E and 30 in each
    // round. The D and 120 found after closing therefore come from the store.
    stored("Warn", "Warn", "Yes");
    stored("Warn", "WarnDrive", "D");
    stored("Warn", "WarnCapacity", "120");
    start();
    // 24 is the X panel of the title, 8 the cancel button.
    for (int closer : {24, 8}) {
        withDialog([&](frmPreference& d) {
            // "apply settings but don't save" with other values
            choose(d.Combo(11), "E");
            choose(d.Combo(12), "30");
            click(d.Command(6));
        });
        EXPECT_EQ(panel->state().WarnDriveRoot, "E:\\");
        withDialog([&](frmPreference& d) {
            QWidget* w = closer == 24 ? static_cast<QWidget*>(d.Panel(24)) : d.Command(8);
            // Press and release are sent apart, so the bevel of the X can be read while the button
            // is still down.
            QTest::mousePress(w, Qt::LeftButton);
            if (closer == 24) {
                EXPECT_EQ(d.Panel(24)->BevelOuter(), 1);
            }
            QTest::mouseRelease(w, Qt::LeftButton);
            EXPECT_FALSE(d.isVisible()) << closer;
        });
        EXPECT_TRUE(panel->Timer2().running());
        EXPECT_EQ(panel->state().WarnDriveRoot, "D:\\");
        EXPECT_EQ(panel->state().WarnThreshold, 120);
    }
}

// By default a Qt dialog closes on Escape, and Enter presses its default button. Here neither key
// may end the dialog, as that would drop or commit the choices by accident.
TEST_F(Loading, EscapeAndEnterCloseNothing) {
    start();
    withDialog([&](frmPreference& d) {
        QTest::keyClick(&d, Qt::Key_Escape);
        QTest::keyClick(&d, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
    });
}

TEST_F(Loading, FillsTheListsWithTheirSamplesAndInitialChoices) {
    start();
    frmPreference& d = loaded();
    // The loaded dialog has its lists filled already, as the style tests below rely on. The exact
    // counts thus also show that filling again does not double the items.
    d.FillCombo();
    // List 12 runs from 10 to 200 in steps of one, which makes 200 - 10 + 1 = 191 items.
    const struct {
        int list;
        int count;
        const char* first;
        const char* last;
    } lists[] = {{1, 11, "7:59:45 PM 22Nov96", "22Nov96 7:59 PM"}, {2, 4, "7:59:45 PM", "19:59"},
                 {5, 4, "7:59:45 PM", "19:59"}, {3, 4, "22 November 1996", "11-22-96"},
                 {4, 4, "22 November 1996", "11-22-96"}, {11, 26, "A", "Z"}, {12, 191, "10", "200"}};
    for (const auto& l : lists) {
        EXPECT_EQ(d.Combo(l.list)->count(), l.count) << l.list;
        EXPECT_EQ(d.Combo(l.list)->itemText(0), l.first) << l.list;
        EXPECT_EQ(d.Combo(l.list)->itemText(l.count - 1), l.last) << l.list;
    }
    // The starting choice need not be the first item. The 50 and C below are also what the lists
    // keep when a stored warning value matches none of their items.
    EXPECT_EQ(d.Combo(1)->currentText(), "7:59:45 PM 22-11-96");
    EXPECT_EQ(d.Combo(12)->currentText(), "50");
    EXPECT_EQ(d.Combo(11)->currentText(), "C");
}

// The primary style and its list, from the live state; the preview shows the chosen sample.
struct StyleCase {
    // Put straight into the running panel's state. For the primary row 1 to 25 are known styles,
    // for the secondary row 1 to 12.
    int style;
    int option;  // 0: the design option stays
    // The list with the style's samples, or 0 where the option stands for a single style and there
    // is no list to check.
    int list;
    // Counted from 1, while currentIndex() counts from 0. Style 13 is item 2 of list 2, because
    // the eleven items of list 1 come first (11 + 2); style 19 is item 4 of list 3 (11 + 4 + 4).
    int item;
    const char* preview;
};
class PrimaryStyleOnLoad : public Loading, public ::testing::WithParamInterface<StyleCase> {};
TEST_P(PrimaryStyleOnLoad, TurnsOnItsOption) {
    const StyleCase c = GetParam();
    // F shows up in the preview of style 20 and G in that of style 21. Style 22 lists the drives
    // for which nothing was stored here.
    stored("Primary", "PD1", "F");
    stored("Primary", "PD2", "G");
    stored("Primary", "PFlood", "True");
    start();
    // Set after the start and in no store, so the dialog has to go by the running panel to find
    // it.
    panel->state().CurrentPStyle = c.style;
    frmPreference& d = loaded();
    EXPECT_EQ(On(d, kPrimaryStyles), d.Option(c.option ? c.option : 3));
    if (c.list) {
        EXPECT_EQ(d.Combo(c.list)->currentIndex(), c.item - 1);
    }
    EXPECT_EQ(d.Panel(2)->Caption(), c.preview);
}
// The rows take both ends of list 1, an item from lists 2 and 3, styles without a list, and the
// numbers just below and just above the range. Those last two leave the design option and its
// sample in place.
INSTANTIATE_TEST_SUITE_P(
    Styles, PrimaryStyleOnLoad,
    ::testing::Values(StyleCase{1, 3, 1, 1, "7:59:45 PM 22Nov96"}, StyleCase{11, 3, 1, 11, "22Nov96 7:59 PM"},
                      StyleCase{13, 4, 2, 2, "7:59 PM"}, StyleCase{19, 5, 3, 4, "11-22-96"},
                      StyleCase{20, 6, 0, 0, "Drive F: 385.75Mb free"}, StyleCase{21, 7, 0, 0, "7:59 PM / G:385.75Mb"},
                      StyleCase{22, 8, 0, 0, "C:386 ~ D:150 ~ E:93"}, StyleCase{25, 28, 0, 0, "7:59 PM / VMem:90%"},
                      StyleCase{0, 0, 0, 0, "7:59:45 PM 22Nov96"}, StyleCase{26, 0, 0, 0, "7:59:45 PM 22Nov96"}));

// Same scheme for the other row, with its own numbering: 1 and 2 are single options, list 4 holds
// 3 to 6, list 5 holds 7 to 10, and 11 and 12 stand alone. Style 8 is therefore item 2 of list 5
// (6 + 2).
class SecondaryStyleOnLoad : public Loading, public ::testing::WithParamInterface<StyleCase> {};
TEST_P(SecondaryStyleOnLoad, TurnsOnItsOption) {
    const StyleCase c = GetParam();
    // The letter appears in the preview of style 11, the one that shows a drive.
    stored("Secondary", "SD1", "H");
    start();
    panel->state().CurrentSStyle = c.style;
    frmPreference& d = loaded();
    EXPECT_EQ(On(d, kSecondaryStyles), d.Option(c.option ? c.option : 16));
    if (c.list) {
        EXPECT_EQ(d.Combo(c.list)->currentIndex(), c.item - 1);
    }
    EXPECT_EQ(d.Panel(3)->Caption(), c.preview);
}
INSTANTIATE_TEST_SUITE_P(Styles, SecondaryStyleOnLoad,
                         ::testing::Values(StyleCase{1, 16, 0, 0, "Friday, 22 Nov"}, StyleCase{2, 15, 0, 0, "Friday"},
                                           StyleCase{6, 14, 4, 4, "11-22-96"}, StyleCase{8, 13, 5, 2, "7:59 PM"},
                                           StyleCase{11, 12, 0, 0, "Drive H: 385.25Mb free"},
                                           StyleCase{12, 30, 0, 0, "Memory Load: 56%"},
                                           StyleCase{13, 0, 0, 0, "Friday, 22 Nov"}));

TEST_F(Loading, TheRowsLookAndFloodFromThePanel) {
    stored("Primary", "PFlood", "True");
    // Style 20 shows one drive. With the flood on, the preview is a bar at 60 percent and the
    // sample text is read from Label1.
    stored("Primary", "PStyle", "20");
    start();
    panel->SetPanelAppearance(PanelRow::Primary, {255, 65535, 16711680, 2, "Courier"}, 0);
    // The last argument, 999, is the icon panel's own background. It differs from 12345 so that
    // panel 4 would give it away if the dialog took the wrong one.
    panel->SetPanelAppearance(PanelRow::Secondary, {65280, 12345, 54321, 1, "Times New Roman"}, 999);
    frmPreference& d = loaded();
    EXPECT_EQ(d.Panel(2)->ForeColor(), 255);
    EXPECT_EQ(d.Panel(2)->BackColor(), 65535);
    EXPECT_EQ(d.Panel(2)->FloodColor(), 16711680);
    EXPECT_TRUE(d.Option(1)->Value());  // 2 opens as sunken
    // The effect changes on the way in: the panel holds 2, the dialog shows the 3 that its sunken
    // option stands for.
    EXPECT_EQ(d.Panel(2)->Font3D(), 3);
    EXPECT_TRUE(d.Option(33)->Value());  // neither Arial nor Times: Tahoma, though disabled here
    EXPECT_FALSE(d.Option(33)->isEnabled());
    EXPECT_EQ(d.Panel(2)->FontName(), "Tahoma");
    EXPECT_EQ(d.Label1->font().family(), "Tahoma");
    EXPECT_TRUE(d.Check(34)->Value());
    EXPECT_EQ(d.Panel(2)->FloodType(), 1);
    EXPECT_EQ(d.Panel(2)->FloodPercent(), 60);
    // isVisibleTo() tells whether the label would show along with the dialog, so the dialog need
    // not be on screen.
    EXPECT_TRUE(d.Label1->isVisibleTo(&d));
    EXPECT_EQ(d.Label1->text(), "Drive C: 385.75Mb free");

    EXPECT_TRUE(d.Option(10)->Value());
    EXPECT_EQ(d.Panel(3)->Font3D(), 1);
    // Times New Roman is known by name and gets its own option, where Courier in the other row
    // falls back to Tahoma.
    EXPECT_TRUE(d.Option(35)->Value());
    EXPECT_EQ(d.Panel(3)->BackColor(), 12345);
    EXPECT_EQ(d.Panel(4)->BackColor(), 12345);  // the row's background, not the icon panel's
    EXPECT_FALSE(d.Check(35)->Value());
    EXPECT_FALSE(d.Check(1)->Value());
    // The box does not take up a stored UseSystem: after a save with True it is clear again on the
    // next opening.
    EXPECT_FALSE(d.Check(2)->Value());
}

// One live kind and how it has to appear. The last member is the number of the picture that Image
// 3 must equal, and fromStore tells whether the name and path boxes are filled.
struct KindCase {
    const char* kind;
    int option;
    bool fromStore;
    int icon;
};
class QuickLaunchOnLoad : public Loading, public ::testing::WithParamInterface<KindCase> {};
TEST_P(QuickLaunchOnLoad, TurnsOnTheKindWithItsIcon) {
    const KindCase c = GetParam();
    // Stored for every row, so the empty boxes expected for Control and Explorer show that the
    // built-in kinds leave these texts unread.
    stored("Secondary", "CustomApp", "My Manager");
    stored("Secondary", "CustomPath", "c:\\tools\\mm.exe");
    start();
    panel->state().QuickLaunchKind = c.kind;
    frmPreference& d = loaded();
    EXPECT_EQ(On(d, {11, 17, 29}), d.Option(c.option));
    EXPECT_EQ(d.lstApp->currentText(), c.fromStore ? "My Manager" : "");
    EXPECT_EQ(d.txtPath->text(), c.fromStore ? "c:\\tools\\mm.exe" : "");
    EXPECT_EQ(d.Image(3)->pixmap().toImage(), d.Image(c.icon)->pixmap().toImage());
}
// Explorer and Explorer2 share picture 41, and a kind that is not known opens as Explorer.
INSTANTIATE_TEST_SUITE_P(Kinds, QuickLaunchOnLoad,
                         ::testing::Values(KindCase{"Control", 17, false, 40}, KindCase{"Explorer", 11, false, 41},
                                           KindCase{"Explorer2", 29, true, 41}, KindCase{"ExplorerPlus", 29, true, 4},
                                           KindCase{"ExplorerPlus2", 29, true, 1}, KindCase{"Norton", 29, true, 2},
                                           KindCase{"Other", 11, false, 41}));

TEST_F(Loading, CustomKindDefaultsAndTheReplaceBox) {
    stored("Secondary", "QuickLaunchIcon", "Norton");
    stored("Secondary", "Replace", "Yes");
    stored("Secondary", "CustomApp", "Norton File Manager");
    start();
    for (bool replaced : {true, false}) {
        // Replace stays Yes in the store through both rounds, yet box 36 changes: it follows the
        // caption of the running panel's menu entry.
        panel->SetExplorerReplacement(replaced ? "Norton File Manager" : "Windows &Explorer", "x");
        frmPreference& d = loaded();
        EXPECT_TRUE(d.Option(29)->Value());
        EXPECT_EQ(d.txtPath->text(), "c:\\Windows\\Explorer.exe");  // this reader's default
        EXPECT_TRUE(d.lstApp->isEnabled());
        EXPECT_TRUE(d.Command(12)->isEnabled());
        EXPECT_EQ(d.Check(36)->Value(), replaced);
        // The preview makes room for the icon on its left and keeps its right edge: 795 + 1620 =
        // 2415, the same as the 480 + 1935 expected when the icon is hidden.
        EXPECT_EQ(Twips(d.Panel(3)).Left(), 795);
        EXPECT_EQ(Twips(d.Panel(3)).Width(), 1620);
    }
}

TEST_F(Loading, HiddenIconStillFillsTheCustomBoxesButGreysTheFrame) {
    stored("Secondary", "QuickLaunch", "Yes");
    stored("Secondary", "QuickLaunchIcon", "Explorer2");
    stored("Secondary", "CustomApp", "Tree");
    start();
    // Hides the icon on the running panel while the store still says Yes, so box 33 has to follow
    // the panel. The kind from the start, Explorer2, is kept, which is why the name Tree still
    // appears.
    panel->SetQuickLaunch(false, QString());
    frmPreference& d = loaded();
    EXPECT_FALSE(d.Check(33)->Value());
    EXPECT_EQ(d.lstApp->currentText(), "Tree");
    EXPECT_FALSE(d.Frame(8)->isEnabled());
    for (int n : {11, 17, 29}) EXPECT_FALSE(d.Option(n)->isEnabled());
    EXPECT_FALSE(d.Check(36)->isEnabled());
    EXPECT_EQ(Twips(d.Panel(3)).Left(), 480);
    EXPECT_EQ(Twips(d.Panel(3)).Width(), 1935);
    EXPECT_EQ(Twips(d.Label2).Width(), 1860);
}

TEST_F(Loading, WarningPositionAndTrayFromTheStoreAndTheLiveIcon) {
    const struct {
        const char *warn, *drive, *capacity, *adjust, *style;
        bool ticked;
        const char *shownDrive, *shownMb;
        int anchor;
    } cases[] = {
        {"Yes", "D", "100", "Yes", "4", true, "D", "100", 21},
        {"Yes", "cc", "5", "Yes", "7", true, "C", "50", 18},  // not items: the lists keep their choices
        {"yes", "D", "100", "No", "4", false, "C", "50", 18},
        {"Yes", "E", " 075", "Yes", "1", true, "E", "75", 18},  // the threshold is read as a number
        {"Yes", "E", "many", "Yes", "1", true, "E", "50", 18},  // does not convert: the default
    };
    start();
    stored("Warn", "Tray", "Yes");  // not read here: the icon's live state is
    // Each round rewrites the section and loads the dialog again without restarting the panel, so
    // these values have to be read from the store at every loading.
    for (const auto& c : cases) {
        stored("Warn", "Warn", c.warn);
        stored("Warn", "WarnDrive", c.drive);
        stored("Warn", "WarnCapacity", c.capacity);
        stored("Warn", "Adjust", c.adjust);
        stored("Warn", "AdjustStyle", c.style);
        frmPreference& d = loaded();
        EXPECT_EQ(d.Check(3)->Value(), c.ticked) << c.warn;
        for (QWidget* w : std::initializer_list<QWidget*>{d.Frame(7), d.Panel(5), d.Combo(11), d.Combo(12)})
            EXPECT_EQ(w->isEnabled(), c.ticked) << w->objectName().toStdString();
        // With the box clear the stored values are not taken over: the row with yes in lower case
        // shows C and 50, not D and 100.
        EXPECT_EQ(d.Combo(11)->currentText(), c.shownDrive);
        EXPECT_EQ(d.Combo(12)->currentText(), c.shownMb);
        const bool adjust = QString(c.adjust) == "Yes";
        EXPECT_EQ(d.Check(16)->Value(), adjust);
        EXPECT_EQ(d.Option(19)->isEnabled(), adjust);
        // Option 21 stands for position 4, and 18 is the starting choice. It stays when the stored
        // number is unknown, such as 7, and also when Adjust is No, even with a 4 stored.
        EXPECT_TRUE(d.Option(c.anchor)->Value());
        EXPECT_EQ(Twips(d.Image(7)).Height(), 255);
        EXPECT_FALSE(d.Check(37)->Value());  // TrayState is empty: no icon was added
    }
    panel->CreateTray();
    EXPECT_TRUE(loaded().Check(37)->Value());
}

TEST_F(Loading, AccessoriesTickExactlyForYesWithThisDialogsDefaults) {
    // An exact Yes is needed: the lower-case value leaves the box clear.
    stored("Accessories", "Calculator", "yes");
    stored("Accessories", "Telnet", "Yes");
    start();
    frmPreference& d = loaded();
    const std::pair<const char*, int> boxes[] = {{"Backup", 4}, {"Calculator", 5}, {"Defrag", 6}, {"FaxViewer", 10},
                                                 {"Imaging", 13}, {"ScanDisk", 27}, {"Telnet", 30}, {"WordPad", 17}};
    for (const auto& [key, box] : boxes) {
        // The two stored keys have fixed answers. The others are not in the store, so the tick
        // expected for them is the table's shownInPreferences.
        bool expected = QString(key) == "Telnet";
        for (const AccessoryEntry& a : kAccessories)
            if (QString(key) == a.key && QString(key) != "Calculator" && QString(key) != "Telnet")
                expected = a.shownInPreferences;
        EXPECT_EQ(d.Check(box)->Value(), expected) << key;
    }
}

TEST_F(Loading, TheWindowsVersionNamesTheFrameAndGreysTheBoxesWithoutAnNTForm) {
    // Boxes of the accessories without an NT form; they are disabled for platform 2 and stay
    // enabled for the other cases.
    const int ntOnly[] = {6, 7, 8, 9, 10, 22, 25, 27, 29, 32};
    const struct {
        std::optional<quint32> platform;
        const char* caption;
    } cases[] = {{1, "Show Quick Launch for the following Accessories (Windows 95)"},
                 {2, "Show Quick Launch for the following Accessories (Windows NT)"},
                 {0, "Show Quick Launch for the following Accessories"},
                 {std::nullopt, "Show Quick Launch for the following Accessories"}};
    stored("Accessories", "Defrag", "Yes");
    start();
    for (const auto& c : cases) {
        // An empty platform becomes an empty version, as if the system gave no answer. The caption
        // then names no Windows, as it does for platform 0.
        fp.system->os = c.platform ? std::optional<OsVersion>(OsVersion{4, 0, 1381, *c.platform}) : std::nullopt;
        frmPreference& d = loaded();
        EXPECT_EQ(d.Frame(9)->Caption(), c.caption);
        // An empty optional compares unequal to 2, so an unknown system expects enabled boxes just
        // as 0 and 1 do.
        for (int box : ntOnly) EXPECT_EQ(d.Check(box)->isEnabled(), c.platform != 2u) << box;
        for (int second : {7, 8, 9, 12, 14}) EXPECT_EQ(d.Panel(second)->isEnabled(), c.platform != 2u) << second;
        EXPECT_TRUE(d.Panel(10)->isEnabled());
        EXPECT_TRUE(d.Check(6)->Value());  // greyed, still ticked
    }
}

TEST_F(Loading, TahomaInstalledEnablesItsOptionsAndSwitchesTheListedControls) {
    // Unescaped, the path has two backslashes after WINDOWS. Without this entry options 33 and 36
    // would not be enabled; the looks test above finds 33 disabled.
    fp.system->files.insert("C:\\WINDOWS\\\\FONTS\\TAHOMA.TTF", "tahoma.ttf");
    start();
    frmPreference& d = loaded();
    EXPECT_TRUE(d.Option(33)->isEnabled());
    EXPECT_TRUE(d.Option(36)->isEnabled());
    for (QWidget* w : std::initializer_list<QWidget*>{d.Option(5), d.Check(37), d.Combo(13), d.lstApp, d.txtPath,
                                                       d.Panel(5), d.Panel(16), d.Command(12), d.TabStrip1})
        EXPECT_EQ(w->font().family(), "Tahoma") << w->objectName().toStdString();
    // These keep their own font. Panel 2 is the primary preview and shows the font chosen for its
    // row, not the one used for the dialog.
    for (QWidget* w : std::initializer_list<QWidget*>{d.Panel(18), d.Frame(2), d.Panel(26), d.Panel(23), d.Panel(2),
                                                       d.Command(6)})
        EXPECT_NE(w->font().family(), "Tahoma") << w->objectName().toStdString();
}

TEST_F(Loading, TheTabsSwitchThePagesAndKeepTheirChoices) {
    start();
    withDialog([&](frmPreference& d) {
        // In tab order: tab n shows pages[n - 1] and hides the other three.
        SSPanel* pages[] = {d.SSPrimary, d.SSSecondary, d.SSLow, d.SSAccessories};
        // Chosen on the first page before any switching, and checked again after the visits to the
        // other pages.
        click(d.Option(26));
        for (int tab : {3, 2, 4, 1}) {
            clickTab(d.TabStrip1, tab);
            EXPECT_EQ(d.TabStrip1->SelectedItem(), tab);
            for (int p = 0; p < 4; ++p) EXPECT_EQ(pages[p]->isVisible(), p == tab - 1) << tab;
        }
        EXPECT_TRUE(d.Option(26)->Value());
    });
}

TEST_F(Loading, HelpOpensContextFiveOnAReleaseOrAKeyAndTheDialogStays) {
    start();
    withDialog([&](frmPreference& d) {
        // The right button opens the help too, and so does a letter key while the button has the
        // focus. Each adds one entry, so a click that answered both press and release would make
        // three instead of two.
        click(d.Command(5), Qt::RightButton);
        d.Command(5)->setFocus();
        QTest::keyClick(d.Command(5), Qt::Key_H);
        EXPECT_TRUE(d.isVisible());
    });
    EXPECT_EQ(fp.help->shown, (std::vector<std::optional<int>>{5, 5}));
}

// The font attribute of each row follows its 3-D effect: 0 normal, 1 raised, anything else sunken.
TEST_F(Loading, TheFontAttributeFollowsEachRowsEffect) {
    // 4 lies past the named effects and still has to open as sunken, like 2 and 3.
    const struct {
        int font3D;
        int primary, secondary;  // the option turned on
    } cases[] = {{0, 23, 24}, {1, 2, 10}, {2, 1, 9}, {3, 1, 9}, {4, 1, 9}};
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.font3D);
        // Both rows get the same effect on the running panel, and each has to show it in its own
        // group of options.
        panel->SetPanelAppearance(PanelRow::Primary, {0, 12632256, 16711680, c.font3D, "Arial"}, 0);
        panel->SetPanelAppearance(PanelRow::Secondary, {0, 12632256, 16711680, c.font3D, "Arial"}, 0);
        frmPreference& d = loaded();
        EXPECT_TRUE(d.Option(c.primary)->Value())
            << "SSOption" << c.primary;  // one group: the others are off
        EXPECT_TRUE(d.Option(c.secondary)->Value()) << "SSOption" << c.secondary;
    }
}
