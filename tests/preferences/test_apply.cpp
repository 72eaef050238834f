// The two commits: their refusals, the keys written and left alone, the style numbers, and the
// choices that reach the running panel.
#include "PreferencesFixture.h"
#include "controls/VbColor.h"
#include "panel/Accessories.h"
#include <QDir>
#include <QFileInfo>

namespace {
// Opens the dialog over a running panel, sets its numbered controls as a user would and then
// presses one of the two commit buttons. Results are read back from three places: the settings
// store, the panel's live state and the menu. Refusals show up as recorded message boxes, with the
// store's bytes compared before and after. Values meant for the panel's start go into the store
// ahead of start(), and start() has to run before withDialog().
class Apply : public PreferencesFixture {
protected:
    // Command 7 saves and applies; command 6 applies and leaves the store alone.
    void commit(frmPreference& d, bool save) { click(d.Command(save ? 7 : 6)); }
};
}  // namespace

// The same choices are checked twice after one commit: as stored text and as the panel's live
// state. The accessory boxes are not touched, so Backup, stored as No, is written as No again.
TEST_F(Apply, SaveWritesTheFourSectionsInOrderThenApplies) {
    stored("Accessories", "Backup", "No");  // a section that exists keeps its key order
    start();
    withDialog([&](frmPreference& d) {
        click(d.Option(7));
        // The second drive letter. It is stored as PD2 and reaches the panel as PDriveRoots[1],
        // which counts from 0 and holds a root, so G becomes G:\.
        choose(d.Combo(13), "G");
        click(d.Check(34));
        click(d.Option(13));
        // List 5 covers the secondary styles 7 to 10, and 19:59 is its fourth item, so the number
        // written is 6 + 4 = 10.
        choose(d.Combo(5), "19:59");
        click(d.Option(29));
        // Box 36 is not clicked in this test: the Replace value Yes expected below is the state it
        // already had.
        d.lstApp->setEditText("Norton File Manager");
        d.txtPath->setText("C:\\NFM\\nfm.exe");
        click(d.Check(3));
        choose(d.Combo(11), "D");
        choose(d.Combo(12), "75");
        click(d.Check(16));
        click(d.Option(25));
        click(d.Check(37));
        commit(d, true);
        // A commit that goes through hides the dialog by itself; a refused one leaves it open.
        EXPECT_FALSE(d.isVisible());
    });
    // The key lists compare in order, and the two rows differ: Primary has FloodColor before
    // BackColor, Secondary has it after.
    EXPECT_EQ(keysOf("Primary"), QStringList({"PD1", "PD2", "PD3", "PD4", "PD5", "ForeColor", "FloodColor", "BackColor",
                                              "Font3D", "FontName", "UseSystem", "PFlood", "PStyle"}));
    EXPECT_EQ(keysOf("Secondary"),
              QStringList({"SD1", "ForeColor", "BackColor", "FloodColor", "Font3D", "FontName", "UseSystem", "SFlood",
                           "SStyle", "QuickLaunch", "QuickLaunchIcon", "CustomApp", "CustomPath", "Replace"}));
    EXPECT_EQ(keysOf("Warn"), QStringList({"Warn", "WarnDrive", "WarnCapacity", "Adjust", "AdjustStyle", "Tray"}));
    QStringList accessories;
    // Built from the accessory table, so an entry added there is expected in the store too, at the
    // same place.
    for (const AccessoryEntry& a : kAccessories) accessories << a.key;
    EXPECT_EQ(keysOf("Accessories"), accessories);
    // Booleans are written in two spellings: flood and UseSystem as True or False, the other
    // switches as Yes or No. Code that reads a key has to compare with the matching pair.
    const struct {
        const char *section, *key, *value;
    } expected[] = {
        {"Primary", "PD2", "G"},          {"Primary", "PD4", "D"},          {"Primary", "ForeColor", "0"},
        {"Primary", "BackColor", "12632256"}, {"Primary", "Font3D", "3"},   {"Primary", "FontName", "Arial"},
        {"Primary", "UseSystem", "False"}, {"Primary", "PFlood", "True"},   {"Primary", "PStyle", "21"},
        {"Secondary", "SStyle", "10"},    {"Secondary", "QuickLaunch", "Yes"}, {"Secondary", "QuickLaunchIcon", "Norton"},
        {"Secondary", "CustomApp", "Norton File Manager"}, {"Secondary", "CustomPath", "C:\\NFM\\nfm.exe"},
        {"Secondary", "Replace", "Yes"},  {"Warn", "Warn", "Yes"},          {"Warn", "WarnDrive", "D"},
        {"Warn", "WarnCapacity", "75"},   {"Warn", "Adjust", "Yes"},        {"Warn", "AdjustStyle", "5"},
        {"Warn", "Tray", "Yes"},          {"Accessories", "Backup", "No"}, {"Accessories", "Defrag", "No"},
    };
    for (const auto& e : expected) EXPECT_EQ(read(e.section, e.key), e.value) << e.section << "/" << e.key;
    // and applied
    EXPECT_EQ(panel->state().CurrentPStyle, 21);
    EXPECT_TRUE(menu().Checked("mnuPStyle21"));
    EXPECT_EQ(panel->state().PDriveRoots[1], "G:\\");
    EXPECT_TRUE(panel->state().CurrentPFlood);
    EXPECT_EQ(panel->state().CurrentSStyle, 10);
    EXPECT_EQ(panel->state().QuickLaunchKind, "Norton");
    EXPECT_EQ(panel->state().ExplorerCustomPath, "C:\\NFM\\nfm.exe");
    EXPECT_EQ(menu().Caption("mnuExplorer"), "Norton File Manager");
    EXPECT_TRUE(panel->Timer2().running());
    EXPECT_EQ(panel->state().WarnDriveRoot, "D:\\");
    EXPECT_EQ(panel->state().WarnThreshold, 75);
    EXPECT_EQ(panel->state().TrayState, "On");
    // The scan timer stands at 0 while the dialog is open, so 5000 shows that the commit set it
    // going again.
    EXPECT_EQ(panel->Timer3().interval(), 5000);
}

TEST_F(Apply, ApplyingWithoutSavingWritesNothingAndChangesTheRunningPanel) {
    start();
    // The whole store is compared as bytes, so a key that is added, or merely moved, would show as
    // well as a changed value.
    const QByteArray before = settingsBytes();
    withDialog([&](frmPreference& d) {
        click(d.Option(26));
        click(d.Option(30));
        click(d.Check(35));
        // The answer has to be queued before the click that asks for a colour. Command 1 takes it
        // as the primary foreground, command 4 further down as the secondary background.
        fp.dialogs->colourAnswers.push_back(255);
        click(d.Command(1));
        click(d.Option(2));
        click(d.Option(32));
        fp.dialogs->colourAnswers.push_back(65280);
        click(d.Command(4));
        click(d.Check(33));  // the icon hidden
        click(d.Check(1));   // no live effect
        commit(d, false);
    });
    EXPECT_EQ(settingsBytes(), before);
    EXPECT_EQ(panel->state().CurrentPStyle, 23);
    EXPECT_EQ(panel->state().CurrentSStyle, 12);
    EXPECT_TRUE(panel->state().CurrentSFlood);
    // The fields run foreground, background, flood colour, 3-D effect and font. Three were changed
    // here: 255 by the colour button, 1 (raised) by option 2 and the font by option 32. The other
    // two must come through untouched.
    EXPECT_EQ(panel->GetPanelAppearance(PanelRow::Primary),
              (PanelAppearance{255, kButtonFace, kLightBlue, 1, "Times New Roman"}));
    EXPECT_EQ(panel->Label1->font().family(), "Times New Roman");
    // Starts as the opposite of what is expected, so the check below fails if the call does not
    // fill it in.
    bool shown = true;
    EXPECT_EQ(panel->GetPanelAppearance(PanelRow::Secondary, &shown).BackColor, 65280);
    EXPECT_EQ(panel->SSPanel3->BackColor(), 65280);
    EXPECT_FALSE(shown);
    EXPECT_EQ(panel->state().QuickLaunchKind, "Explorer");  // kept while the icon is hidden
    EXPECT_FALSE(panel->Timer2().running());
    EXPECT_EQ(panel->state().TrayState, "Off");
}

// A value whose switch is off is not written, so a save keeps what the store held for it.
TEST_F(Apply, KeysTheChoicesDoNotNeedKeepTheirStoredValues) {
    const std::pair<const char*, const char*> kept[] = {
        {"QuickLaunchIcon", "Norton"}, {"CustomApp", "Old"}, {"CustomPath", "c:\\old.exe"}, {"Replace", "Yes"}};
    for (const auto& [key, value] : kept) stored("Secondary", key, value);
    // With the warning off the lists open at C and 50, not at these values. Writing from the lists
    // regardless would turn Q into C and 150 into 50.
    stored("Warn", "WarnDrive", "Q");
    stored("Warn", "WarnCapacity", "150");
    stored("Warn", "AdjustStyle", "3");
    stored("Primary", "PStyle", "7");
    start();
    // Runs before the dialog opens, so the stopped timer at the end is a change from this state
    // and not merely how the panel began.
    panel->StartLowDiskCheck("C", 20);
    withDialog([&](frmPreference& d) {
        click(d.Check(33));          // icon off
        // The style number is found by comparing the preview with the samples. Without a match
        // there is no number to write, and both the stored and the running style stay at 7.
        d.Panel(2)->setCaption("?");  // a preview that matches no sample
        commit(d, true);
    });
    EXPECT_EQ(read("Secondary", "QuickLaunch"), "No");
    for (const auto& [key, value] : kept) EXPECT_EQ(read("Secondary", key), value) << key;
    EXPECT_EQ(read("Warn", "Warn"), "No");
    EXPECT_EQ(read("Warn", "WarnDrive"), "Q");
    EXPECT_EQ(read("Warn", "WarnCapacity"), "150");
    EXPECT_EQ(read("Warn", "Adjust"), "No");
    EXPECT_EQ(read("Warn", "AdjustStyle"), "3");
    EXPECT_EQ(read("Primary", "PStyle"), "7");
    EXPECT_EQ(panel->state().CurrentPStyle, 7);
    EXPECT_TRUE(menu().Checked("mnuPStyle7"));
    EXPECT_FALSE(panel->Timer2().running());  // stops at once
    EXPECT_EQ(panel->state().QuickLaunchKind, "Norton");  // as the start set it
}

// The name is compared whole, and case and blanks count: a leading blank or lower case gives
// Explorer2, the kind for a file manager not known by name.
TEST_F(Apply, TheKindComesFromTheExactName) {
    // The rows run against one panel and one store, and the block after the loop needs the last
    // row: the dialog then reopens with "norton file manager" in the App box.
    const std::pair<const char*, const char*> cases[] = {{"Mijenix ExplorerPlus 2.0", "ExplorerPlus2"},
                                                         {"MicroHelp ExplorerPlus", "ExplorerPlus"},
                                                         {"Norton File Manager", "Norton"},
                                                         {" Norton File Manager", "Explorer2"},
                                                         {"norton file manager", "Explorer2"}};
    start();
    for (const auto& [name, kind] : cases) {
        withDialog([&](frmPreference& d) {
            click(d.Option(29));
            d.lstApp->setEditText(name);
            d.txtPath->setText("c:\\fm.exe");
            // A click toggles, so the box is clicked only when ticked. Left clear, it stores
            // Replace as No and the menu keeps its own caption.
            if (d.Check(36)->Value()) click(d.Check(36));
            commit(d, true);
        });
        EXPECT_EQ(read("Secondary", "QuickLaunchIcon"), kind) << name;
        EXPECT_EQ(panel->state().QuickLaunchKind, kind);
        EXPECT_EQ(read("Secondary", "Replace"), "No");
        EXPECT_EQ(menu().Caption("mnuExplorer"), "Windows &Explorer");
    }
    // Back to Windows Explorer: the entry keeps the replacement until the next start.
    withDialog([&](frmPreference& d) {
        click(d.Option(29));
        // The loop left this box clear, so one click ticks it.
        click(d.Check(36));
        commit(d, false);
    });
    EXPECT_EQ(menu().Caption("mnuExplorer"), "norton file manager");
    withDialog([&](frmPreference& d) {
        click(d.Option(11));
        commit(d, false);
    });
    EXPECT_EQ(menu().Caption("mnuExplorer"), "norton file manager");
    EXPECT_EQ(panel->state().ExplorerCustomPath, "c:\\fm.exe");
}

// Blanks count as nothing in both fields, and the name is checked before the path. The second row
// therefore needs a usable name to get as far as the path message.
TEST_F(Apply, ACustomFileManagerNeedsANameAndAPath) {
    const struct {
        const char *name, *path, *message;
        bool focusOnName;
    } cases[] = {
        {"   ", "c:\\fm.exe",
         "You need to provide a brief description for the file management application that wou wished to quick "
         "launch.",
         true},
        {"FM", "  ",
         "You need to provide the path for the file management application that wou wished to quick launch.\r\rYou "
         "can click the Browse button to select a file.",
         false},
    };
    start();
    const QByteArray before = settingsBytes();
    for (const auto& c : cases) {
        for (bool save : {true, false}) {
            // The recorder lasts for the whole test; without clearing it the count of one below
            // would fail from the second round on.
            fp.dialogs->boxes.clear();
            withDialog([&](frmPreference& d) {
                click(d.Option(29));
                d.lstApp->setEditText(c.name);
                d.txtPath->setText(c.path);
                // Puts another page in front, so the refusal has to bring back the secondary page
                // with the field in question. The tab strip does not follow and still reports tab
                // 4.
                clickTab(d.TabStrip1, 4);
                commit(d, save);
                EXPECT_TRUE(d.isVisible());
                EXPECT_TRUE(d.SSSecondary->isVisible());
                EXPECT_FALSE(d.SSAccessories->isVisible());
                EXPECT_EQ(d.TabStrip1->SelectedItem(), 4);
                QWidget* focus = c.focusOnName ? static_cast<QWidget*>(d.lstApp) : d.txtPath;
                // A test window may not be the active one, and then the application has no focus
                // widget although the dialog still knows its own, so both are asked. A child
                // counts too, because an editable combo box can leave the focus to its line edit.
                EXPECT_TRUE(QApplication::focusWidget() == focus || focus->isAncestorOf(QApplication::focusWidget()) ||
                            focus->hasFocus() || d.focusWidget() == focus || focus->isAncestorOf(d.focusWidget()));
            });
            // ASSERT rather than EXPECT, since the lines below index the first box.
            ASSERT_EQ(fp.dialogs->boxes.size(), 1u);
            EXPECT_EQ(fp.dialogs->boxes[0].text, c.message);
            EXPECT_EQ(fp.dialogs->boxes[0].style, 48);
            EXPECT_EQ(fp.dialogs->boxes[0].title, "vantaSTRIP42");
        }
    }
    EXPECT_EQ(settingsBytes(), before);
    EXPECT_EQ(panel->state().QuickLaunchKind, "Explorer");
}

TEST_F(Apply, AtLeastOneAccessory) {
    start();
    const QByteArray before = settingsBytes();
    for (bool save : {false, true}) {
        fp.dialogs->boxes.clear();
        fp.dialogs->events.clear();
        withDialog([&](frmPreference& d) {
            // Numbers 4 to 32 are accessory boxes except 16, the Adjust switch, so 28 boxes are
            // cleared. setValue() gives a known state, where a click would toggle.
            for (int box = 4; box <= 32; ++box)
                if (box != 16) d.Check(box)->setValue(false);
            clickTab(d.TabStrip1, 3);
            commit(d, save);
            EXPECT_TRUE(d.isVisible());
            // The page in front stays, unlike the refusal of a custom file manager, which turns to
            // its own page.
            EXPECT_TRUE(d.SSLow->isVisible());
        });
        ASSERT_EQ(fp.dialogs->boxes.size(), 1u);
        EXPECT_EQ(fp.dialogs->events, (std::vector<QString>{"beep", "box"}));
        EXPECT_EQ(fp.dialogs->boxes[0].style, 64);
        EXPECT_EQ(fp.dialogs->boxes[0].text, save ? "You must select at least one accessory on the Accessories tab page."
                                                  : "You must at least one accessory on the Accessories tab page.");
    }
    EXPECT_EQ(settingsBytes(), before);

    // One box is enough, and then only its entry shows.
    withDialog([&](frmPreference& d) {
        // Box 18 belongs to Messaging, the one entry expected in the menu below.
        for (int box = 4; box <= 32; ++box)
            if (box != 16) d.Check(box)->setValue(box == 18);
        commit(d, true);
    });
    for (const AccessoryEntry& a : kAccessories)
        EXPECT_EQ(menu().Visible(QString("mnu") + a.key), QString(a.key) == "Messaging") << a.key;
    EXPECT_EQ(read("Accessories", "Messaging"), "Yes");
}

TEST_F(Apply, TrayAndUseSystemColour) {
    start();
    withDialog([&](frmPreference& d) {
        // Applied without saving, so the tick found on reopening comes from the live icon and not
        // from the store.
        click(d.Check(37));
        commit(d, false);
    });
    withDialog([&](frmPreference& d) {
        EXPECT_TRUE(d.Check(37)->Value());
        // Box 2 gives the secondary row the system colour. The save writes the flag and also the
        // resulting number as BackColor.
        click(d.Check(2));
        commit(d, true);
    });
    EXPECT_EQ(fp.tray->shown, true);
    EXPECT_EQ(panel->state().TrayState, "On");
    EXPECT_EQ(read("Secondary", "UseSystem"), "True");
    EXPECT_EQ(read("Secondary", "BackColor"), QString::number(kButtonFace));
    EXPECT_EQ(panel->SSPanel3->BackColor(), kButtonFace);
    // Reopened: the box is clear again, and the colour the row shows is what is written.
    withDialog([&](frmPreference& d) { commit(d, true); });
    EXPECT_EQ(read("Secondary", "UseSystem"), "False");
    EXPECT_EQ(read("Secondary", "BackColor"), QString::number(kButtonFace));
}

TEST_F(Apply, AStoreThatCannotBeWrittenStopsTheSaveBeforeAnythingIsApplied) {
    start();
    const QString folder = QFileInfo(fp.settings().path()).absolutePath();
    withDialog([&](frmPreference& d) {
        // Option 28 stands for style 25, so a panel still at style 1 afterwards shows that nothing
        // was applied ahead of the failed write.
        click(d.Option(28));
        ASSERT_TRUE(QDir(folder).removeRecursively());
        // A plain file under the folder's own name keeps the folder from being created again, so
        // the write fails even for a user whom read-only permissions would not stop.
        QFile blocker(folder);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        commit(d, true);
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(fp.dialogs->boxes.size(), 1u);
        EXPECT_EQ(fp.dialogs->boxes[0].style, 48);
        EXPECT_TRUE(fp.dialogs->boxes[0].text.startsWith("The preferences could not be saved.\r\r"));
    });
    EXPECT_EQ(panel->state().CurrentPStyle, 1);
}

// The App box takes the letters typed, nothing more: with the focus in it (when Qt's own completer
// would be at work) a prefix of a listed name stays that prefix, and is what is applied and stored.
TEST_F(Apply, TheAppBoxKeepsWhatIsTypedLetterByLetter) {
    start();
    withDialog([&](frmPreference& d) {
        click(d.Option(29));
        QLineEdit* edit = d.lstApp->lineEdit();
        // QLineEdit connects its completer when it receives the focus. The event is sent by hand
        // so that this happens even if the test window never becomes active.
        QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(edit, &focus);
        // QPixmap offers no comparison by content, so the pictures are compared as images.
        const auto icon = [&] { return d.Image(3)->pixmap().toImage(); };
        // One letter short of a known name: the picture follows the text at each edit and stays
        // the general one until the whole name is there.
        QTest::keyClicks(edit, "Norton File Manage");
        EXPECT_EQ(d.lstApp->currentText(), "Norton File Manage");
        EXPECT_EQ(icon(), d.Image(41)->pixmap().toImage()) << "the Norton picture before the last letter";
        QTest::keyClicks(edit, "r");
        EXPECT_EQ(icon(), d.Image(2)->pixmap().toImage());
        edit->clear();
        // Apart from case, "mi" begins both "Mijenix" and "MicroHelp", so a completer ignoring
        // case could lengthen it.
        QTest::keyClicks(edit, "mi");
        EXPECT_EQ(d.lstApp->currentText(), "mi");
        edit->clear();
        QTest::keyClicks(edit, "Norton");
        // An editable combo box handles Return itself, so the text is read again after the key.
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(d.lstApp->currentText(), "Norton");
        d.txtPath->setText("c:\\nfm\\nfm.exe");
        if (!d.Check(36)->Value()) click(d.Check(36));
        commit(d, true);
    });
    EXPECT_EQ(read("Secondary", "CustomApp"), "Norton");
    // A prefix is not a match: "Norton" alone gets the general kind, though the full name would
    // give Norton.
    EXPECT_EQ(read("Secondary", "QuickLaunchIcon"), "Explorer2");
    EXPECT_EQ(menu().Caption("mnuExplorer"), "Norton");
}
