// The note's toolbar: its buttons, when each acts, the formatting toggles, alignment, the
// clipboard, the font and colour dialogs with their refusals, and the note's colour.
#include "QuickNoteFixture.h"
#include "common/CommonDialog.h"
#include <QApplication>
#include <QClipboard>
#include <QMimeData>

namespace {
// The refusal tests compare this text exactly, line joins included. The case table further down
// holds a reference to it, which works because the constant outlives every test.
const QString kFontRefusal = QStringLiteral(
    "Please unselect what you've selected or only select selections with a single typeface and fontsize "
    "when activating the font dialog box.");
const QString kColourRefusal = QStringLiteral(
    "Please unselect what you've selected or only select selections with a single colour when activating "
    "the colour dialog box.");

// Drives the real toolbar through mouse events and reads the outcome back from the box, the
// recorded dialogs and the stored settings.
class NoteToolbarTest : public QuickNoteFixture {
protected:
    void SetUp() override {
        start();
        choose("mnuViewQuickNote");
        win().ShowNoteToolbar();
        // Tests count on these offsets: "alpha" is 0 to 4, "beta" 6 to 9 and "gamma" 11 to 15, so
        // select(6, 4) takes exactly "beta".
        box().setText(QStringLiteral("alpha beta gamma"));
    }
    SSPanel* button(const char* name) {
        // The search covers only what lies below SSPanel1, so a button elsewhere in the window
        // counts as missing. A miss is recorded without ending the test, and the caller gets null.
        auto* b = win().SSPanel1->findChild<SSPanel*>(QString::fromLatin1(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    // A press on the button and a release over it, or away from it.
    void push(const char* name, Qt::MouseButton b = Qt::LeftButton, bool releaseAway = false) {
        SSPanel* p = button(name);
        QTest::mousePress(p, b, {}, QPoint(5, 5));
        // Positions are relative to the button, so (-40, 60) lies left of it. The release is still
        // sent to the button itself, as a mouse grab would do after a press.
        QTest::mouseRelease(p, b, {}, releaseAway ? QPoint(-40, 60) : QPoint(5, 5));
    }
    // Offsets count from zero over the whole text, and a line break takes one position.
    void select(int start, int length) {
        box().setSelStart(start);
        box().setSelLength(length);
    }
    // Focus elsewhere, so that a button's giving it back shows.
    void takeFocus() {
        box().clearFocus();
        // Without this check a later boxHasFocus() could pass merely because the focus had never
        // left the box.
        ASSERT_NE(win().focusWidget(), win().RTB1);
    }
    // Asks the window which child holds its focus, not the application, so the answer does not
    // depend on the window being active on the desktop.
    bool boxHasFocus() { return win().focusWidget() == win().RTB1; }
    void expectOneRefusal(const QString& text) {
        // A fatal check, as the lines below index the first box. The counts and the event list
        // cover everything recorded so far, so a test that loops must clear both before each
        // round.
        ASSERT_EQ(fp.dialogs->boxes.size(), 1u);
        EXPECT_EQ(fp.dialogs->boxes[0].text, text);
        EXPECT_EQ(fp.dialogs->boxes[0].style, 48);
        EXPECT_EQ(fp.dialogs->boxes[0].title, "vantaSTRIP42");
        EXPECT_EQ(fp.dialogs->events, (std::vector<QString>{"beep", "box"}));
    }
};
}  // namespace

// The buttons stand edge to edge: each left is the previous left plus its width, as in 45 + 285 =
// 330 and 3465 + 285 = 3750. Changing one width means moving every button after it. The numbers in
// the names do not follow this order.
TEST_F(NoteToolbarTest, ButtonsLieInTheToolbarInOrder) {
    struct Design {
        const char* name;
        const char* caption;
        double left, width;
    } design[] = {
        {"SSPanel3", "B", 45, 285},     {"SSPanel4", "I", 330, 285},       {"SSPanel5", "U", 615, 285},
        {"SSPanel11", " cu", 900, 285}, {"SSPanel17", " co", 1185, 285},   {"SSPanel18", " pa", 1470, 285},
        {"SSPanel6", "bu", 1755, 285},  {"SSPanel7", "f", 2040, 285},      {"SSPanel13", "fc", 2325, 285},
        {"SSPanel15", "qc", 2610, 285}, {"SSPanel8", "Lt", 2895, 285},     {"SSPanel9", "Cn", 3180, 285},
        {"SSPanel10", "Rt", 3465, 285}, {"SSPanel16", "print", 3750, 405},
    };
    for (const Design& d : design) {
        SSPanel* b = button(d.name);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->parentWidget(), win().SSPanel1) << d.name;
        EXPECT_EQ(b->Caption(), d.caption) << d.name;
        EXPECT_EQ(Twips(b).Left(), d.left) << d.name;
        EXPECT_EQ(Twips(b).Top(), 15) << d.name;
        EXPECT_EQ(Twips(b).Width(), d.width) << d.name;
        EXPECT_EQ(Twips(b).Height(), 240) << d.name;
        EXPECT_EQ(b->BevelOuter(), 0) << d.name;
    }
}

TEST_F(NoteToolbarTest, ButtonsInsetWhilePressedAndActRightAfterTurningFlat) {
    SSPanel* italic = button("SSPanel4");
    QTest::mousePress(italic, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(italic->BevelOuter(), 1);
    // Selected only after the press, so the italic expected at the end shows that the button works
    // on the selection it finds at release.
    select(0, 5);
    // Neither bevel value is -1, so the test also fails if MouseUp never fires.
    int bevelSeen = -1;
    // Reads the bevel from inside the signal. Checking it only after mouseRelease returns would
    // not tell whether the button was flat in time.
    QObject::connect(italic, &SSControl::MouseUp, italic,
                     [&](const VbMouse&) { bevelSeen = italic->BevelOuter(); });
    QTest::mouseRelease(italic, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(italic->BevelOuter(), 0);
    EXPECT_EQ(bevelSeen, 0);
    EXPECT_EQ(box().SelItalic(), true);
}

TEST_F(NoteToolbarTest, ClickButtonsNeedALeftClickOnThemButtonUpButtonsAnyRelease) {
    struct Case {
        const char* name;
        Qt::MouseButton mouse;
        bool releaseAway;
        bool acts;
    } cases[] = {
        {"SSPanel3", Qt::LeftButton, false, true},   {"SSPanel3", Qt::LeftButton, true, false},
        {"SSPanel3", Qt::RightButton, false, false}, {"SSPanel4", Qt::LeftButton, true, true},
        {"SSPanel4", Qt::RightButton, true, true},   {"SSPanel4", Qt::MiddleButton, false, true},
    };
    for (const Case& c : cases) {
        // These buttons toggle, so the outcome depends on the format already there. Every case
        // therefore starts from new text.
        box().setText(QStringLiteral("plain words"));
        select(0, 5);
        push(c.name, c.mouse, c.releaseAway);
        const std::optional<bool> now =
            QLatin1String(c.name) == "SSPanel3" ? box().SelBold() : box().SelItalic();
        // A mixed selection reads as nullopt, which equals neither true nor false, so formatting
        // only part of the word fails too.
        EXPECT_EQ(now, c.acts) << c.name << " button " << c.mouse << " away " << c.releaseAway;
    }
}

TEST_F(NoteToolbarTest, TogglesMakeAMixedSelectionWholeThenPlain) {
    struct Toggle {
        const char* name;
        std::optional<bool> (RichTextBox::*get)() const;
        void (RichTextBox::*set)(bool);
    } toggles[] = {
        {"SSPanel3", &RichTextBox::SelBold, &RichTextBox::setSelBold},
        {"SSPanel4", &RichTextBox::SelItalic, &RichTextBox::setSelItalic},
        {"SSPanel5", &RichTextBox::SelUnderline, &RichTextBox::setSelUnderline},
        {"SSPanel6", &RichTextBox::SelBullet, &RichTextBox::setSelBullet},
    };
    for (const Toggle& t : toggles) {
        box().setText(QStringLiteral("first line\nsecond line\nthird"));
        // Only the first line has it: over the first two lines the selection is mixed.
        select(0, 5);
        (box().*t.set)(true);
        // Positions 0 to 19 cover the first line, its break at 10 and the second line from 11 up
        // to 19, so text with and without the format are both inside.
        select(0, 20);
        ASSERT_EQ((box().*t.get)(), std::nullopt) << t.name;
        takeFocus();
        push(t.name);
        EXPECT_EQ((box().*t.get)(), true) << t.name;
        EXPECT_TRUE(boxHasFocus()) << t.name;
        push(t.name);
        EXPECT_EQ((box().*t.get)(), false) << t.name;
        // The third line starts at 23: ten characters and a break, then eleven and a break.
        select(23, 3);  // the third line was not selected
        EXPECT_EQ((box().*t.get)(), false) << t.name;
    }
}

TEST_F(NoteToolbarTest, AlignmentButtonsWithAnyMouseButton) {
    struct Case {
        const char* name;
        Qt::MouseButton mouse;
        // Values do not follow the buttons' order: left is 0, right 1 and centre 2. The rows are
        // ordered so that each one changes the alignment the previous row left.
        int alignment;
    } cases[] = {
        {"SSPanel9", Qt::LeftButton, 2},
        {"SSPanel8", Qt::RightButton, 0},
        {"SSPanel10", Qt::LeftButton, 1},
        {"SSPanel8", Qt::LeftButton, 0},
    };
    box().setText(QStringLiteral("one\ntwo\nthree"));
    for (const Case& c : cases) {
        // Takes the last letter of "one", the break and two letters of "two". Alignment belongs to
        // whole paragraphs, so touching both is enough.
        select(2, 4);  // the first two paragraphs
        takeFocus();
        push(c.name, c.mouse);
        EXPECT_EQ(box().SelAlignment(), c.alignment) << c.name;
        EXPECT_TRUE(boxHasFocus()) << c.name;
    }
    select(9, 1);
    EXPECT_EQ(box().SelAlignment(), 0);  // the third stays as it was
}

TEST_F(NoteToolbarTest, CutAndCopyCarryPlainTextOnlyAndPasteGivesItBackPlain) {
    select(6, 4);
    box().setSelBold(true);
    takeFocus();
    push("SSPanel17");  // co
    QClipboard* clipboard = QApplication::clipboard();
    EXPECT_EQ(clipboard->text(), "beta");
    // An exact list, so an added rich text or HTML format would fail here even though the plain
    // text is right.
    EXPECT_EQ(clipboard->mimeData()->formats(), QStringList{"text/plain"});
    EXPECT_EQ(box().Text(), "alpha beta gamma");

    push("SSPanel11");  // cu
    EXPECT_EQ(clipboard->text(), "beta");
    EXPECT_EQ(clipboard->mimeData()->formats(), QStringList{"text/plain"});
    // Two spaces remain, one from each side of the removed word.
    EXPECT_EQ(box().Text(), "alpha  gamma");
    EXPECT_FALSE(boxHasFocus());  // the clipboard buttons leave the focus alone

    select(0, 5);
    push("SSPanel18");  // pa, over "alpha"
    EXPECT_EQ(box().Text(), "beta  gamma");
    select(0, 4);
    // "beta" was bold when it was cut, so plain text here shows that the format did not travel
    // with it.
    EXPECT_EQ(box().SelBold(), false);
}

TEST_F(NoteToolbarTest, PasteWithNoTextOnTheClipboardDeletesTheSelection) {
    QApplication::clipboard()->clear();
    // Takes the space before "beta" as well, which leaves a single space between the other words.
    select(5, 5);
    push("SSPanel18");
    EXPECT_EQ(box().Text(), "alpha gamma");
}

TEST_F(NoteToolbarTest, FontDialogStartsOnTheSelectionsFontAndAppliesNameAndSize) {
    select(0, 5);
    box().setSelFontName(QStringLiteral("DejaVu Serif"));
    box().setSelFontSize(10);
    // One answer for each opening of the dialog, in order; nullopt stands for a cancel.
    fp.dialogs->fontAnswers = {FontChoice{QStringLiteral("DejaVu Sans Mono"), 14}, std::nullopt};
    takeFocus();
    push("SSPanel7");
    ASSERT_EQ(fp.dialogs->fontPresets.size(), 1u);
    EXPECT_EQ(fp.dialogs->fontPresets[0].name, "DejaVu Serif");
    EXPECT_EQ(fp.dialogs->fontPresets[0].size, 10);
    EXPECT_EQ(win().CommonDialog1->Flags(), 3);
    EXPECT_EQ(box().SelFontName(), "DejaVu Sans Mono");
    EXPECT_EQ(box().SelFontSize(), 14);
    EXPECT_TRUE(boxHasFocus());

    push("SSPanel7");  // cancelled: the preset again, no change
    EXPECT_EQ(fp.dialogs->fontPresets.back().name, "DejaVu Sans Mono");
    EXPECT_EQ(box().SelFontName(), "DejaVu Sans Mono");
    EXPECT_EQ(box().SelFontSize(), 14);
    EXPECT_TRUE(fp.dialogs->boxes.empty());
}

TEST_F(NoteToolbarTest, FontAndColourRefuseAMixedSelectionWithoutADialog) {
    struct Case {
        const char* what;
        void (*mix)(RichTextBox&);
        const char* button;
        // A reference to one of the two constants at the top, not a copy.
        const QString& refusal;
    } cases[] = {
        {"two fonts", [](RichTextBox& b) { b.setSelFontName(QStringLiteral("DejaVu Serif")); }, "SSPanel7",
         kFontRefusal},
        {"two sizes", [](RichTextBox& b) { b.setSelFontSize(20); }, "SSPanel7", kFontRefusal},
        {"two colours", [](RichTextBox& b) { b.setSelColor(255); }, "SSPanel13", kColourRefusal},
    };
    for (const Case& c : cases) {
        box().setText(QStringLiteral("alpha beta gamma"));
        fp.dialogs->events.clear();
        fp.dialogs->boxes.clear();
        select(0, 5);
        c.mix(box());
        // "alpha beta", of which only "alpha" was changed by mix, so the selection holds two
        // values.
        select(0, 10);
        // The RTF carries the formatting as well as the text, so comparing it catches a change
        // that the plain text would not show.
        const QByteArray before = box().TextRTF();
        push(c.button);
        expectOneRefusal(c.refusal);
        EXPECT_EQ(box().TextRTF(), before) << c.what;
        EXPECT_EQ(box().SelStart(), 0) << c.what;
        EXPECT_EQ(box().SelLength(), 10) << c.what;
    }
}

TEST_F(NoteToolbarTest, TextColourTakesTheChosenColourOrKeepsItsOwnOnCancel) {
    select(0, 5);
    box().setSelColor(128);
    fp.dialogs->colourAnswers = {16711680, std::nullopt};
    takeFocus();
    push("SSPanel13");
    EXPECT_EQ(box().SelColor(), 16711680);
    EXPECT_TRUE(boxHasFocus());
    push("SSPanel13");
    EXPECT_EQ(box().SelColor(), 16711680);
    // "beta" was outside the selection, so the chosen colour must not have reached it.
    select(6, 4);
    EXPECT_NE(box().SelColor(), 16711680);
    EXPECT_TRUE(fp.dialogs->boxes.empty());
}

TEST_F(NoteToolbarTest, NoteColourIsAppliedAndStoredAlsoAfterACancel) {
    // Answers pair with the steps below by position: a cancel, a choice, a cancel.
    fp.dialogs->colourAnswers = {std::nullopt, 16776960, std::nullopt};
    // With nothing stored beforehand, the value found after the first step must come from that
    // cancelled dialog.
    ASSERT_EQ(read(kQuickNote, "BackColor"), std::nullopt);
    struct Step {
        qint32 colour;
        const char* stored;
    } steps[] = {{65535, "65535"}, {16776960, "16776960"}, {16776960, "16776960"}};
    for (const Step& s : steps) {
        takeFocus();
        push("SSPanel15");
        EXPECT_EQ(box().BackColor(), s.colour);
        EXPECT_EQ(read(kQuickNote, "BackColor"), QString::fromLatin1(s.stored));
        EXPECT_TRUE(boxHasFocus());
    }
    EXPECT_TRUE(fp.dialogs->boxes.empty());
}

// The buttons have no font of their own: they take the note window's design font, whatever the
// desktop's default.
TEST_F(NoteToolbarTest, ButtonsTakeTheNotesDesignFont) {
    const QFont before = QApplication::font();
    // Set after the window is built, with a face and size unlike the expected ones, so a button
    // that merely inherits the application's font would show it.
    QApplication::setFont(QFont(QStringLiteral("Courier New"), 17));
    const QList<SSPanel*> buttons = win().SSPanel1->findChildren<SSPanel*>();
    // One for each row of the design table above. A new button has to be counted here too.
    ASSERT_EQ(buttons.size(), 14);
    for (SSPanel* b : buttons) {
        SCOPED_TRACE(b->objectName().toStdString());
        EXPECT_EQ(b->FontName(), QStringLiteral("MS Sans Serif"));
        EXPECT_DOUBLE_EQ(b->FontSize(), 8.25);
        EXPECT_FALSE(b->FontBold());
    }
    // The application font is shared by the whole process, so later tests would otherwise run with
    // Courier New.
    QApplication::setFont(before);
}
