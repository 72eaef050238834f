// Editing a position's description or path where it stands in the launch-menu editor.
#include "ConfigureFixture.h"
#include "controls/SSControls.h"

namespace {
// Walks the launch-menu editor through in-place edits and checks the open box, the items in
// memory, the captions and, in two tests, the store. SetUp fills positions 2, 5 and 9 and opens
// the dialog. A test then opens a description box with dblClick(n) or a path box with
// rightPress(n), changes its text, and presses another widget to see whether the edit is
// committed. While a box is open most of the editor is disabled, and expectEditorEnabled checks
// both states.
class EditInPlace : public ConfigureFixture {
protected:
    void SetUp() override {
        ConfigureFixture::SetUp();
        item(2, "Two", R"(C:\two.exe)", "3");
        // The right-press test relies on this missing path: the path box must then open with
        // "(none)".
        item(5, "Five", nullptr, "1");  // its path never stored
        item(9, "Nine", R"(C:\nine.exe -x)", "6");
        open();
    }
    // What StartEdit disables; the rest stays usable.
    std::vector<QWidget*> editor() const {
        frmConfigure& d = *dlg;
        return {d.SSPanel3,     d.SSPanel4,     d.SSPanel5,  d.SSPanel6,   d.SSPanel7,   d.SSPanel8,
                d.SSPanel10,    d.SSPanel15,    d.SSPanel16, d.SSFrame2,   d.txtPath,    d.txtDescription,
                d.optMaximised, d.optMinimised, d.optNormal, d.SSCommand1, d.SSCommand2, d.SSCommand3,
                d.SSCommand5,   d.SSCommand6,   d.SSCommand8};
    }
    // Positions 1 and 15 stand for both ends of the range. Several of these widgets must stay
    // enabled because a press on them ends an edit, and Qt sends no mouse events to a disabled
    // widget. SSPanel12 closes the dialog even with a box open, while SSPanel13 stays enabled but
    // does not commit.
    std::vector<QWidget*> alwaysUsable() const {
        frmConfigure& d = *dlg;
        return {d.Position(1), d.Position(15), d.SSFrame1,  d.SSPanel1, d.SSPanel9,
                d.SSPanel13,   d.SSPanel11,    d.SSPanel14, d.SSPanel12};
    }
    // Pass false while a box is open and true once it has closed. Timer2 and Timer3 pause during
    // an edit, but Timer1 keeps running. Timer3 first starts at a press on a position, so passing
    // true on a freshly opened dialog would fail.
    void expectEditorEnabled(bool on) {
        for (QWidget* w : editor()) EXPECT_EQ(w->isEnabled(), on) << w->objectName().toStdString();
        for (QWidget* w : alwaysUsable()) EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_EQ(dlg->Timer2().running(), on);
        EXPECT_EQ(dlg->Timer3().running(), on);
        EXPECT_TRUE(dlg->Timer1().running());
    }
};
}  // namespace

TEST_F(EditInPlace, ADoubleClickOpensTheDescriptionBoxOverAUsedPosition) {
    dblClick(9);
    QLineEdit* box = openBox();
    // Text(1) to Text(15) are the description boxes and Text(16) to Text(30) the path boxes, so
    // position 9 uses Text(9) here and Text(24) for its path.
    ASSERT_EQ(box, dlg->Text(9));
    EXPECT_EQ(box->text(), "Nine");
    EXPECT_EQ(box->parentWidget(), dlg->SSFrame1);
    EXPECT_EQ(Twips(box).Left(), 480);
    // Rows are 360 twips apart and the first starts at 360, so position 9 lies at 360 + 360 * 8 =
    // 3240, measured inside SSFrame1.
    EXPECT_EQ(Twips(box).Top(), 360 + 360 * 8);
    EXPECT_EQ(Twips(box).Width(), 2775);
    EXPECT_EQ(Twips(box).Height(), 285);
    EXPECT_EQ(dlg->focusWidget(), box);
    expectEditorEnabled(false);

    // The typed text must land after "Nine", so the box has to open with the cursor at the end and
    // nothing selected; a selection would be replaced by the first key.
    QTest::keyClicks(box, " renamed");
    QTest::keyClick(box, Qt::Key_Return);  // Enter commits nothing
    EXPECT_EQ(openBox(), box);
    press(dlg->SSPanel1);  // the background commits
    EXPECT_EQ(openBox(), nullptr);
    EXPECT_EQ(items(9).LaunchName, "Nine renamed");
    EXPECT_EQ(dlg->Position(9)->Caption(), "Nine renamed");
    EXPECT_EQ(dlg->Position(9)->ForeColor(), kBlue);  // the look stays
    EXPECT_EQ(items(9).LaunchPath, R"(C:\nine.exe -x)");
    expectEditorEnabled(true);
    EXPECT_TRUE(events().empty());
}

TEST_F(EditInPlace, ARightPressOpensThePathBoxWithTheStoredOrDefaultPath) {
    const struct {
        int n;
        const char* path;
    } cases[] = {{2, R"(C:\two.exe)"}, {5, "(none)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        rightPress(c.n);
        QLineEdit* box = openBox();
        // The path box index is the position plus 15: Text(17) for position 2 and Text(20) for
        // position 5.
        ASSERT_EQ(box, dlg->Text(c.n + 15));
        EXPECT_EQ(box->text(), c.path);
        EXPECT_EQ(Twips(box).Top(), 360 + 360 * (c.n - 1));
        expectEditorEnabled(false);
        QTest::keyClicks(box, "  /new ");
        press(dlg->SSPanel11);  // the note commits
        EXPECT_EQ(openBox(), nullptr);
        // For position 5 the "(none)" shown in the box becomes part of the stored path, giving
        // "(none)  /new " with both outer spaces kept.
        EXPECT_EQ(items(c.n).LaunchPath, QString::fromUtf8(c.path) + "  /new ");  // untrimmed
        EXPECT_EQ(dlg->Position(c.n)->Caption(), c.n == 2 ? "Two" : "Five");
        expectEditorEnabled(true);
    }
}

TEST_F(EditInPlace, WhatCommitsAnOpenBoxAndWhatDoesNot) {
    const struct {
        const char* name;
        bool commits;
    } targets[] = {
        {"SSPanel1", true},   {"SSPanel9", true},    {"SSPanel11", true}, {"SSPanel14", true},
        {"SSFrame1", true},   {"SSPanel3", false},   {"SSPanel5", false}, {"SSPanel8", false},
        {"SSPanel13", false}, {"SSCommand1", false}, {"txtPath", false},
    };
    // One dialog serves all the rounds, so each must end with the box closed before the next
    // double-click.
    for (const auto& t : targets) {
        SCOPED_TRACE(t.name);
        dblClick(2);
        ASSERT_EQ(openBox(), dlg->Text(2));
        // The target's name makes the text differ in each round, so a name left from an earlier
        // commit cannot pass for a new one.
        dlg->Text(2)->setText(QStringLiteral("Two via %1").arg(t.name));
        press(dlg->findChild<QWidget*>(t.name));
        EXPECT_EQ(openBox() == nullptr, t.commits);
        // The box keeps its text after it closes, so it can still be compared with the item.
        // Without a commit the item holds the name from an earlier round and the two differ.
        EXPECT_EQ(items(2).LaunchName == dlg->Text(2)->text(), t.commits);
        // SSCommand1 saves and closes the dialog when no box is open, but during an edit a press
        // on it must have no effect.
        EXPECT_TRUE(dlg->isVisible());
        // A target that does not commit leaves the box open, so the background closes it here.
        if (!t.commits) press(dlg->SSPanel1);
    }
}

TEST_F(EditInPlace, APressOnAnyPositionCommitsAndAnEmptyPositionOpensNothing) {
    rightPress(2);
    dlg->Text(17)->setText(R"(C:\two-b.exe)");
    dblClick(1);  // empty: commits, opens nothing
    EXPECT_EQ(items(2).LaunchPath, R"(C:\two-b.exe)");
    EXPECT_EQ(openBox(), nullptr);
    rightPress(1);
    EXPECT_EQ(openBox(), nullptr);
    expectEditorEnabled(true);

    // A double-click on another used position commits the path box first, then opens its box.
    rightPress(2);
    dlg->Text(17)->setText(R"(C:\two-c.exe)");
    dblClick(9);
    EXPECT_EQ(items(2).LaunchPath, R"(C:\two-c.exe)");
    EXPECT_EQ(openBox(), dlg->Text(9));
    // A left press opens no path box, but commits.
    dlg->Text(9)->setText("Nine-b");
    select(2);
    EXPECT_EQ(openBox(), nullptr);
    EXPECT_EQ(items(9).LaunchName, "Nine-b");
}

TEST_F(EditInPlace, ABlankBoxIsRefusedWithItsOwnMessage) {
    const struct {
        // Values up to 15 are description boxes and higher ones path boxes, so 9 and 24 both
        // belong to position 9.
        int k;  // the box
        const char* message;
    } cases[] = {
        {9, "Please enter a valid description for this application before it can be updated into the Launch "
            "Menu."},
        {24, "Please enter a valid path for this application before it can be updated into the Launch Menu."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.k);
        // The recorder is emptied so that the exact comparison below sees this round alone.
        fp.dialogs->events.clear();
        fp.dialogs->boxes.clear();
        if (c.k <= 15)
            dblClick(c.k);
        else
            rightPress(c.k - 15);
        ASSERT_EQ(openBox(), dlg->Text(c.k));
        dlg->Text(c.k)->setText("   ");
        press(dlg->SSPanel14);
        ASSERT_EQ(events(), (std::vector<QString>{"beep", "box"}));
        EXPECT_EQ(fp.dialogs->boxes[0].text, c.message);
        EXPECT_EQ(fp.dialogs->boxes[0].style, 48);
        EXPECT_EQ(fp.dialogs->boxes[0].title, "vantaSTRIP42");
        // A refusal still closes the box. The position keeps its old name and path, and the editor
        // is enabled again.
        EXPECT_EQ(openBox(), nullptr);
        EXPECT_EQ(items(9).LaunchName, "Nine");
        EXPECT_EQ(items(9).LaunchPath, R"(C:\nine.exe -x)");
        EXPECT_EQ(dlg->Position(9)->Caption(), "Nine");
        expectEditorEnabled(true);
    }
}

TEST_F(EditInPlace, ADescriptionCommittedAsNoneEmptiesThePositionForTheMenu) {
    dblClick(2);
    dlg->Text(2)->setText("-- n o n e --");
    press(dlg->SSFrame1);
    // Only the name has changed so far: the position keeps the look of a used one, although
    // neither kind of press opens a box on it any more.
    EXPECT_EQ(dlg->Position(2)->ForeColor(), kBlue);
    EXPECT_FALSE(dlg->Position(2)->FontBold());
    dblClick(2);
    rightPress(2);
    EXPECT_EQ(openBox(), nullptr);
    press(dlg->SSCommand1);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(read("Launch Menu", "L2Name"), "-- n o n e --");
    // The old path is saved along with the new name; the name alone makes the entry empty in the
    // menu.
    EXPECT_EQ(read("Launch Menu", "L2Path"), R"(C:\two.exe)");
    launch->LoadLaunchMenu();
    EXPECT_FALSE(menu().Enabled("mnuL2"));
}

TEST_F(EditInPlace, TheCloseBoxWithABoxOpenClosesAndLosesTheText) {
    dblClick(5);
    dlg->Text(5)->setText("Lost");
    press(dlg->SSPanel12);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(items(5).LaunchName, "Five");
    // Position 1 was never set up, so a value here would mean that closing had saved the list.
    EXPECT_FALSE(read("Launch Menu", "L1Name").has_value());  // nothing written
}

TEST_F(EditInPlace, TheSaveReminderStartsAtTheFirstPressOnAPosition) {
    EXPECT_FALSE(dlg->Timer3().running());
    // The press alone starts the timer; neither a used position nor an edit is needed.
    select(7);  // an empty position, nothing changed
    EXPECT_TRUE(dlg->Timer3().running());
    EXPECT_TRUE(events().empty());
}
