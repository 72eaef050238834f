// The end that nobody waits for, and E&xit, through the program's own wiring.
#include "AppFixture.h"
#include "controls/RichTextBox.h"
#include "quicknote/QuickNote.h"
#include "quicknote/frmQuickNote.h"

namespace {
const QString kPositionLost = QStringLiteral("The panel's position could not be saved.");
const QString kLastEnd = QStringLiteral("When vantaSTRIP42 last ended, not everything could be saved.");
}  // namespace

class End : public AppFixture {};

TEST_F(End, WhatCannotBeSavedIsReportedWithoutABoxAndToldOnceAtTheNextStart) {
    start();
    fp.clock->advance(2000);
    blockSettings();
    program->EndUnattended();
    EXPECT_TRUE(fp.dialogs->boxes.empty());  // nothing waits for a person
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0].status, 1);
    EXPECT_EQ(finishes[0].runningTimers, 0);
    // The note too: without the settings file its install folder is the default one, not there.
    ASSERT_EQ(program->unsaved().size(), 2);
    EXPECT_TRUE(program->unsaved()[0].startsWith(kPositionLost)) << program->unsaved()[0].toStdString();
    EXPECT_TRUE(program->unsaved()[1].startsWith("Your quicknote could not be saved"));
    // Kept apart from the settings file, which could not be written.
    ASSERT_TRUE(noticeKept());

    unblockSettings();
    start();
    ASSERT_EQ(fp.dialogs->boxes.size(), 1u);
    EXPECT_EQ(fp.dialogs->boxes[0].style, 48);
    EXPECT_EQ(fp.dialogs->boxes[0].title, QStringLiteral("vantaSTRIP42"));
    EXPECT_TRUE(fp.dialogs->boxes[0].text.startsWith(kLastEnd + "\r\r" + kPositionLost));
    EXPECT_FALSE(noticeKept());
    start();
    EXPECT_EQ(fp.dialogs->boxes.size(), 1u);  // once
}

TEST_F(End, AllSavedEndsWithStatusZeroAndLeavesNoNotice) {
    stored("Position", "Left", "3000.7");
    stored("Position", "Top", "45.5");
    start();
    fp.clock->advance(2000);
    program->EndUnattended();
    program->EndUnattended();  // a second signal changes nothing
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0].status, 0);
    EXPECT_FALSE(noticeKept());
    // A Single goes back as it came.
    EXPECT_EQ(read("Position", "Left"), QStringLiteral("3000.7"));
    EXPECT_EQ(read("Position", "Top"), QStringLiteral("45.5"));
}

TEST_F(End, AnEndDuringAStartUpBoxEndsThereAndKeepsThePlace) {
    // The last end's notice is a box of the start-up; the signal comes while it is open.
    ASSERT_TRUE(EndNotice::Write(noticePath(), {QStringLiteral("Something from before.")}));
    stored("Position", "Left", "4500");
    stored("Position", "Top", "60");
    int finishedInsideTheBox = -1;
    fp.dialogs->duringBox = [&](const FakeDialogs::Box&) {
        program->EndUnattended();
        finishedInsideTheBox = int(finishes.size());
    };
    start();
    EXPECT_EQ(finishedInsideTheBox, 1);
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0].status, 0);
    EXPECT_EQ(finishes[0].runningTimers, 0);
    EXPECT_EQ(read("Position", "Left"), QStringLiteral("4500"));
    EXPECT_EQ(read("Version", "Runtime"), QStringLiteral("1"));
    // Nobody read the notice: the next start tells it again.
    fp.dialogs->duringBox = nullptr;
    ASSERT_TRUE(noticeKept());
    start();
    ASSERT_EQ(fp.dialogs->boxes.size(), 2u);
    EXPECT_TRUE(fp.dialogs->boxes[1].text.endsWith("Something from before."));
    EXPECT_FALSE(noticeKept());
}

TEST_F(End, AnEndBeforeTheStartSavesNothing) {
    program = std::make_unique<Program>(fp.platform, noticePath());
    program->Finish = [this](int status) { finishes.push_back({status, 0}); };
    program->EndUnattended();
    program->Start();  // the start-up that was queued behind the signal runs nothing
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0].status, 0);
    EXPECT_FALSE(read("Version", "Runtime").has_value());
    EXPECT_FALSE(read("Position", "Left").has_value());
}

TEST_F(End, ExitWaitsForOkWithTheTimersStoppedAndASignalDuringItsBoxStillEnds) {
    start();
    fp.clock->advance(2000);
    blockSettings();
    int timersAtTheBox = -1;
    fp.dialogs->duringBox = [&](const FakeDialogs::Box&) {
        timersAtTheBox = fp.clock->runningTimers();
        program->EndUnattended();  // SIGTERM while the notice is open
    };
    program->clock().menu().entry(QStringLiteral("mnuExit"))->trigger();
    EXPECT_EQ(timersAtTheBox, 0);
    ASSERT_GE(fp.dialogs->boxes.size(), 1u);
    EXPECT_TRUE(fp.dialogs->boxes[0].text.startsWith(kPositionLost));
    // The end came while the box was open: one end, and the unread text goes to the next start.
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0].status, 1);
    ASSERT_FALSE(program->unsaved().isEmpty());
    EXPECT_TRUE(program->unsaved()[0].startsWith(kPositionLost));
    EXPECT_TRUE(noticeKept());
}

TEST_F(End, ExitToldByItsBoxLeavesNoNotice) {
    start();
    fp.clock->advance(2000);
    blockSettings();
    program->clock().menu().entry(QStringLiteral("mnuExit"))->trigger();
    EXPECT_EQ(fp.dialogs->boxes.size(), 2u);  // the position, the note
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0].status, 1);
    EXPECT_FALSE(noticeKept());
}

// The note that cannot be saved goes to the rescue copy, and the end says where.
TEST_F(End, ANoteThatCannotBeSavedIsReportedWithItsRescueCopy) {
    start();
    fp.clock->advance(2000);
    stored("Version", "InstallPath", "C:\\gone");
    program->quickNote().window().RTB1->setText(QStringLiteral("keep me"));
    program->EndUnattended();
    EXPECT_TRUE(fp.dialogs->boxes.empty());
    ASSERT_EQ(program->unsaved().size(), 1);
    const QString text = program->unsaved()[0];
    EXPECT_TRUE(text.startsWith("Your quicknote could not be saved in ")) << text.toStdString();
    const QString rescue = Paths::userDataFolder() + "/quicknote-unsaved-19961122-195947.v42";
    EXPECT_TRUE(text.endsWith("A copy of the note was saved as " + rescue + ".")) << text.toStdString();
    EXPECT_TRUE(QFile::exists(rescue));
    EXPECT_EQ(EndNotice::StderrLine(text).count(u'\n'), 0);
}

// The window system closing the panel is such an end too.
TEST_F(End, ClosingThePanelEndsWithoutABox) {
    start();
    fp.clock->advance(2000);
    blockSettings();
    program->clock().close();
    EXPECT_TRUE(fp.dialogs->boxes.empty());
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0].status, 1);
    EXPECT_EQ(finishes[0].runningTimers, 0);
    EXPECT_TRUE(noticeKept());
    program->EndUnattended();  // a signal after it changes nothing
    EXPECT_EQ(finishes.size(), 1u);
}

// A second start asks the running program to come forward: the panel hidden by its icon shows.
TEST_F(End, ComingForwardShowsAPanelTheIconHid) {
    stored("Warn", "Tray", "Yes");
    start();
    program->BringForward();  // before the 2-second show: that show will bring it
    EXPECT_FALSE(program->clock().isVisible());
    fp.clock->advance(2000);
    fp.tray->release(1);
    ASSERT_FALSE(program->clock().isVisible());
    program->BringForward();
    EXPECT_TRUE(program->clock().isVisible());
    EXPECT_TRUE(program->clock().PanelShown());
    program->BringForward();  // shown already: stays shown
    EXPECT_TRUE(program->clock().isVisible());
}
