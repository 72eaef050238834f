// The commands of the "quic&knote..." submenu: their enabling and check marks, always on top,
// the choice for the next start, and the Save As with its notices.
#include "QuickNoteFixture.h"
#include "controls/RtfReader.h"

namespace {
// Drives the submenu commands on a loaded panel and checks what each leaves behind: menu states,
// the note window, stored settings, files and the record of scripted dialogs. SetUp() starts the
// program with nothing stored, so the note begins hidden. Tests that span several runs go through
// mnuExit and start() again, because saving happens at the exit and restoring at the start. Dialog
// answers are queued in fp.dialogs before the command is chosen, and its events list then gives
// the order of beeps, boxes and file dialogs.
class NoteCommands : public QuickNoteFixture {
protected:
    void SetUp() override { start(); }
};

const QString kAnnouncement = QStringLiteral(
    "This action will convert the contents of your quicknote to Rich Text File format and save it in a "
    "location "
    "of your choice.\r\rRich Text File can be edited using most word-processors including Microsoft Word and "
    "Corel WordPerfect.\r\rIn the following dialog box, please select a location to save this file and also "
    "provide a file name for it.");
// Ends in a space because the chosen path is appended directly to it.
const QString kDone = QStringLiteral(
    "Your quicknote contents have been successfully converted to a Rich Text File and saved in ");
}  // namespace

// The rows build on each other, so they cannot be reordered: each starts from the state the
// previous one left. The sixth row, for example, hides a note that is always on top, and both the
// check mark and the window's topmost state outlast the hiding.
TEST_F(NoteCommands, EntryStatesAfterEachCommand) {
    struct Step {
        const char* entry;
        MenuStates expect;
        bool shown, topmost;
    } steps[] = {
        {"mnuViewQuickNote", {false, true, false, false, false}, true, false},
        {"mnuConvertQuickNote", {false, true, false, false, false}, true, false},  // disabled: nothing
        {"mnuHideQuickNote", kHiddenStates, false, false},
        {"mnuHideQuickNote", kHiddenStates, false, false},  // disabled: nothing
        {"mnuQuickNoteAlways", {false, true, false, true, false}, true, true},
        {"mnuHideQuickNote", {true, false, true, true, false}, false, true},
        {"mnuQuickNoteAlways", {false, true, false, false, false}, true, false},  // off, and shown
        {"mnuQuickNoteShow", {false, true, false, false, true}, true, false},
        {"mnuQuickNoteShow", {false, true, false, false, false}, true, false},
    };
    for (const Step& s : steps) {
        choose(s.entry);
        EXPECT_EQ(states(), s.expect) << s.entry;
        EXPECT_EQ(win().isVisible(), s.shown) << s.entry;
        EXPECT_EQ(win().Topmost(), s.topmost) << s.entry;
    }
    // Also shows that the disabled Convert in the second row did nothing, since a working one
    // beeps and opens a box.
    EXPECT_TRUE(fp.dialogs->events.empty());
}

TEST_F(NoteCommands, AlwaysOnTopOffPutsThePanelBackOnTop) {
    fp.clock->advance(2000);  // the panel's show
    choose("mnuAlways");      // the panel's own switch, now off
    ASSERT_FALSE(panel->Topmost());
    choose("mnuQuickNoteAlways");
    EXPECT_FALSE(panel->Topmost());
    choose("mnuQuickNoteAlways");
    // Switching the note's setting on left the panel alone; switching it off is what raises the
    // panel, even though the panel's own switch was turned off earlier.
    EXPECT_TRUE(panel->Topmost());
    EXPECT_FALSE(menu().Checked("mnuAlways"));
}

TEST_F(NoteCommands, AlwaysOnTopTakesTheStoredColourAndKeepsThePlace) {
    noteGeometry().Move(900, 600, 5000, 3000);
    // Stored after the start, so the new colour can reach the box only if the command reads the
    // setting again.
    stored(kQuickNote, "BackColor", "16777215");
    choose("mnuQuickNoteAlways");
    EXPECT_EQ(box().BackColor(), 16777215);
    // Twips become pixels at 15 to one: 900 and 600 give 60 and 40, 5000 gives 333.3 and so 333,
    // 3000 gives 200.
    EXPECT_EQ(QRect(win().pos(), win().size()), QRect(60, 40, 333, 200));
}

TEST_F(NoteCommands, ShowOnNextStartupTakesEffectAtTheNextStart) {
    choose("mnuQuickNoteShow");
    EXPECT_EQ(read(kQuickNote, "Show"), QStringLiteral("Yes"));
    EXPECT_FALSE(win().isVisible());  // nothing is shown now
    restart();
    EXPECT_TRUE(win().isVisible());
    EXPECT_EQ(states(), (MenuStates{false, true, false, false, true}));
    choose("mnuQuickNoteShow");
    EXPECT_EQ(read(kQuickNote, "Show"), QStringLiteral("No"));
    EXPECT_TRUE(win().isVisible());
    restart();
    EXPECT_FALSE(win().isVisible());
    EXPECT_EQ(states(), kHiddenStates);
}

// Hiding and exiting each save the geometry. The width 5000 must be in the settings before the
// exit, and 6000 after it, so a hidden window is saved too.
TEST_F(NoteCommands, HideThenExitWritesTheGeometryTwiceAndTheLastWins) {
    choose("mnuViewQuickNote");
    noteGeometry().Move(300, 300, 5000, 3000);
    choose("mnuHideQuickNote");
    EXPECT_EQ(read(kQuickNote, "Width"), QStringLiteral("5000"));
    noteGeometry().Move(450, 600, 6000, 3500);  // the hidden window moved by the program
    choose("mnuExit");
    EXPECT_EQ(read(kQuickNote, "Width"), QStringLiteral("6000"));
    EXPECT_EQ(read(kQuickNote, "Top"), QStringLiteral("600"));
}

TEST_F(NoteCommands, ConvertWritesTheEditedNoteAndAnnouncesIt) {
    // Gives the note file a text that differs from the box later on, so the test can tell whether
    // Convert takes the edited box or the file on disk.
    box().setText("last exit");
    choose("mnuExit");
    const QByteArray atExit = contents(noteFilePath());
    start();
    box().setText("edited since");
    const QString target = QStringLiteral("C:\\strip\\copy.rtf");
    // One answer for each of the two conversions below, used in order.
    fp.dialogs->fileAnswers = {target, QStringLiteral("C:\\strip\\typed")};
    choose("mnuConvertQuickNote");

    EXPECT_EQ(fp.dialogs->events, (std::vector<QString>{"beep", "box", "file", "beep", "box"}));
    ASSERT_EQ(fp.dialogs->boxes.size(), 2u);
    EXPECT_EQ(fp.dialogs->boxes[0].text, kAnnouncement);
    EXPECT_EQ(fp.dialogs->boxes[0].style, 65);
    EXPECT_EQ(fp.dialogs->boxes[0].title, QStringLiteral("vantaSTRIP42"));
    const FileDialogRequest& request = fp.dialogs->fileRequests.at(0);
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.title, QStringLiteral("Save quicknote as"));
    EXPECT_EQ(request.filter, QStringLiteral("Rich Text File (*.rtf)|*.rtf"));
    // Nothing has been chosen yet in this run, so the dialog opens without a name.
    EXPECT_EQ(request.fileName, QString());
    EXPECT_EQ(contents(installFolder() + "/copy.rtf"), box().TextRTF());
    EXPECT_EQ(fp.dialogs->boxes[1].text, kDone + target);  // no full stop after the path
    EXPECT_EQ(fp.dialogs->boxes[1].style, 64);
    EXPECT_EQ(contents(noteFilePath()), atExit);  // the note file waits for the exit

    // The dialog starts at the last choice; a name without ".rtf" is used as typed.
    choose("mnuConvertQuickNote");
    EXPECT_EQ(fp.dialogs->fileRequests.at(1).fileName, target);
    EXPECT_TRUE(LooksLikeRtf(contents(installFolder() + "/typed")));
    EXPECT_EQ(fp.dialogs->boxes.back().text, kDone + "C:\\strip\\typed");
}

TEST_F(NoteCommands, ConvertCancelledAtEachStepWritesAndShowsNothingMore) {
    const QString earlier = installFolder() + "/earlier.rtf";
    write(earlier, "earlier");
    struct Case {
        int boxAnswer;
        // Cancelling the announcement stops before the file dialog. Accepting it and cancelling
        // the file dialog ends there, without the second beep and box that follow a write.
        std::vector<QString> events;
    } cases[] = {
        {vbCancel, {"beep", "box"}}, {vbOK, {"beep", "box", "file"}},  // the dialog cancelled
    };
    for (const Case& c : cases) {
        fp.dialogs->events.clear();
        fp.dialogs->boxAnswers = {c.boxAnswer};
        fp.dialogs->fileAnswers = {std::nullopt};
        choose("mnuConvertQuickNote");
        EXPECT_EQ(fp.dialogs->events, c.events) << c.boxAnswer;
        EXPECT_EQ(contents(earlier), QByteArray("earlier"));
    }
}

TEST_F(NoteCommands, ConvertReportsAFailedWrite) {
    fp.dialogs->fileAnswers = {QStringLiteral("C:\\gone\\copy.rtf")};
    choose("mnuConvertQuickNote");
    EXPECT_EQ(fp.dialogs->events, (std::vector<QString>{"beep", "box", "file", "beep", "box"}));
    const FakeDialogs::Box& b = fp.dialogs->boxes.back();
    EXPECT_EQ(b.style, 48);
    // Only the beginning is compared; what follows the blank line is left open.
    EXPECT_TRUE(b.text.startsWith("Your quicknote could not be saved in C:\\gone\\copy.rtf.\r\r"))
        << b.text.toStdString();
    EXPECT_EQ(states(), kHiddenStates);
}
