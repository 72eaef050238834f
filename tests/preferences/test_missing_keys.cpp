// What the dialog reads when a key is missing from the store: its load's defaults for the
// custom file manager's name and the start-up anchor, and its two ways out's threshold.
#include "PreferencesFixture.h"

namespace {
class MissingKeys : public PreferencesFixture {};
}  // namespace

TEST_F(MissingKeys, ACustomKindWithoutANameShowsWindowsExplorer) {
    stored("Secondary", "QuickLaunchIcon", "Explorer2");
    stored("Secondary", "CustomPath", "c:\\tools\\fm.exe");
    start();
    frmPreference& d = loaded();
    ASSERT_TRUE(d.Option(29)->Value());
    EXPECT_EQ(d.lstApp->currentText(), QStringLiteral("Windows Explorer"));
    EXPECT_EQ(d.txtPath->text(), QStringLiteral("c:\\tools\\fm.exe"));
}

TEST_F(MissingKeys, AdjustingWithoutAnAnchorTurnsOnTheFirst) {
    stored("Warn", "Adjust", "Yes");
    start();
    frmPreference& d = loaded();
    ASSERT_TRUE(d.Check(16)->Value());
    for (int anchor : {18, 19, 20, 21, 25, 22})
        EXPECT_EQ(d.Option(anchor)->Value(), anchor == 18) << "SSOption" << anchor;
}

// Without a stored threshold, "cancel" and the close box start the check at 20 Mb, not at the
// 50 that the dialog's list shows.
TEST_F(MissingKeys, TheWaysOutStartTheCheckAtTwentyMb) {
    stored("Warn", "Warn", "Yes");
    stored("Warn", "WarnDrive", "D");
    start();
    for (int closer : {8, 24}) {
        SCOPED_TRACE(closer);
        panel->StartLowDiskCheck("E", 150);  // as an earlier apply without saving left it
        withDialog([&](frmPreference& d) {
            EXPECT_EQ(d.Combo(12)->currentText(), QStringLiteral("50"));
            click(closer == 24 ? static_cast<QWidget*>(d.Panel(24)) : d.Command(8));
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_TRUE(panel->Timer2().running());
        EXPECT_EQ(panel->state().WarnDriveRoot, QStringLiteral("D:\\"));
        EXPECT_EQ(panel->state().WarnThreshold, 20);
    }
}
