// The common-dialog control over the scripted dialogs and help of the fake platform.
#include "common/CommonDialog.h"
#include "support/FakePlatform.h"
#include <QPrinter>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Drives one CommonDialog over fake dialogs that replay queued answers and record what they were
// asked. A test presets properties, queues answers, calls a Show method, then compares the
// recorded requests with the properties left behind. A Show call that finds no queued answer
// counts as a cancel by the user, which several tests rely on. The dialog keeps its properties
// between calls, so one choice becomes the starting point of the next.
class CommonDialogTest : public ::testing::Test {
protected:
    CommonDialogTest() : dialog(new CommonDialog(&window, *fp.dialogs, *fp.help)) {}
    // The order of these members matters. The platform and the window must exist before the dialog
    // is built on them, and the window, which deletes the dialog as its child, is destroyed before
    // the platform the dialog refers to.
    FakePlatform fp;
    QWidget window;
    CommonDialog* dialog;
};

TEST_F(CommonDialogTest, IsTheWindowsCommonDialog1) {
    // The search goes by object name and parent, so the constructor has to set both.
    EXPECT_EQ(window.findChild<CommonDialog*>(QStringLiteral("CommonDialog1")), dialog);
}

TEST_F(CommonDialogTest, FileDialogsAskWithTheSettingsAndKeepTheChoiceForNextTime) {
    dialog->setDialogTitle(QStringLiteral("Select a program"));
    dialog->setFilter(QStringLiteral("Programs|*.exe|All files|*.*"));
    dialog->setFilterIndex(2);
    // Answers are used up in order: the first goes to ShowOpen, the second to ShowSave.
    fp.dialogs->fileAnswers = {QStringLiteral("C:\\Tools\\Calc.exe"), QStringLiteral("D:\\Notes\\n.rtf")};

    EXPECT_TRUE(dialog->ShowOpen());
    EXPECT_EQ(dialog->FileName(), QStringLiteral("C:\\Tools\\Calc.exe"));
    EXPECT_EQ(dialog->FileTitle(), QStringLiteral("Calc.exe"));
    EXPECT_TRUE(dialog->ShowSave());
    EXPECT_EQ(dialog->FileName(), QStringLiteral("D:\\Notes\\n.rtf"));

    ASSERT_EQ(fp.dialogs->fileRequests.size(), 2u);
    // These references point into the recorded list. The later ShowOpen adds to that list and can
    // invalidate them, so they are read before it.
    const FileDialogRequest& open = fp.dialogs->fileRequests[0];
    EXPECT_FALSE(open.save);
    EXPECT_EQ(open.title, QStringLiteral("Select a program"));
    EXPECT_EQ(open.filter, QStringLiteral("Programs|*.exe|All files|*.*"));
    EXPECT_EQ(open.filterIndex, 2);
    EXPECT_EQ(open.fileName, QString());
    const FileDialogRequest& save = fp.dialogs->fileRequests[1];
    EXPECT_TRUE(save.save);
    EXPECT_EQ(save.fileName, QStringLiteral("C:\\Tools\\Calc.exe")) << "starts at the previous choice";

    dialog->setFileName(QString());
    // No answer is left for this call, so it ends as a cancel; only the file name it was asked
    // with matters.
    dialog->ShowOpen();
    EXPECT_EQ(fp.dialogs->fileRequests.back().fileName, QString()) << "a cleared name starts empty";
}

TEST_F(CommonDialogTest, FileTitleIsTheNameWithoutItsFolder) {
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\Tools\\Calc.exe", "Calc.exe"},
        {"C:\\a b\\c d.txt", "c d.txt"},
        {"Calc.exe", "Calc.exe"},
        {"C:\\", ""},
        {"", ""},
        {"/home/u/n.rtf", "n.rtf"},
        {"/home/u/a\\b.vsa", "a\\b.vsa"},  // a native path splits only at its slashes
    };
    for (const auto& [name, title] : cases) {
        dialog->setFileName(QString::fromUtf8(name));
        EXPECT_EQ(dialog->FileTitle(), QString::fromUtf8(title)) << name;
    }
}

// A cancel leaves every preset as it was; it is reported only while CancelError is on.
TEST_F(CommonDialogTest, CancelIsReportedOnlyWithCancelErrorAndChangesNothing) {
    QPrinter printer;
    // No answers are queued, so all five shows end in a cancel.
    const std::pair<const char*, std::function<bool()>> shows[] = {
        {"open", [&] { return dialog->ShowOpen(); }},
        {"save", [&] { return dialog->ShowSave(); }},
        {"colour", [&] { return dialog->ShowColor(); }},
        {"font", [&] { return dialog->ShowFont(); }},
        {"printer", [&] { return dialog->ShowPrinter(printer); }},
    };
    dialog->setFileName(QStringLiteral("C:\\old.txt"));
    dialog->setColor(255);
    dialog->setFontName(QStringLiteral("Arial"));
    dialog->setFontSize(10);
    for (bool cancelError : {true, false}) {
        dialog->setCancelError(cancelError);
        for (const auto& [what, show] : shows) {
            SCOPED_TRACE(testing::Message() << what << " CancelError " << cancelError);
            // The result means "no cancel to report", not "something was chosen": with CancelError
            // off a cancelled show still returns true.
            EXPECT_EQ(show(), !cancelError);
            EXPECT_EQ(dialog->FileName(), QStringLiteral("C:\\old.txt"));
            EXPECT_EQ(dialog->FileTitle(), QStringLiteral("old.txt"));
            EXPECT_EQ(dialog->Color(), 255);
            EXPECT_EQ(dialog->FontName(), QStringLiteral("Arial"));
            EXPECT_EQ(dialog->FontSize(), 10);
        }
    }
    // Five shows under two settings make 10 events.
    EXPECT_EQ(fp.dialogs->events.size(), 10u) << "every show asked the user";
}

TEST_F(CommonDialogTest, ColourDialogOpensOnThePresetOnlyWithFlag1) {
    dialog->setColor(16744576);
    dialog->setFlags(0);
    // Without the flag the dialog opens on 0 instead of the preset. This call is cancelled, so the
    // property still holds 16744576 for the second one to pass on.
    dialog->ShowColor();
    dialog->setFlags(CommonDialog::cdlCCRGBInit);
    fp.dialogs->colourAnswers = {65280};
    EXPECT_TRUE(dialog->ShowColor());
    EXPECT_EQ(fp.dialogs->colourPresets, (std::vector<qint32>{0, 16744576}));
    EXPECT_EQ(dialog->Color(), 65280);
}

TEST_F(CommonDialogTest, FontDialogStartsAtThePresetAndReturnsTheChoice) {
    dialog->setFontName(QStringLiteral("Arial"));
    // A fractional size must reach the dialog unrounded.
    dialog->setFontSize(9.75);
    dialog->setFlags(CommonDialog::cdlCFBoth);
    fp.dialogs->fontAnswers = {FontChoice{QStringLiteral("Tahoma"), 12}};
    EXPECT_TRUE(dialog->ShowFont());
    ASSERT_EQ(fp.dialogs->fontPresets.size(), 1u);
    EXPECT_EQ(fp.dialogs->fontPresets[0].name, QStringLiteral("Arial"));
    EXPECT_EQ(fp.dialogs->fontPresets[0].size, 9.75);
    EXPECT_EQ(dialog->FontName(), QStringLiteral("Tahoma"));
    EXPECT_EQ(dialog->FontSize(), 12);
}

TEST_F(CommonDialogTest, PrinterChosenReturnsTrue) {
    QPrinter printer;
    // With CancelError on, true can only mean that the printer was chosen; with it off, a cancel
    // would return true as well.
    dialog->setCancelError(true);
    fp.dialogs->printAnswers = {true};
    EXPECT_TRUE(dialog->ShowPrinter(printer));
}

TEST_F(CommonDialogTest, HelpCommandChoosesContextOrContents) {
    struct Case {
        int command, context;
        std::vector<std::optional<int>> shown;
    };
    // The context number counts only with cdlHelpContext. The contents command ignores the 8 and
    // asks for no topic, and commands 0 and 2 show nothing at all.
    const Case cases[] = {
        {CommonDialog::cdlHelpContext, 5, {5}},
        {CommonDialog::cdlHelpContext, 11, {11}},
        {CommonDialog::cdlHelpContents, 8, {std::nullopt}},
        {0, 5, {}},
        {2, 5, {}},
    };
    dialog->setHelpFile(QStringLiteral("vantaSTRIP42.hlp"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // The record runs on from case to case, so it is emptied before each one.
        fp.help->shown.clear();
        dialog->setHelpCommand(c.command);
        dialog->setHelpContext(c.context);
        dialog->ShowHelp();
        EXPECT_EQ(fp.help->shown, c.shown);
    }
}

}  // namespace
