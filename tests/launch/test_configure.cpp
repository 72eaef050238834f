// The launch-menu editor: its opening from the menu, its load, the position commands, the
// store writes, the step guide and the save reminder.
#include "ConfigureFixture.h"
#include "common/CommonDialog.h"
#include <QAction>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <functional>

namespace {
// Adds three helpers to the editor fixture. Most tests work on dlg after open(), while those that
// need the real modal run go through withMenuEditor, where the editor is handed to a callback.
class Configure : public ConfigureFixture {
protected:
    // A file that cannot be opened gives an empty array, the same as an empty file, so a
    // comparison of two results cannot tell these apart.
    QByteArray settingsBytes() {
        QFile f(fp.settings().path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Chooses "&Configure Launch Menu..." and runs `body` inside the editor's own event loop;
    // closes the editor afterwards if the body has not.
    void withMenuEditor(const std::function<void(frmConfigure&)>& body) {
        bool ran = false;
        // Queued before the menu entry is triggered, because trigger() does not return while the
        // editor is open. The shot then fires inside the editor's own event loop.
        QTimer::singleShot(0, panel.get(), [&] {
            frmConfigure* editor = launch->Editor();
            // Leaves ran false, which the check after the trigger reports as a failure.
            if (!editor) return;
            ran = true;
            body(*editor);
            // Ends the modal loop. Without it, a body that leaves the editor open would keep
            // trigger() from returning and the test would hang.
            if (editor->isVisible()) editor->done(0);
        });
        menu().entry("mnuConfigure")->trigger();
        // This also uses up the shot while ran and body still exist; the lambda holds both by
        // reference and must not run after this function has returned.
        QCoreApplication::processEvents();  // had the editor not opened, the body would run here
        EXPECT_TRUE(ran) << "the editor did not open modally";
        EXPECT_EQ(launch->Editor(), nullptr);
    }
    // A null style leaves the option buttons as they are. Nothing is written to a position until
    // SSCommand8 is pressed.
    void fill(const QString& path, const QString& description, SSOption* style = nullptr) {
        type(dlg->txtPath, path);
        type(dlg->txtDescription, description);
        if (style) press(style);
    }
};
}  // namespace

TEST_F(Configure, OpensFromTheMenuModalCentredWithTheScanPaused) {
    int scans = 0;
    panel->hooks().AlarmScan = [&] { ++scans; };
    withMenuEditor([&](frmConfigure& d) {
        EXPECT_TRUE(d.isModal());
        EXPECT_TRUE(d.windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(Twips(&d).Width(), 8415);
        EXPECT_EQ(Twips(&d).Height(), 6330);
        // The screen is 1024 by 768 pixels at 15 twips each. Left is (15360 - 8415) / 2 = 3472.5
        // and top is (11520 - 6330) / 2 = 2595; dividing by 2.0 keeps the half.
        EXPECT_EQ(Twips(&d).Left(), (1024 * 15 - 8415) / 2.0);
        EXPECT_EQ(Twips(&d).Top(), (768 * 15 - 6330) / 2.0);
        EXPECT_EQ(d.SSPanel14->Caption(), " configure launch menu");
        EXPECT_EQ(Twips(d.SSPanel14).Height(), 280);
        EXPECT_EQ(d.SSPanel12->Caption(), "X");
        EXPECT_EQ(panel->Timer3().interval(), 0);
        // At its usual 5000 ms, Timer3 would have scanned four times in this span; an interval of
        // 0 stops it.
        fp.clock->advance(20000);
        EXPECT_EQ(scans, 0);
        EXPECT_TRUE(panel->Timer1().running());  // the panel goes on under the editor
        // Its controls, by their names.
        for (const char* name :
             {"SSPanel1",   "SSFrame1",     "SSOption1",    "SSOption15",   "Text1",          "Text30",
              "Image1",     "SSPanel5",     "SSPanel13",    "txtPath",      "txtDescription", "SSFrame2",
              "optNormal",  "optMinimised", "optMaximised", "SSCommand1",   "SSCommand2",     "SSCommand3",
              "SSCommand5", "SSCommand6",   "SSCommand8",   "CommonDialog1"})
            EXPECT_NE(d.findChild<QObject*>(name), nullptr) << name;
        press(d.SSCommand2);  // cancel
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(panel->Timer3().interval(), 5000);
    // The wait starts anew when the editor closes: nothing after 4999 ms, and the first scan on
    // the next millisecond.
    fp.clock->advance(4999);
    EXPECT_EQ(scans, 0);
    fp.clock->advance(1);
    EXPECT_EQ(scans, 1);
}

TEST_F(Configure, ChosenAgainWhileOpenItOpensNoSecondEditor) {
    withMenuEditor([&](frmConfigure& d) {
        // Were a second editor to open, its loop would run this shot, which records the failure
        // and closes that editor so that the call below can return.
        QTimer::singleShot(0, panel.get(), [&] {
            if (launch->Editor() == &d) return;
            ADD_FAILURE() << "a second editor opened";
            launch->Editor()->done(0);
        });
        launch->ConfigureLaunchMenu();  // returns at once
        // With no second editor the shot is still pending. It is run here, while d is valid and
        // still the current editor, and so does nothing.
        QCoreApplication::processEvents();
        EXPECT_EQ(launch->Editor(), &d);
    });
    // The refused call must leave the pause to the first editor, whose closing brings the interval
    // back from 0 to 5000.
    EXPECT_EQ(panel->Timer3().interval(), 5000);
}

TEST_F(Configure, LoadShowsTheStoredPositionsOverUnsavedChanges) {
    item(1, "Calculator", R"(C:\WINDOWS\calc.exe)", "1");
    item(2, "-- N O N E --", R"(C:\Tools\a.exe)", "3");
    item(3, "-- n o n e --", R"(C:\Tools\b.exe)", "6");
    item(4, "Style not a number", R"(C:\Tools\c.exe)", "fast");
    // Changes the table in memory but not the store. Opening reads the store again, so position 5
    // is expected to show the empty name.
    items(5).LaunchName = "changed and never saved";
    open();
    // The empty name is matched with its exact case. Position 2, in capitals, counts as an
    // ordinary name and is blue, while position 3 in lower case is drawn bold as empty although it
    // has a path.
    const struct {
        int n;
        const char* caption;
        qint32 colour;
        bool bold;
    } rows[] = {
        {1, "Calculator", kBlue, false},         {2, "-- N O N E --", kBlue, false},
        {3, "-- n o n e --", kButtonText, true}, {4, "Style not a number", kBlue, false},
        {5, "-- n o n e --", kButtonText, true}, {15, "-- n o n e --", kButtonText, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.n);
        EXPECT_EQ(dlg->Position(r.n)->Caption(), r.caption);
        EXPECT_EQ(dlg->Position(r.n)->ForeColor(), r.colour);
        EXPECT_EQ(dlg->Position(r.n)->FontBold(), r.bold);
        EXPECT_FALSE(dlg->Position(r.n)->Value());
        // Positions lie 360 twips apart, from 360 for the first to 360 + 360 * 14 = 5400 for the
        // fifteenth.
        EXPECT_EQ(Twips(dlg->Position(r.n)).Top(), 360 + 360 * (r.n - 1));
    }
    // Showing a position as empty does not discard its stored path.
    EXPECT_EQ(items(3).LaunchPath, R"(C:\Tools\b.exe)");
    // The stored style "fast" is not a number and becomes 0 instead of stopping the load.
    EXPECT_EQ(items(4).LaunchStyle, 0);
    EXPECT_EQ(items(5).LaunchPath, "(none)");
    EXPECT_TRUE(dlg->optNormal->Value());
    EXPECT_TRUE(dlg->txtPath->text().isEmpty());
    EXPECT_TRUE(dlg->txtDescription->text().isEmpty());
    EXPECT_EQ(dlg->GuideStep(), 0);
    EXPECT_TRUE(dlg->Timer1().running());
    EXPECT_TRUE(dlg->Timer2().running());
    // The timer of the save reminder stays off after a load; the press on a position or a command
    // button starts it.
    EXPECT_FALSE(dlg->Timer3().running());
    EXPECT_EQ(openBox(), nullptr);
}

TEST_F(Configure, UpdatePutsPathDescriptionAndStyleIntoTheSelectedPosition) {
    item(8, "Old", R"(C:\old.exe)", "1");
    open();
    const struct {
        int n;
        // A pointer to member, so that a row can name an option button without being tied to one
        // dialog object; it is applied to dlg inside the loop.
        SSOption* frmConfigure::*style;
        const char* path;
        const char* description;
        // The style number kept in the table: 1 for optNormal, 3 for optMaximised and 6 for
        // optMinimised.
        qint16 stored;
    } cases[] = {
        {1, &frmConfigure::optNormal, R"(c:\tools\a.exe)", "Tool A", 1},
        {8, &frmConfigure::optMaximised, R"(c:\tools\b.exe c:\docs\x y.txt)", "Tool B", 3},
        {15, &frmConfigure::optMinimised, R"(  c:\tools\c.exe )", " Tool C ", 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        fill(c.path, c.description, (*dlg).*c.style);
        // Selecting after filling shows that a selection does not load the position into the
        // boxes: position 8 holds "Old", yet the update gives it "Tool B".
        select(c.n);
        press(dlg->SSCommand8);
        EXPECT_EQ(dlg->Position(c.n)->Caption(), c.description);
        EXPECT_EQ(dlg->Position(c.n)->ForeColor(), kBlue);
        EXPECT_FALSE(dlg->Position(c.n)->FontBold());
        EXPECT_EQ(items(c.n).LaunchName, c.description);  // untrimmed
        EXPECT_EQ(items(c.n).LaunchPath, c.path);
        EXPECT_EQ(items(c.n).LaunchStyle, c.stored);
        EXPECT_TRUE(dlg->Position(c.n)->Value());  // the selection stays
        // A successful update resets the boxes and the style and returns the focus to the path,
        // ready for the next entry.
        EXPECT_TRUE(dlg->txtPath->text().isEmpty());
        EXPECT_TRUE(dlg->txtDescription->text().isEmpty());
        EXPECT_TRUE(dlg->optNormal->Value());
        EXPECT_EQ(dlg->focusWidget(), dlg->txtPath);
        EXPECT_TRUE(dlg->Timer3().running());
    }
    EXPECT_TRUE(events().empty());
}

TEST_F(Configure, UpdateRefusesABlankPathSilentlyAndABlankDescriptionWithAMessage) {
    item(2, "Old", R"(C:\old.exe)", "3");
    open();
    select(2);
    dlg->Timer3().setEnabled(false);  // the press on the position started it
    // With a description present and a blank path, the update stops without beep or box and just
    // moves the focus to the path.
    fill("   ", "Described", dlg->optMaximised);
    press(dlg->SSCommand8);
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(dlg->focusWidget(), dlg->txtPath);

    // The description is a tab between blanks, so blank means any such whitespace and not merely
    // an empty text.
    fill(R"(c:\new.exe)", " \t ", dlg->optMaximised);
    press(dlg->SSCommand8);
    // The beep comes before the box. Both belong to the second press, as the first left no events.
    ASSERT_EQ(events(), (std::vector<QString>{"beep", "box"}));
    EXPECT_EQ(fp.dialogs->boxes[0].text,
              "Please enter a description for this application before it is updated into the Launch Menu.");
    EXPECT_EQ(fp.dialogs->boxes[0].style, 48);
    EXPECT_EQ(fp.dialogs->boxes[0].title, "vantaSTRIP42");
    EXPECT_EQ(dlg->focusWidget(), dlg->txtDescription);
    // Nothing changed, not even the boxes.
    EXPECT_EQ(dlg->Position(2)->Caption(), "Old");
    EXPECT_EQ(items(2).LaunchPath, R"(C:\old.exe)");
    EXPECT_EQ(items(2).LaunchStyle, 3);
    // What was typed survives the refusal, so just the description has to be added before trying
    // again.
    EXPECT_EQ(dlg->txtPath->text(), R"(c:\new.exe)");
    EXPECT_TRUE(dlg->optMaximised->Value());
    // It was switched off after the selection, so this shows that neither refused update started
    // it.
    EXPECT_FALSE(dlg->Timer3().running());
}

TEST_F(Configure, ClearEmptiesTheSelectedPositionKeepingThePathBoxText) {
    item(4, "Four", R"(C:\four.exe)", "3");
    item(9, "Nine", R"(C:\nine.exe)", "6");
    open();
    const struct {
        int n;
        // Clearing stores the text of the path box as the path, not "(none)". Position 4 ends with
        // an empty path, position 9 with the typed one including its leading blank.
        const char* pathBox;
    } cases[] = {{4, ""}, {9, R"( c:\left\in the box.exe)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        type(dlg->txtPath, c.pathBox);
        select(c.n);
        press(dlg->SSCommand3);
        EXPECT_EQ(dlg->Position(c.n)->Caption(), "-- n o n e --");
        // A position cleared here turns kBlack, whereas one loaded as empty has kButtonText.
        EXPECT_EQ(dlg->Position(c.n)->ForeColor(), kBlack);
        EXPECT_TRUE(dlg->Position(c.n)->FontBold());
        EXPECT_EQ(items(c.n).LaunchName, "-- n o n e --");
        EXPECT_EQ(items(c.n).LaunchPath, c.pathBox);
        EXPECT_EQ(items(c.n).LaunchStyle, 0);
        EXPECT_TRUE(dlg->txtPath->text().isEmpty());
        EXPECT_TRUE(dlg->txtDescription->text().isEmpty());
        EXPECT_TRUE(dlg->optNormal->Value());
        EXPECT_EQ(dlg->focusWidget(), dlg->txtPath);
    }
    EXPECT_TRUE(events().empty());  // no confirmation
    // The menu knows nothing of it until a save and the next popup.
    launch->LoadLaunchMenu();
    EXPECT_EQ(menu().Caption("mnuL4"), "Four");
}

TEST_F(Configure, UpdateAndClearWithNoPositionSelectedChangeNoItem) {
    item(1, "One", R"(C:\one.exe)", "1");
    open();
    // The state to compare with after both presses. It is indexed from 0, so position n is found
    // at n - 1.
    const LaunchItems before = launch->launchItems();
    // Without a selection both buttons still reset the boxes and the style and start Timer3; just
    // the write to a position is left out.
    for (SSCommand* button : {dlg->SSCommand8, dlg->SSCommand3}) {
        SCOPED_TRACE(button->Caption().toStdString());
        // Switched off in each round, as the first button leaves it running and the check below
        // would then prove nothing about the second.
        dlg->Timer3().setEnabled(false);
        fill(R"(c:\x.exe)", "X", dlg->optMinimised);
        press(button);
        EXPECT_TRUE(dlg->txtPath->text().isEmpty());
        EXPECT_TRUE(dlg->txtDescription->text().isEmpty());
        EXPECT_TRUE(dlg->optNormal->Value());
        EXPECT_TRUE(dlg->Timer3().running());
    }
    for (int n = 1; n <= 15; ++n) {
        EXPECT_EQ(items(n).LaunchName, before[n - 1].LaunchName);
        EXPECT_EQ(items(n).LaunchPath, before[n - 1].LaunchPath);
    }
    EXPECT_EQ(dlg->Position(1)->Caption(), "One");
}

TEST_F(Configure, BrowsePutsTheChosenFileInLowerCaseAndACancelTheLastChoice) {
    open();
    type(dlg->txtPath, R"(c:\typed.exe)");
    // One answer for each of the three browses, in order; std::nullopt is a cancel.
    fp.dialogs->fileAnswers = {std::nullopt, QStringLiteral(R"(C:\Program Files\My App\APP.EXE)"),
                               std::nullopt};
    // A cancel restores the last choice, not the typed text. Nothing has been chosen yet, so the
    // last choice is empty and the typed path is lost.
    press(dlg->SSCommand6);  // a cancel at the first browse empties the box
    EXPECT_EQ(dlg->txtPath->text(), "");
    ASSERT_EQ(fp.dialogs->fileRequests.size(), 1u);
    const FileDialogRequest& r = fp.dialogs->fileRequests[0];
    EXPECT_FALSE(r.save);
    EXPECT_EQ(r.title, "Launch Menu Executable");
    EXPECT_EQ(r.filter, "All Files (*.*)|*.*|Executable Files (*.exe)|*.exe|Batch Files (*.bat)|*.bat");
    EXPECT_EQ(r.filterIndex, 2);

    press(dlg->SSCommand6);
    // The box gets the path in lower case, while the next request still offers the name as it was
    // chosen, in its original case.
    EXPECT_EQ(dlg->txtPath->text(), R"(c:\program files\my app\app.exe)");
    EXPECT_EQ(dlg->focusWidget(), dlg->txtDescription);

    type(dlg->txtPath, R"(c:\other.exe)");
    // The path typed in between is replaced by the earlier choice, again in lower case.
    press(dlg->SSCommand6);  // cancel: the earlier choice comes back
    EXPECT_EQ(dlg->txtPath->text(), R"(c:\program files\my app\app.exe)");
    EXPECT_EQ(fp.dialogs->fileRequests[2].fileName, R"(C:\Program Files\My App\APP.EXE)");
    EXPECT_EQ(events(), (std::vector<QString>{"file", "file", "file"}));
}

TEST_F(Configure, ApplyAndSaveWritesAllFortyFiveKeysInOrderAndCloses) {
    open();
    // The update of position 7 empties the path box, so the clear of position 2 that follows
    // stores an empty path. The other thirteen positions keep their defaults.
    fill(R"(c:\tools\t.exe /x)", "Tool", dlg->optMaximised);
    select(7);
    press(dlg->SSCommand8);
    select(2);
    press(dlg->SSCommand3);
    press(dlg->SSCommand1);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), QDialog::Accepted);

    // Fifteen positions with three keys each give 45, grouped by position with Name, Path and
    // Style in that order. Untouched positions are written too.
    QStringList expectedKeys;
    for (int n = 1; n <= 15; ++n)
        for (const char* field : {"Name", "Path", "Style"}) expectedKeys << LaunchKey(n, field);
    EXPECT_EQ(fp.settings().keys(kAppName, "Launch Menu"), expectedKeys);
    for (int n = 1; n <= 15; ++n) {
        SCOPED_TRACE(n);
        const bool tool = n == 7;
        // Three kinds of position are told apart: 7 has the new values, 2 has the empty name with
        // an empty path, and the rest have the empty name with "(none)".
        EXPECT_EQ(read("Launch Menu", LaunchKey(n, "Name")), tool ? "Tool" : "-- n o n e --");
        EXPECT_EQ(read("Launch Menu", LaunchKey(n, "Path")), tool     ? R"(c:\tools\t.exe /x)"
                                                             : n == 2 ? ""
                                                                      : "(none)");
        EXPECT_EQ(read("Launch Menu", LaunchKey(n, "Style")), tool ? "3" : "0");
    }
    // The next popup shows it.
    launch->LoadLaunchMenu();
    EXPECT_EQ(menu().Caption("mnuL7"), "Tool");
    EXPECT_TRUE(menu().Enabled("mnuL7"));
    // A position with the empty name appears in the menu as a disabled entry.
    EXPECT_FALSE(menu().Enabled("mnuL2"));
}

TEST_F(Configure, CancelAndTheCloseBoxWriteNothing) {
    item(3, "Three", R"(C:\three.exe)", "1");
    // Way 0 presses the cancel button and way 1 the "X" panel; both must reject and leave the
    // settings file as it was, byte for byte.
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way);
        const QByteArray before = settingsBytes();
        open();
        fill(R"(c:\x.exe)", "X");
        select(3);
        press(dlg->SSCommand8);
        select(5);
        press(dlg->SSCommand3);
        // The cast gives both branches of the conditional the common type QWidget*.
        press(way == 0 ? static_cast<QWidget*>(dlg->SSCommand2) : dlg->SSPanel12);
        EXPECT_FALSE(dlg->isVisible());
        EXPECT_EQ(dlg->result(), QDialog::Rejected);
        EXPECT_EQ(settingsBytes(), before);
        // The change stays in the table until the store is read again.
        EXPECT_EQ(items(3).LaunchName, "X");
        // Opening again replaces the table with the stored values, which is how the abandoned "X"
        // disappears.
        open();
        EXPECT_EQ(dlg->Position(3)->Caption(), "Three");
        EXPECT_EQ(items(3).LaunchPath, R"(C:\three.exe)");
        // Closes the reopened editor so that the next round starts from a closed one.
        dlg->reject();
    }
}

TEST_F(Configure, AFailedSaveIsReportedAndKeepsTheEditorOpenWithItsChanges) {
    open();
    fill(R"(c:\x.exe)", "X");
    select(1);
    press(dlg->SSCommand8);
    // The settings file cannot be written: a folder stands where it should be.
    QFile::remove(fp.settings().path());
    ASSERT_TRUE(QDir().mkpath(fp.settings().path()));
    press(dlg->SSCommand1);
    ASSERT_EQ(events(), (std::vector<QString>{"beep", "box"}));
    // Only the opening of the message is compared; what follows the two returns is left open.
    EXPECT_TRUE(fp.dialogs->boxes[0].text.startsWith("The launch menu could not be saved.\r\r"));
    EXPECT_EQ(fp.dialogs->boxes[0].style, 48);
    // Unlike a successful save, a failed one does not close the editor, so the changes are still
    // there for another attempt.
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(items(1).LaunchName, "X");
    EXPECT_EQ(dlg->Position(1)->Caption(), "X");
}

TEST_F(Configure, ButtonsActOnTheReleaseOfAnyButtonAndOnAKeyButNotOnEscape) {
    open();
    // A right click and a letter key both count as a press, each opening the help once with 6.
    QTest::mouseClick(dlg->SSCommand5, Qt::RightButton);
    QTest::keyClick(dlg->SSCommand5, Qt::Key_H);
    EXPECT_EQ(fp.help->shown, (std::vector<std::optional<int>>{6, 6}));
    // Pressed on the button and released away from it: nothing.
    QTest::mousePress(dlg->SSCommand5, Qt::LeftButton);
    // The point (-5, -5) lies outside the button, so this release does not count and the number of
    // helps stays at 2.
    QTest::mouseRelease(dlg->SSCommand5, Qt::LeftButton, {}, QPoint(-5, -5));
    EXPECT_EQ(fp.help->shown.size(), 2u);

    // A QDialog by default rejects on Escape and may press a default button on Return. The editor
    // must do neither, whether the key arrives at the dialog or at the path box.
    for (QWidget* target : {static_cast<QWidget*>(dlg.get()), static_cast<QWidget*>(dlg->txtPath)}) {
        QTest::keyClick(target, Qt::Key_Escape);
        QTest::keyClick(target, Qt::Key_Return);
    }
    EXPECT_TRUE(dlg->isVisible());
    QTest::keyClick(dlg->SSCommand2, Qt::Key_Space);  // a key on cancel closes
    EXPECT_FALSE(dlg->isVisible());
}

TEST_F(Configure, TheGuideStepFollowsTheTrimmedBoxes) {
    // With both boxes empty the step is 1, with a path alone 2 and with both 3. A description
    // without a path leaves the step as it was, so the last row stays at 3 after its path is
    // emptied and falls to 1 once the description goes too.
    const struct {
        const char* name;
        std::vector<std::pair<const char*, const char*>> boxes;  // path, description at each Timer1 tick
        std::vector<int> steps;
    } cases[] = {
        {"empty start", {{"", ""}}, {1}},
        {"blanks count as empty", {{"  ", " \t"}}, {1}},
        {"path then description", {{"", ""}, {"c:\\a.exe", ""}, {"c:\\a.exe", "A"}}, {1, 2, 3}},
        {"a description alone leaves the step", {{"", ""}, {"", "A"}}, {1, 1}},
        {"the path emptied after step 3", {{"c:\\a.exe", "A"}, {"", "A"}, {"", ""}}, {3, 3, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Opening anew in each row puts the step back to 0, so no row inherits the step of the one
        // before.
        open();
        EXPECT_EQ(dlg->GuideStep(), 0);
        for (size_t i = 0; i < c.boxes.size(); ++i) {
            type(dlg->txtPath, QString::fromUtf8(c.boxes[i].first));
            type(dlg->txtDescription, QString::fromUtf8(c.boxes[i].second));
            // One second is one tick of Timer1, which is when the boxes are looked at; typing by
            // itself does not move the step.
            fp.clock->advance(1000);
            EXPECT_EQ(dlg->GuideStep(), c.steps[i]) << i;
        }
    }
}

TEST_F(Configure, TheCurrentStepBlinksWithTheControlsItLeadsTo) {
    open();
    // Before the first Timer1 tick the guide does nothing.
    fp.clock->advance(500);
    EXPECT_EQ(dlg->SSPanel5->ForeColor(), kNavy);
    EXPECT_EQ(dlg->SSPanel3->ForeColor(), kBlack);

    // One guide step with the same ten controls split into four groups: blinking switches between
    // kDarkRed and kNavy, following between kDarkRed and kBlack, and the other two keep their
    // colour.
    struct Row {
        const char* path;
        const char* description;
        std::vector<SSControl*> blinking, following, navy, black;
    };
    // The rows hold pointers to the controls of this dialog, so they can be built only after
    // open().
    frmConfigure& d = *dlg;
    const Row rows[] = {
        {"",
         "",
         {d.SSPanel5},
         {d.SSPanel3, d.SSCommand6},
         {d.SSPanel6, d.SSPanel7, d.SSPanel8},
         {d.SSPanel4, d.SSFrame1, d.SSFrame2, d.SSCommand8}},
        {"c:\\a.exe",
         "",
         {d.SSPanel6},
         {d.SSPanel4},
         {d.SSPanel5, d.SSPanel7, d.SSPanel8},
         {d.SSPanel3, d.SSFrame1, d.SSFrame2, d.SSCommand6, d.SSCommand8}},
        {"c:\\a.exe",
         "A",
         {d.SSPanel7, d.SSPanel8},
         {d.SSCommand8, d.SSFrame1, d.SSFrame2},
         {d.SSPanel5, d.SSPanel6},
         {d.SSPanel3, d.SSPanel4, d.SSCommand6}},
    };
    for (size_t step = 0; step < std::size(rows); ++step) {
        const Row& r = rows[step];
        SCOPED_TRACE(step + 1);
        type(d.txtPath, r.path);
        type(d.txtDescription, r.description);
        // Settle on a whole second: Timer1 sets the step, Timer2 blinks it at once.
        fp.clock->advance(1000 - fp.clock->elapsed() % 1000);
        ASSERT_EQ(d.GuideStep(), int(step + 1));
        // Which half of the blink comes first is not fixed, so it is read from the first blinking
        // control. The others must share it now and show the opposite colour 500 ms later.
        const bool lit = r.blinking[0]->ForeColor() == kDarkRed;
        for (int tick = 0; tick < 2; ++tick) {
            const bool on = tick == 0 ? lit : !lit;
            for (SSControl* c : r.blinking)
                EXPECT_EQ(c->ForeColor(), on ? kDarkRed : kNavy) << c->objectName().toStdString();
            for (SSControl* c : r.following)
                EXPECT_EQ(c->ForeColor(), on ? kDarkRed : kBlack) << c->objectName().toStdString();
            for (SSControl* c : r.navy) EXPECT_EQ(c->ForeColor(), kNavy) << c->objectName().toStdString();
            for (SSControl* c : r.black) EXPECT_EQ(c->ForeColor(), kBlack) << c->objectName().toStdString();
            fp.clock->advance(500);
        }
    }
}

TEST_F(Configure, TheSaveReminderBlinksFromTheFirstUpdate) {
    open();
    // Four times the reminder's period of 1500 ms passes without a blink, because no update has
    // been made yet.
    fp.clock->advance(6000);
    EXPECT_EQ(dlg->SSPanel10->ForeColor(), kNavy);
    fill(R"(c:\a.exe)", "A");
    // No position is selected, yet the press starts the reminder, and its first tick comes 1500 ms
    // after it.
    press(dlg->SSCommand8);
    fp.clock->advance(1499);
    EXPECT_EQ(dlg->SSPanel10->ForeColor(), kNavy);
    fp.clock->advance(1);
    // SSPanel10 and "apply and save configurations", tick by tick.
    const std::pair<qint32, qint32> expected[] = {{kGreen, kGreen}, {kNavy, kBlack}, {kGreen, kGreen}};
    // Both light up in kGreen together but rest in different colours, the reminder in kNavy and
    // the button in kBlack.
    for (const auto& [reminder, button] : expected) {
        EXPECT_EQ(dlg->SSPanel10->ForeColor(), reminder);
        EXPECT_EQ(dlg->SSCommand1->ForeColor(), button);
        fp.clock->advance(1500);
    }
}

TEST_F(Configure, TahomaOnlyWhenTheFontFileIsFoundInLowerCase) {
    // In a raw string both backslashes after WINDOWS are kept. The text is the key of the lookup,
    // so it must match what the editor asks for character by character.
    const QString pattern = R"(C:\WINDOWS\\FONTS\TAHOMA.TTF)";
    for (const char* found : {"tahoma.ttf", "TAHOMA.TTF", ""}) {
        SCOPED_TRACE(found);
        // Set before open(), since the fonts are expected to be settled once the editor is open.
        // The empty text is the round in which no lower-case name is found.
        fp.system->files[pattern] = QString::fromUtf8(found);
        open();
        // The comparison is case-sensitive: a file reported as "TAHOMA.TTF" does not switch the
        // font.
        const bool tahoma = QString::fromUtf8(found) == "tahoma.ttf";
        for (const char* name : {"Text1", "Text30", "SSOption1", "SSOption15", "optNormal", "optMinimised",
                                 "optMaximised", "SSPanel5", "SSPanel8", "SSPanel15", "SSPanel16", "txtPath",
                                 "txtDescription", "SSCommand3", "SSCommand6", "SSCommand8"})
            EXPECT_EQ(dlg->findChild<QWidget*>(name)->font().family() == "Tahoma", tahoma) << name;
        // These controls keep another font in all three rounds, even when "tahoma.ttf" is found.
        for (const char* name : {"SSPanel3", "SSPanel4", "SSPanel10", "SSPanel11", "SSCommand1", "SSFrame1"})
            EXPECT_NE(dlg->findChild<QWidget*>(name)->font().family(), "Tahoma") << name;
    }
}
