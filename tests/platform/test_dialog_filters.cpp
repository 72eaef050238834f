// The real message boxes and file dialog, answered by a click from a queued callback.
#include "platform/QtUserDialogs.h"
#include "support/FakePlatform.h"
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A filter string alternates descriptions and patterns, parted by bars, and each pair becomes one
// Qt name filter. Semicolons turn into spaces and stray blanks go, so "*.bmp;*.ico; *.gif" ends as
// "(*.bmp *.ico *.gif)". "*.*" becomes "*", because the Qt wildcard "*.*" would miss names without
// a dot. A bar with nothing after it gives "*", but a last description with no bar after it is
// dropped.
TEST(FileDialogFiltersTest, PairsBecomeQtNameFilters) {
    struct Case {
        const char* filter;
        QStringList expected;
    };
    const Case cases[] = {
        {"Text Files (*.txt)|*.txt|All Files (*.*)|*.*",
         {"Text Files (*.txt) (*.txt)", "All Files (*.*) (*)"}},
        {"Pictures|*.bmp;*.ico; *.gif", {"Pictures (*.bmp *.ico *.gif)"}},
        {"Add-ins|*.vsa", {"Add-ins (*.vsa)"}},
        {"Programs|*.exe;*.*", {"Programs (*.exe *)"}},
        {"Nothing given|", {"Nothing given (*)"}},
        {"Odd|*.a|Dangling", {"Odd (*.a)"}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(FileDialogFilters(c.filter), c.expected) << c.filter;
}

// A carriage return and line feed together count as one break, while two carriage returns in a row
// stay two, so an empty line between paragraphs survives.
TEST(MessageBoxTextTest, CarriageReturnsAreNewLines) {
    EXPECT_EQ(MessageBoxText("one\rtwo"), "one\ntwo");
    EXPECT_EQ(MessageBoxText("para\r\rnext"), "para\n\nnext");
    EXPECT_EQ(MessageBoxText("dos\r\nline"), "dos\nline");
}

// Runs act on the first visible top-level widget of type W once the dialog's loop runs.
template <typename W> void pollFor(std::function<void(W*)> act) {
    // If no visible W is found, the search runs again after 10 ms. The timer's lambda holds its
    // own copy of act, since this call has returned by then. Returning after the first match keeps
    // act from running twice.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* d = qobject_cast<W*>(w); d && d->isVisible()) {
            act(d);
            return;
        }
    }
    QTimer::singleShot(10, [act] { pollFor<W>(act); });
}
// Call this before the dialog call, which blocks: the timer can only fire once an event loop runs,
// and here that is the dialog's own. The callbacks may capture the test's locals by reference,
// because those outlive the dialog call.
template <typename W> void whenShown(std::function<void(W*)> act) {
    QTimer::singleShot(0, [act] { pollFor<W>(act); });
}

class QtDialogsTest : public ::testing::Test {
protected:
    FakePlatform fake_;
    // Declared after fake_, since members are built in that order and this one takes its paths
    // from it.
    QtUserDialogs dialogs_{*fake_.platform.paths};
};

TEST_F(QtDialogsTest, MessageBoxStylesGiveButtonsIconAndAnswer) {
    using B = QMessageBox::StandardButton;
    struct Case {
        int style;
        std::vector<B> buttons;
        QMessageBox::Icon icon;
        B press;  // NoButton: close the box with Escape
        int answer;
    };
    // A style is a button set plus an icon value: 36 is 32 (question) plus 4 (Yes and No), 65 is
    // 64 (information) plus 1 (OK and Cancel), and 5 has no icon part. Escape answers No in a
    // Yes/No box and Cancel where there is a Cancel button.
    const Case cases[] = {
        {48, {B::Ok}, QMessageBox::Warning, B::Ok, vbOK},
        {36, {B::Yes, B::No}, QMessageBox::Question, B::Yes, vbYes},
        {36, {B::Yes, B::No}, QMessageBox::Question, B::NoButton, vbNo},
        {68, {B::Yes, B::No}, QMessageBox::Information, B::No, vbNo},
        {64, {B::Ok}, QMessageBox::Information, B::Ok, vbOK},
        {65, {B::Ok, B::Cancel}, QMessageBox::Information, B::Cancel, vbCancel},
        {65, {B::Ok, B::Cancel}, QMessageBox::Information, B::NoButton, vbCancel},
        {16 + 3, {B::Yes, B::No, B::Cancel}, QMessageBox::Critical, B::Cancel, vbCancel},
        {5, {B::Retry, B::Cancel}, QMessageBox::NoIcon, B::Retry, 4},
    };
    for (const Case& c : cases) {
        std::vector<B> seenButtons;
        QMessageBox::Icon seenIcon{};
        QString seenText, seenTitle;
        Qt::TextFormat seenFormat{};
        // The callback only copies values out and closes the box; the comparisons wait until
        // messageBox has returned.
        whenShown<QMessageBox>([&](QMessageBox* box) {
            for (QAbstractButton* b : box->buttons()) seenButtons.push_back(box->standardButton(b));
            seenIcon = box->icon();
            seenText = box->text();
            seenTitle = box->windowTitle();
            seenFormat = box->textFormat();
            if (c.press == B::NoButton)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->button(c.press)->click();
        });
        // The tags in the text must come through as typed, which is why the format has to be plain
        // text and not Qt's automatic detection.
        const int answer = dialogs_.messageBox("Line <b>one</b>\rLine two", c.style, "vantaSTRIP42");
        EXPECT_EQ(answer, c.answer) << c.style;
        // Qt lists buttons in an order of its own, so both sides are sorted and only the set
        // counts.
        std::sort(seenButtons.begin(), seenButtons.end());
        std::vector<B> expected = c.buttons;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(seenButtons, expected) << c.style;
        EXPECT_EQ(seenIcon, c.icon) << c.style;
        EXPECT_EQ(seenText, "Line <b>one</b>\nLine two");
        EXPECT_EQ(seenFormat, Qt::PlainText);
        EXPECT_EQ(seenTitle, "vantaSTRIP42");
    }
}

TEST_F(QtDialogsTest, FileDialogPresetsAndAnswersInWindowsForm) {
    const QString notes = fake_.dir.path() + "/C/Notes";
    ASSERT_TRUE(QDir().mkpath(notes));
    QFile f(notes + "/Note.rtf");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    FileDialogRequest request;
    request.title = "Open";
    request.filter = "Text (*.txt)|*.txt|Rich text (*.rtf)|*.rtf";
    // The index counts from 1, so 2 picks the rich text pair.
    request.filterIndex = 2;
    // Spelled in another case than the folder and file on disk; the preset folder and the answer
    // must both use the spelling on disk.
    request.fileName = "C:\\NOTES\\note.rtf";

    QString seenFilter, seenFolder, seenTitle;
    whenShown<QFileDialog>([&](QFileDialog* dlg) {
        seenFilter = dlg->selectedNameFilter();
        seenFolder = dlg->directory().absolutePath();
        seenTitle = dlg->windowTitle();
        dlg->selectFile(notes + "/Note.rtf");
        // QFileDialog makes accept protected, so the call goes through QDialog; it is virtual, so
        // the file dialog's own version still runs.
        static_cast<QDialog*>(dlg)->accept();  // as the Open button does
    });
    EXPECT_EQ(dialogs_.fileDialog(request), std::optional<QString>("C:\\Notes\\Note.rtf"));
    EXPECT_EQ(seenFilter, "Rich text (*.rtf)");  // shown without the patterns Qt adds
    EXPECT_EQ(seenFolder, notes);
    EXPECT_EQ(seenTitle, "Open");

    request.filterIndex = 7;  // out of range: the first
    whenShown<QFileDialog>([&](QFileDialog* dlg) {
        seenFilter = dlg->selectedNameFilter();
        dlg->reject();
    });
    EXPECT_EQ(dialogs_.fileDialog(request), std::nullopt);
    EXPECT_EQ(seenFilter, "Text (*.txt)");

    // Saving over a file that is there asks nothing: the note's Save As has its own notices.
    request.save = true;
    // Starts as true so that the check below fails if the callback never ran.
    bool asks = true;
    whenShown<QFileDialog>([&](QFileDialog* dlg) {
        asks = !dlg->testOption(QFileDialog::DontConfirmOverwrite);
        dlg->selectFile(notes + "/Note.rtf");
        static_cast<QDialog*>(dlg)->accept();
    });
    EXPECT_EQ(dialogs_.fileDialog(request), std::optional<QString>("C:\\Notes\\Note.rtf"));
    EXPECT_FALSE(asks);
}

}  // namespace
