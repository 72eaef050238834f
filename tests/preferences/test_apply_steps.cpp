// The commits' steps: the keys the two built-in quick-launch kinds write, the secondary drive
// reaching the panel, and the order of the refusals, the save and the changes to the panel.
#include "PreferencesFixture.h"
#include <QAction>

namespace {
class ApplySteps : public PreferencesFixture {
protected:
    void commit(frmPreference& d, bool save) { click(d.Command(save ? 7 : 6)); }
};
}  // namespace

// Windows Explorer and Control Panel write the switch and the kind only; the custom file
// manager's keys keep what the store holds, even after the dialog held other texts for them.
TEST_F(ApplySteps, TheBuiltInKindsWriteTheSwitchAndTheKindOnly) {
    const struct {
        int option;
        const char* kind;
    } cases[] = {{11, "Explorer"}, {17, "Control"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        fp.settings().removeSection(kAppName, "Secondary");
        stored("Secondary", "QuickLaunchIcon", "Norton");
        stored("Secondary", "CustomApp", "Old");
        stored("Secondary", "CustomPath", "c:\\old.exe");
        stored("Secondary", "Replace", "No");
        start();
        withDialog([&](frmPreference& d) {
            ASSERT_TRUE(d.Option(29)->Value());
            d.lstApp->setEditText("New");
            d.txtPath->setText("c:\\new.exe");
            click(d.Check(36));
            click(d.Option(c.option));
            commit(d, true);
        });
        EXPECT_EQ(read("Secondary", "QuickLaunch"), QStringLiteral("Yes"));
        EXPECT_EQ(read("Secondary", "QuickLaunchIcon"), QString::fromLatin1(c.kind));
        EXPECT_EQ(read("Secondary", "CustomApp"), QStringLiteral("Old"));
        EXPECT_EQ(read("Secondary", "CustomPath"), QStringLiteral("c:\\old.exe"));
        EXPECT_EQ(read("Secondary", "Replace"), QStringLiteral("No"));
        EXPECT_EQ(panel->state().QuickLaunchKind, QString::fromLatin1(c.kind));
        preferences.reset();
        panel.reset();
    }
}

TEST_F(ApplySteps, TheSecondaryDriveReachesThePanel) {
    stored("Secondary", "SStyle", "11");
    start();
    for (bool save : {false, true}) {
        SCOPED_TRACE(save);
        const char* letter = save ? "G" : "H";
        withDialog([&](frmPreference& d) {
            choose(d.Combo(10), letter);
            commit(d, save);
        });
        EXPECT_EQ(panel->state().SDriveRoot, QString::fromLatin1(letter) + ":\\");
        fp.clock->advance(1000);  // the row shows that drive (which does not exist here)
        EXPECT_EQ(panel->SSPanel2->Caption(), QStringLiteral("Drive %1: .00Mb").arg(letter));
    }
}

// The quick-launch check comes before the accessory check, and a refusal applies nothing.
TEST_F(ApplySteps, TheFirstRefusalEndsTheCommandBeforeAnythingIsApplied) {
    start();
    const QByteArray before = settingsBytes();
    for (bool save : {false, true}) {
        SCOPED_TRACE(save);
        fp.dialogs->boxes.clear();
        withDialog([&](frmPreference& d) {
            click(d.Option(26));
            click(d.Check(37));
            click(d.Option(29));
            d.lstApp->setEditText("  ");
            d.txtPath->setText("c:\\fm.exe");
            for (int box = 4; box <= 32; ++box)
                if (box != 16) d.Check(box)->setValue(false);
            commit(d, save);
            EXPECT_TRUE(d.isVisible());
        });
        ASSERT_EQ(fp.dialogs->boxes.size(), 1u);
        EXPECT_EQ(fp.dialogs->boxes[0].style, 48);
        EXPECT_TRUE(fp.dialogs->boxes[0].text.startsWith("You need to provide a brief description"));
        EXPECT_EQ(panel->state().CurrentPStyle, 1);
        EXPECT_FALSE(fp.tray->present());
    }
    EXPECT_EQ(settingsBytes(), before);
}

// The changes reach the running panel in their order: the primary row (drives, look, flood,
// then its style), the secondary row likewise, the quick launch, the low-disk check, the icon,
// then the accessory entries, the shown ones before the hidden ones; the dialog closes last.
TEST_F(ApplySteps, TheChangesReachThePanelInTheirOrder) {
    stored("Accessories", "Backup", "Yes");
    stored("Accessories", "WordPad", "No");
    start();
    struct Seen {
        QString entry;
        QString primaryDrive, secondaryDrive, kind;
        qint32 primaryColour, secondaryColour;
        bool primaryFlood, secondaryFlood, checking, dialogOpen;
        int icons;
    };
    std::vector<Seen> seen;
    frmPreference* open = nullptr;
    const auto watch = [&](const char* name, std::function<bool(QAction*)> when) {
        QAction* a = menu().entry(name);
        QObject::connect(a, &QAction::changed, a, [&, a, name, when] {
            if (!open || !when(a)) return;
            const PanelState& s = panel->state();
            seen.push_back({name, s.PDriveRoots[0], s.SDriveRoot, s.QuickLaunchKind,
                            panel->GetPanelAppearance(PanelRow::Primary).ForeColor,
                            panel->GetPanelAppearance(PanelRow::Secondary).BackColor, s.CurrentPFlood,
                            s.CurrentSFlood, panel->Timer2().running(), open->isVisible(), fp.tray->adds});
        });
    };
    watch("mnuPStyle23", [](QAction* a) { return a->isChecked(); });
    watch("mnuSStyle12", [](QAction* a) { return a->isChecked(); });
    watch("mnuExplorer", [](QAction* a) { return a->text() == "Norton File Manager"; });
    watch("mnuWordPad", [](QAction* a) { return a->isVisible(); });
    watch("mnuBackup", [](QAction* a) { return !a->isVisible(); });

    withDialog([&](frmPreference& d) {
        choose(d.Combo(6), "F");
        fp.dialogs->colourAnswers.push_back(255);
        click(d.Command(1));
        click(d.Option(26));
        click(d.Check(34));
        choose(d.Combo(10), "H");
        fp.dialogs->colourAnswers.push_back(65280);
        click(d.Command(4));
        click(d.Option(30));
        click(d.Check(35));
        click(d.Option(29));
        d.lstApp->setEditText("Norton File Manager");
        d.txtPath->setText("c:\\nfm.exe");
        if (!d.Check(36)->Value()) click(d.Check(36));
        click(d.Check(3));
        click(d.Check(37));
        click(d.Check(4));
        click(d.Check(17));
        open = &d;
        commit(d, false);
        open = nullptr;
    });
    ASSERT_EQ(seen.size(), 5u);
    const QStringList order = {seen[0].entry, seen[1].entry, seen[2].entry, seen[3].entry, seen[4].entry};
    EXPECT_EQ(order, QStringList({"mnuPStyle23", "mnuSStyle12", "mnuExplorer", "mnuWordPad", "mnuBackup"}));
    for (const Seen& s : seen) EXPECT_TRUE(s.dialogOpen) << s.entry.toStdString();
    // The primary style: after the row's drives, look and flood, before the secondary row.
    EXPECT_EQ(seen[0].primaryDrive, QStringLiteral("F:\\"));
    EXPECT_EQ(seen[0].primaryColour, 255);
    EXPECT_TRUE(seen[0].primaryFlood);
    EXPECT_EQ(seen[0].secondaryDrive, QStringLiteral("C:\\"));
    // The secondary style: after its row's drive, look and flood, before the quick launch.
    EXPECT_EQ(seen[1].secondaryDrive, QStringLiteral("H:\\"));
    EXPECT_EQ(seen[1].secondaryColour, 65280);
    EXPECT_TRUE(seen[1].secondaryFlood);
    EXPECT_EQ(seen[1].kind, QStringLiteral("Explorer"));
    // The quick launch: before the low-disk check and the icon.
    EXPECT_EQ(seen[2].kind, QStringLiteral("Norton"));
    EXPECT_FALSE(seen[2].checking);
    EXPECT_EQ(seen[2].icons, 0);
    // The accessories: after both.
    EXPECT_TRUE(seen[3].checking);
    EXPECT_EQ(seen[3].icons, 1);
}
