// The saved display settings, the panel operations and the flood switch.
#include "PanelFixture.h"
#include "controls/VbColor.h"
#include "panel/Accessories.h"
#include "panel/QuickLaunchKinds.h"
#include <QAction>

namespace {
// Most tests here write raw strings with stored(), call load(), then compare the panel's state,
// its widgets and the menu. A value therefore has to be stored before load(), while the panel
// operations are called after it.
class SavedSettings : public PanelFixture {
protected:
    // Asks the menu about stem1 to stemN and returns the numbers that are checked, in rising
    // order. Comparing the whole list with {20} fails both when the mark is missing and when an
    // old mark was left on beside the new one, which a single Checked() call would not show. The
    // count has to be the menu's size: 25 for the primary row, 12 for the secondary.
    std::vector<int> checkedStyles(const char* stem, int count) {
        std::vector<int> on;
        for (int i = 1; i <= count; ++i)
            if (menu().Checked(QStringLiteral("%1%2").arg(stem).arg(i))) on.push_back(i);
        return on;
    }
    // Pictures are compared as QImage because its == compares the pixels; QPixmap has no such
    // operator.
    QImage image1() { return panel->Image1->pixmap().toImage(); }
    // The name must be the object name of a QLabel inside the panel, since the pointer found is
    // used directly.
    QImage picture(const char* name) { return panel->findChild<QLabel*>(name)->pixmap().toImage(); }
};
}  // namespace

TEST_F(SavedSettings, EmptyStore) {
    load();
    const PanelState& s = panel->state();
    EXPECT_EQ(s.CurrentPStyle, 1);
    EXPECT_EQ(s.CurrentSStyle, 1);
    EXPECT_EQ(checkedStyles("mnuPStyle", 25), std::vector<int>{1});
    EXPECT_EQ(checkedStyles("mnuSStyle", 12), std::vector<int>{1});
    EXPECT_FALSE(s.CurrentPFlood);
    EXPECT_FALSE(s.CurrentSFlood);
    EXPECT_EQ(s.PDriveRoots, (std::array<QString, 5>{"C:\\", "C:\\", "C:\\", "D:\\", "E:\\"}));
    EXPECT_EQ(s.SDriveRoot, QStringLiteral("C:\\"));
    // Both rows share the same defaults, so one loop checks them. The icon flag is asserted for
    // the secondary row alone.
    for (PanelRow row : {PanelRow::Primary, PanelRow::Secondary}) {
        bool iconShown = false;
        const PanelAppearance look = panel->GetPanelAppearance(row, &iconShown);
        EXPECT_EQ(look, (PanelAppearance{0, kLightGrey, kLightBlue, 3, QStringLiteral("Arial")}));
        if (row == PanelRow::Secondary) {
            EXPECT_TRUE(iconShown);
        }
    }
    EXPECT_EQ(panel->SSPanel3->BackColor(), kLightGrey);
    EXPECT_EQ(s.QuickLaunchKind, QStringLiteral("Explorer"));
    EXPECT_EQ(image1(), picture("Image41"));
    EXPECT_EQ(menu().Caption("mnuExplorer"), QStringLiteral("Windows &Explorer"));
    EXPECT_TRUE(s.ExplorerCustomPath.isEmpty());
    for (const AccessoryEntry& a : kAccessories)
        EXPECT_EQ(menu().Visible(QStringLiteral("mnu") + a.key), a.shownAtStartup) << a.key;
}

TEST_F(SavedSettings, StoredLookAndStyles) {
    // Colours are stored as decimal text with red in the low byte: 255 is pure red, and 65535 (255
    // + 255 * 256) is red plus green, yellow.
    stored("Primary", "ForeColor", "255");
    stored("Primary", "BackColor", "65535");
    stored("Primary", "FloodColor", "-2147483633");  // the button face, a system colour
    stored("Primary", "Font3D", "1");
    stored("Primary", "FontName", "Times New Roman");
    stored("Primary", "PStyle", "20");
    stored("Primary", "PFlood", "True");
    // The stored value is a bare letter. Loading appends ":\" and keeps the letter's case, so "d"
    // becomes "d:\".
    stored("Primary", "PD1", "d");
    stored("Secondary", "SStyle", "12");
    // Spelled in lower case on purpose: the flood switches accept "True" and "true" alike, unlike
    // the accessories below, which need the exact "Yes".
    stored("Secondary", "SFlood", "true");
    stored("Secondary", "SD1", "Q");
    stored("Accessories", "Imaging", "Yes");
    stored("Accessories", "Backup", "yes");  // only "Yes" shows it
    load();
    EXPECT_EQ(panel->GetPanelAppearance(PanelRow::Primary),
              (PanelAppearance{255, 65535, kButtonFace, 1, QStringLiteral("Times New Roman")}));
    EXPECT_EQ(panel->Label1->font().family(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(checkedStyles("mnuPStyle", 25), std::vector<int>{20});
    EXPECT_EQ(checkedStyles("mnuSStyle", 12), std::vector<int>{12});
    EXPECT_TRUE(panel->state().CurrentPFlood);
    EXPECT_TRUE(panel->state().CurrentSFlood);
    EXPECT_EQ(panel->state().PDriveRoots[0], QStringLiteral("d:\\"));
    EXPECT_EQ(panel->state().SDriveRoot, QStringLiteral("Q:\\"));
    EXPECT_TRUE(menu().Visible("mnuImaging"));
    EXPECT_FALSE(menu().Visible("mnuBackup"));
}

TEST_F(SavedSettings, ValuesThatDoNotConvertTakeTheDefaults) {
    stored("Primary", "ForeColor", "red");
    // 16777216 is 256 * 256 * 256, one more than 16777215, the largest value three colour bytes
    // can hold.
    stored("Primary", "BackColor", "16777216");       // beyond white
    stored("Primary", "FloodColor", "-2147483000");   // no such system colour
    stored("Primary", "Font3D", "7");
    stored("Primary", "PStyle", "x");
    stored("Primary", "PFlood", "maybe");
    stored("Secondary", "SStyle", "99999999");  // beyond an Integer
    // With the 7 stored for the primary row, this tries Font3D on both sides of its range; both
    // fall back to 3.
    stored("Secondary", "Font3D", "-1");
    load();
    EXPECT_EQ(panel->GetPanelAppearance(PanelRow::Primary),
              (PanelAppearance{0, kLightGrey, kLightBlue, 3, QStringLiteral("Arial")}));
    EXPECT_EQ(panel->GetPanelAppearance(PanelRow::Secondary).Font3D, 3);
    EXPECT_EQ(panel->state().CurrentPStyle, 1);
    EXPECT_FALSE(panel->state().CurrentPFlood);
    EXPECT_EQ(panel->state().CurrentSStyle, 1);
}

// Unlike text that does not convert, 0 and 13 are valid numbers, so the default 1 does not replace
// them. They lie just outside 1 to 25 and 1 to 12, and no menu entry matches them.
TEST_F(SavedSettings, StyleOutsideTheRangeSetsNoMark) {
    stored("Primary", "PStyle", "0");
    stored("Secondary", "SStyle", "13");
    load();
    EXPECT_TRUE(checkedStyles("mnuPStyle", 25).empty());
    EXPECT_TRUE(checkedStyles("mnuSStyle", 12).empty());
}

TEST_F(SavedSettings, UseSystemTakesTheWindowBackground) {
    stored("Primary", "BackColor", "255");
    stored("Secondary", "BackColor", "255");
    stored("Secondary", "UseSystem", "True");
    load();
    EXPECT_EQ(panel->SSPanel1->BackColor(), 255);
    // The stored 255 is overridden for the secondary row and its icon panel, while the primary row
    // above keeps its own 255.
    EXPECT_EQ(panel->SSPanel2->BackColor(), kButtonFace);
    EXPECT_EQ(panel->SSPanel3->BackColor(), kButtonFace);
}

TEST_F(SavedSettings, QuickLaunchKinds) {
    // A null quickLaunch or replace means the key is missing from the store. The custom caption
    // appears when three things meet: the quick launch is on, its kind is known and Replace is
    // "Yes".
    struct Case {
        const char* quickLaunch;
        const char* icon;
        const char* replace;
        const char* kind;     // QuickLaunchKind afterwards
        const char* picture;  // Image1's picture source
        const char* caption;  // of mnuExplorer
        bool iconShown;
    } cases[] = {
        {nullptr, "Control", nullptr, "Control", "Image40", "Windows &Explorer", true},
        {"Yes", "Norton", "Yes", "Norton", "Image3", "Norton File Manager", true},
        {"Yes", "ExplorerPlus", "No", "ExplorerPlus", "Image4", "Windows &Explorer", true},
        {"Yes", "ExplorerPlus2", "Yes", "ExplorerPlus2", "Image2", "Norton File Manager", true},
        {"Yes", "Explorer2", "Yes", "Explorer2", "Image41", "Norton File Manager", true},
        {"No", "Norton", "Yes", "", "Image1", "Windows &Explorer", false},
        {"Yes", "norton", "Yes", "", "Image1", "Windows &Explorer", true},  // no such kind
    };
    for (const Case& c : cases) {
        // Without this, a null field would pick up the value the previous case stored.
        fp.settings().removeSection(kAppName, "Secondary");
        if (c.quickLaunch) stored("Secondary", "QuickLaunch", c.quickLaunch);
        stored("Secondary", "QuickLaunchIcon", c.icon);
        if (c.replace) stored("Secondary", "Replace", c.replace);
        // The custom name and path are present in each case, so the expectations show when they
        // are used and when they are ignored.
        stored("Secondary", "CustomApp", "Norton File Manager");
        stored("Secondary", "CustomPath", "C:\\NORTON\\nfm.exe");
        load();
        EXPECT_EQ(panel->state().QuickLaunchKind, QString::fromLatin1(c.kind)) << c.icon;
        EXPECT_EQ(menu().Caption("mnuExplorer"), QString::fromLatin1(c.caption)) << c.icon;
        bool shown = false;
        panel->GetPanelAppearance(PanelRow::Secondary, &shown);
        EXPECT_EQ(shown, c.iconShown) << c.icon;
        // Image1 is the label under test, so picture("Image1") would compare it with itself. Its
        // expected picture is fetched by name from PanelPicture instead.
        const QImage expected = QString::fromLatin1(c.picture) == QLatin1String("Image1")
                                    ? PanelPicture(QStringLiteral("Image1")).toImage()
                                    : picture(c.picture);
        EXPECT_EQ(image1(), expected) << c.icon;
        const QuickLaunchKindRow* kind = FindQuickLaunchKind(QString::fromLatin1(c.kind));
        // The empty kind has no row in the table, so the lookup gives null and the path is
        // expected to be empty. For known kinds the path depends on fileManager, not on Replace.
        const bool fileManager = kind && kind->fileManager;
        EXPECT_EQ(panel->state().ExplorerCustomPath, fileManager ? QStringLiteral("C:\\NORTON\\nfm.exe") : QString())
            << c.icon;
    }
}

// Showing the icon moves the row right by 315 twips and takes the same amount from both widths:
// 1935 - 315 = 1620 and 1860 - 315 = 1575. The label stays 75 twips narrower than its row either
// way.
TEST_F(SavedSettings, QuickLaunchGeometry) {
    load();
    panel->SetQuickLaunch(false, QString());
    EXPECT_EQ(Twips(panel->SSPanel2).Left(), 0);
    EXPECT_EQ(Twips(panel->SSPanel2).Width(), 1935);
    EXPECT_EQ(Twips(panel->Label2).Width(), 1860);
    EXPECT_EQ(panel->state().QuickLaunchKind, QStringLiteral("Explorer"));  // the kind stays
    panel->SetQuickLaunch(true, QStringLiteral("Control"));
    EXPECT_EQ(Twips(panel->SSPanel2).Left(), 315);
    EXPECT_EQ(Twips(panel->SSPanel2).Width(), 1620);
    EXPECT_EQ(Twips(panel->Label2).Width(), 1575);
    EXPECT_EQ(panel->state().QuickLaunchKind, QStringLiteral("Control"));
}

TEST_F(SavedSettings, StyleOperationsMoveTheOneMark) {
    load();
    panel->SetPStyle(3);
    // The second call matters: the mark set for 3 has to be cleared when 18 gets its own.
    panel->SetPStyle(18);
    EXPECT_EQ(checkedStyles("mnuPStyle", 25), std::vector<int>{18});
    EXPECT_EQ(panel->state().CurrentPStyle, 18);
    // Choosing a style in the menu changes only the running program.
    menu().entry("mnuSStyle7")->trigger();
    EXPECT_EQ(checkedStyles("mnuSStyle", 12), std::vector<int>{7});
    EXPECT_EQ(panel->state().CurrentSStyle, 7);
    // An empty result means the key was never written.
    EXPECT_FALSE(read("Secondary", "SStyle"));
    // Choosing the checked entry again keeps its mark.
    menu().entry("mnuSStyle7")->trigger();
    // A checkable QAction flips its mark when triggered, so choosing the same style twice would
    // clear it unless the handler sets it again.
    EXPECT_EQ(checkedStyles("mnuSStyle", 12), std::vector<int>{7});
}

TEST_F(SavedSettings, SetPanelAppearanceReachesRowLabelAndIconPanel) {
    load();
    const PanelAppearance look{65280, 255, 16711680, 1, QStringLiteral("Tahoma")};
    // The icon panel's colour is a separate argument. 12345 differs from the look's back colour
    // 255, so mixing up the two would show.
    panel->SetPanelAppearance(PanelRow::Secondary, look, 12345);
    EXPECT_EQ(panel->GetPanelAppearance(PanelRow::Secondary), look);
    EXPECT_EQ(panel->SSPanel3->BackColor(), 12345);
    // 65280 is 255 * 256, the middle byte, hence pure green.
    EXPECT_EQ(panel->Label2->palette().color(QPalette::WindowText), QColor(0, 255, 0));
    EXPECT_EQ(panel->Label2->font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(panel->GetPanelAppearance(PanelRow::Primary).FontName, QStringLiteral("Arial"));
}

TEST_F(SavedSettings, FloodBarFollowsStyleAndSwitchWithinASecond) {
    // Free space comes first, then the total, both in bytes. Shifting by 20 multiplies by 1048576,
    // so 30 of 100 Mb are free and the bar stands at 30 percent.
    fp.drives->drives[QLatin1Char('C')].space = DiskSpace{quint64(30) << 20, quint64(100) << 20};
    stored("Primary", "PStyle", "20");
    load();
    fp.clock->advance(1000);
    EXPECT_EQ(panel->SSPanel1->Caption(), QStringLiteral("Drive C: 30.00Mb free"));
    EXPECT_EQ(panel->SSPanel1->FloodPercent(), 30);
    // The percentage is set even with the switch off; the flood type is what keeps the bar from
    // being drawn.
    EXPECT_EQ(panel->SSPanel1->FloodType(), 0);
    // The panel itself is still hidden one second after loading, so isVisible() would be false
    // whatever the label's own setting. isVisibleTo() tells whether the label would show along
    // with the panel.
    EXPECT_FALSE(panel->Label1->isVisibleTo(panel.get()));
    // Written straight into the state, so nothing changes until the next tick reads it.
    panel->state().CurrentPFlood = true;
    fp.clock->advance(1000);
    EXPECT_EQ(panel->SSPanel1->FloodType(), 1);
    EXPECT_TRUE(panel->Label1->isVisibleTo(panel.get()));
    EXPECT_EQ(panel->Label1->text(), QStringLiteral("Drive C: 30.00Mb free"));
    // Style 22 never floods.
    panel->SetPStyle(22);
    fp.clock->advance(1000);
    EXPECT_EQ(panel->SSPanel1->FloodType(), 0);
    EXPECT_FALSE(panel->Label1->isVisibleTo(panel.get()));
    // A style outside the range leaves bar and label as they are.
    panel->SetPStyle(23);
    // This tick brings the bar back under style 23. Style 22 had switched it off, and from there a
    // bar left alone by style 0 could not be told from one turned off.
    fp.clock->advance(1000);
    panel->state().CurrentPStyle = 0;
    fp.clock->advance(1000);
    EXPECT_EQ(panel->SSPanel1->FloodType(), 1);
    EXPECT_TRUE(panel->Label1->isVisibleTo(panel.get()));
}

TEST_F(SavedSettings, OneTickMakesOneMemoryQuery) {
    stored("Primary", "PStyle", "22");
    load();
    // The counters are read after load(), so queries made while loading do not count towards the
    // tick.
    const int memoryBefore = fp.memory->queries, disksBefore = fp.drives->queries;
    fp.clock->advance(1000);
    EXPECT_EQ(fp.memory->queries - memoryBefore, 1);
    EXPECT_EQ(fp.drives->queries - disksBefore, 3);
}

// The secondary row's bar follows its own switch, only for its two flood styles; its overlay
// label carries the row's text for those styles, whatever the switch.
TEST_F(SavedSettings, SecondaryFloodFollowsItsOwnSwitchAndStyle) {
    fp.drives->drives[QLatin1Char('C')].space = DiskSpace{quint64(30) << 20, quint64(100) << 20};
    // For styles 11 and 12 the two switches are always opposite, so a bar that followed the
    // primary switch would fail. The other styles have both switches on and still expect no bar.
    const struct {
        int style;
        bool primaryFlood, secondaryFlood;
        bool bar;
    } cases[] = {
        {11, false, true, true},  {12, false, true, true}, {11, true, false, false},
        {12, true, false, false}, {7, true, true, false},  {8, true, true, false},
        {9, true, true, false},   {10, true, true, false}, {1, true, true, false},
    };
    load();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        // From a row that shows its bar.
        panel->state().CurrentPFlood = false;
        panel->state().CurrentSFlood = true;
        panel->SetSStyle(12);
        fp.clock->advance(1000);
        // Stops the test if the bar did not come on, since the cases that expect no bar would
        // otherwise pass without anything being switched off.
        ASSERT_EQ(panel->SSPanel2->FloodType(), 1);

        panel->state().CurrentPFlood = c.primaryFlood;
        panel->state().CurrentSFlood = c.secondaryFlood;
        panel->SetSStyle(c.style);
        fp.clock->advance(1000);
        EXPECT_EQ(panel->SSPanel2->FloodType(), c.bar ? 1 : 0);
        EXPECT_EQ(panel->Label2->isVisibleTo(panel.get()), c.bar);
        // This also covers the cases with the switch off, where the label is hidden but must still
        // hold the current text.
        if (c.style >= 11) {
            EXPECT_EQ(panel->Label2->text(), panel->SSPanel2->Caption());
            EXPECT_EQ(panel->Label2->text(),
                      QString::fromLatin1(c.style == 11 ? "Drive C: 30.00Mb" : "Memory Load:56%"));
        }
    }
}
