// Restoring the note window and loading the note file at start-up; saving both at exit.
#include "QuickNoteFixture.h"
#include "controls/RtfReader.h"
#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace {
// Runs whole starts and exits against a temporary install folder and checks what passes from one
// run to the next: geometry, colour, visibility and the formatted text. Files and settings a test
// wants loaded are laid down before start(), which does the loading; mnuExit, alone or within
// restart(), does the saving. A file the note did not write itself is left in place while loading
// and moved to a free ".old" name at the exit, just before the note is written over it. Formats
// are checked by selecting a word and reading the Sel properties.
class NoteFile_ : public QuickNoteFixture {
protected:
    // Selects the first occurrence of text in the note.
    void select(const QString& text) {
        const int at = int(box().Text().indexOf(text));
        // A missing text gives -1. The assertion then leaves only this helper, so the calling test
        // goes on with the old selection and may report further failures.
        ASSERT_GE(at, 0) << text.toStdString();
        box().setSelStart(at);
        box().setSelLength(int(text.size()));
    }
};
}  // namespace

TEST_F(NoteFile_, FirstStartWithoutNoteFileOrKeys) {
    start();
    EXPECT_FALSE(win().isVisible());
    EXPECT_EQ(noteGeometry().Left(), 100);
    EXPECT_EQ(noteGeometry().Top(), 100);
    EXPECT_EQ(noteGeometry().Width(), 4395);
    EXPECT_EQ(noteGeometry().Height(), 2910);
    EXPECT_EQ(box().BackColor(), 65535);
    EXPECT_EQ(states(), kHiddenStates);
    choose("mnuViewQuickNote");
    EXPECT_TRUE(win().isVisible());
    // 100 twips at 15 to the pixel are 6.67, which rounds to 7.
    EXPECT_EQ(win().pos(), QPoint(7, 7));  // 100 twips, halves to even
    EXPECT_TRUE(box().Text().isEmpty());
    EXPECT_EQ(states(), (MenuStates{false, true, false, false, false}));
    EXPECT_TRUE(fp.dialogs->events.empty());
}

// Each row is one start with its own stored values. A size below the minimum is raised to it, so
// 1000 by 3000 becomes 2000 high and 4350 wide. Text that is no number, an empty value and the
// overflowing 1e400 fall back to the defaults one by one. A place off every screen resets both Top
// and Left to 100, even though the Top of 200 was valid, while the size is kept.
TEST_F(NoteFile_, StoredGeometryColourAndShow) {
    struct Case {
        const char *height, *width, *top, *left, *back, *show;
        double expectHeight, expectWidth, expectTop, expectLeft;
        qint32 expectBack;
        bool shown;
    } cases[] = {
        {"3000", "5000", "450", "600", "255", "Yes", 3000, 5000, 450, 600, 255, true},
        {"2500.5", "6000.25", "15", "30", "16711680", "No", 2500.5, 6000.25, 15, 30, 16711680, false},
        {"1000", "3000", "100", "100", nullptr, nullptr, 2000, 4350, 100, 100, 65535, false},  // the minimum
        {"abc", "", "top", "1e400", "red", "yes", 2910, 4395, 100, 100, 65535,
         false},  // defaults; only "Yes"
        {"3000", "5000", "200", "-90000", nullptr, "Yes", 3000, 5000, 100, 100, 65535,
         true},  // meets no screen
    };
    for (const Case& c : cases) {
        // Without this, a row with null entries would inherit the keys of the row before it.
        fp.settings().removeSection(kAppName, kQuickNote);
        const std::pair<const char*, const char*> keys[] = {{"Height", c.height},  {"Width", c.width},
                                                            {"Top", c.top},        {"Left", c.left},
                                                            {"BackColor", c.back}, {"Show", c.show}};
        // Null means the key is absent, whereas the empty string is stored as an empty value; the
        // table uses both.
        for (const auto& [key, value] : keys)
            if (value) stored(kQuickNote, key, value);
        start();
        EXPECT_EQ(noteGeometry().Height(), c.expectHeight) << c.height;
        EXPECT_EQ(noteGeometry().Width(), c.expectWidth) << c.width;
        EXPECT_EQ(noteGeometry().Top(), c.expectTop) << c.top;
        EXPECT_EQ(noteGeometry().Left(), c.expectLeft) << c.left;
        EXPECT_EQ(box().BackColor(), c.expectBack) << c.back;
        EXPECT_EQ(win().isVisible(), c.shown) << c.show;
        const MenuStates shownStates{false, true, false, false, true};
        EXPECT_EQ(states(), c.shown ? shownStates : kHiddenStates) << c.show;
    }
}

TEST_F(NoteFile_, TheNoteComesBackAsItWasAtTheSamePlaceAndSize) {
    start();
    choose("mnuViewQuickNote");
    QTest::keyClicks(&box(), "Buy milk");
    select("milk");
    box().setSelBold(true);
    box().setSelColor(255);
    // Set while the window is shown, as left, top, width and height in twips. The exit inside
    // restart() has to store these four numbers unchanged.
    noteGeometry().Move(1500, 900, 6000, 4000);
    restart();

    EXPECT_EQ(read(kQuickNote, "Height"), QStringLiteral("4000"));
    EXPECT_EQ(read(kQuickNote, "Width"), QStringLiteral("6000"));
    EXPECT_EQ(read(kQuickNote, "Top"), QStringLiteral("900"));
    EXPECT_EQ(read(kQuickNote, "Left"), QStringLiteral("1500"));
    EXPECT_EQ(read(kQuickNote, "Show"), std::nullopt);  // only "&Show on next Startup" writes it
    EXPECT_TRUE(LooksLikeRtf(contents(noteFilePath())));
    EXPECT_FALSE(win().isVisible());
    choose("mnuViewQuickNote");
    EXPECT_EQ(box().Text(), QStringLiteral("Buy milk"));
    // The stored twips divided by 15: 1500 and 900 give 100 and 60, 6000 gives 400, and 4000 gives
    // 266.7, rounded to 267.
    EXPECT_EQ(QRect(win().pos(), win().size()), QRect(100, 60, 400, 267));
    select("milk");
    EXPECT_EQ(box().SelBold(), true);
    EXPECT_EQ(box().SelColor(), 255);
    select("Buy");
    // Checks that the bold stayed on "milk" and did not spread over the whole text in the save or
    // the load.
    EXPECT_EQ(box().SelBold(), false);

    // Loading a save and saving it again writes the same bytes.
    const QByteArray first = contents(noteFilePath());
    // The box was filled from the file and not edited since, so this exit writes out a pure load.
    // Any difference would mean that the note changes a little with each run.
    restart();
    EXPECT_EQ(contents(noteFilePath()), first);
}

TEST_F(NoteFile_, AWordProcessorFileLoadsWithItsFormats) {
    write(noteFilePath(), sample("richedit1.rtf"));
    start();
    // The paragraph end in the file arrives as a single newline in Text().
    EXPECT_TRUE(box().Text().startsWith(QStringLiteral("Shopping list for Saturday\n")));
    select("list");
    EXPECT_EQ(box().SelBold(), true);
    select("Saturday");
    EXPECT_EQ(box().SelItalic(), true);
    EXPECT_EQ(box().SelUnderline(), true);
    select("tomatoes");
    EXPECT_EQ(box().SelBullet(), true);
    EXPECT_EQ(box().SelColor(), 255);
    EXPECT_EQ(box().SelFontSize(), 12.0);
    EXPECT_EQ(box().SelFontName(), QStringLiteral("Times New Roman"));
    select("centred");
    EXPECT_EQ(box().SelAlignment(), 2);
    const QString text = box().Text();

    // What the exit writes reads back the same.
    restart();
    EXPECT_TRUE(LooksLikeRtf(contents(noteFilePath())));
    EXPECT_EQ(box().Text(), text);
    select("tomatoes");
    EXPECT_EQ(box().SelBullet(), true);
    EXPECT_EQ(box().SelColor(), 255);
    // Another program wrote it, so it may hold more than the note keeps: kept aside first.
    EXPECT_EQ(contents(noteFilePath() + ".old"), sample("richedit1.rtf"));
}

TEST_F(NoteFile_, AWordProcessorFileIsKeptAsideOnceBeforeItIsReplaced) {
    // A table, a picture and indents the note drops, in Cyrillic text of code page 1251.
    const QByteArray original = sample("wordprocessor.rtf");
    write(noteFilePath(), original);
    start();
    // The table survives as text only: each cell is followed by a tab and the row by a newline.
    // The picture leaves nothing behind, and the Cyrillic letters must come out as Unicode.
    EXPECT_EQ(box().Text(), QString::fromUtf8("Заметки: список\ncell one\tcell two\t\nafter the picture"));
    select(QString::fromUtf8("список"));
    EXPECT_EQ(box().SelBold(), true);
    EXPECT_FALSE(QFileInfo::exists(noteFilePath() + ".old"));  // nothing moves before the exit
    restart();
    EXPECT_EQ(contents(noteFilePath() + ".old"), original);
    EXPECT_EQ(box().Text(), QString::fromUtf8("Заметки: список\ncell one\tcell two\t\nafter the picture"));
    // From now on the file is the note's own.
    box().setText("edited");
    restart();
    restart();
    // The name ".old" is already taken, so a second keeping aside would show up as ".old2".
    EXPECT_FALSE(QFileInfo::exists(noteFilePath() + ".old2"));
    EXPECT_EQ(box().Text(), QStringLiteral("edited"));
    EXPECT_TRUE(fp.dialogs->events.empty());
}

// The texts cover an empty note, plain ASCII, and several scripts with a character outside the
// 16-bit range, because whatever recognises the note's own file must hold for all of them. Bullets
// and colour add formatting to the saved file.
TEST_F(NoteFile_, ANoteFileWeWroteIsNeverKeptAside) {
    const char* const notes[] = {"", "Buy milk", "Ελληνικά Привет 日本語 😀 café – €"};
    for (const char* text : notes) {
        start();
        box().setText(QString::fromUtf8(text));
        box().selectAll();
        box().setSelBullet(true);
        box().setSelColor(255);
        // The first exit creates the file or replaces the one from the previous round; the second
        // meets exactly the file just written for this text, after a load in between.
        restart();
        restart();
        EXPECT_EQ(box().Text(), QString::fromUtf8(text));
        EXPECT_FALSE(QFileInfo::exists(noteFilePath() + ".old")) << text;
        // Ends this round with the usual save, so the next start() loads a note file that the
        // previous round wrote.
        choose("mnuExit");
    }
}

TEST_F(NoteFile_, TheNoteFileIsJoinedToTheTranslatedInstallFolder) {
    const QString root = fp.drives->nativeRoot(QLatin1Char('C'));
    struct Case {
        const char* installPath;
        QString expect;
    } cases[] = {
        {"C:\\STRIP", installFolder() + "/quicknote.v42"},  // matched without regard to case
        {"C:\\strip\\", installFolder() + "/quicknote.v42"},
        {"C:\\", QDir(root).filePath("quicknote.v42")},
    };
    for (const Case& c : cases) {
        // The first two rows lead to the same file, so without the removal the second could pass
        // on what the first one saved.
        QFile::remove(c.expect);
        start();
        // Changed after the start, so the path must follow the setting as it stands when the path
        // is asked for, not as it was at load time.
        stored("Version", "InstallPath", c.installPath);
        EXPECT_EQ(note->noteFile().path(), c.expect) << c.installPath;
        box().setText("here");
        choose("mnuExit");
        EXPECT_TRUE(LooksLikeRtf(contents(c.expect))) << c.installPath;
    }
}

TEST_F(NoteFile_, ANoteFileThatIsNotRichTextIsShownAsTextAndKeptAside) {
    const QByteArray original = sample("not-rtf.v42");
    write(noteFilePath(), original);
    // Occupies the first name, so that keeping the note file aside has to move on to ".old2" and
    // must not overwrite this one.
    write(noteFilePath() + ".old", "an earlier one");
    start();
    // The bytes are read as UTF-8, and the final newline is kept.
    EXPECT_EQ(box().Text(), QString::fromUtf8("Meeting at 10\nBring café\n"));
    EXPECT_TRUE(fp.dialogs->events.empty());
    restart();
    // Kept under the first free name before the note replaced it.
    EXPECT_EQ(contents(noteFilePath() + ".old2"), original);
    EXPECT_EQ(contents(noteFilePath() + ".old"), QByteArray("an earlier one"));
    EXPECT_TRUE(LooksLikeRtf(contents(noteFilePath())));
    EXPECT_EQ(box().Text(), QString::fromUtf8("Meeting at 10\nBring café\n"));
    // Now it is rich text: the next exit keeps nothing more aside.
    restart();
    EXPECT_FALSE(QFileInfo::exists(noteFilePath() + ".old3"));
    EXPECT_TRUE(fp.dialogs->events.empty());
}

// The window is built when first needed; a start and exit without it read and write as ever.
TEST_F(NoteFile_, ANoteNeverShownIsReadAtStartAndSavedAtExitAsIfItsWindowWereThere) {
    auto built = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmQuickNote")) return true;
        return false;
    };
    const QByteArray original = sample("not-rtf.v42");
    write(noteFilePath(), original);
    stored(kQuickNote, "Left", "1e400");  // no place: the default is written back
    start();
    EXPECT_FALSE(built());
    // Changed on the disk after the start: the note read at the start is the one kept.
    write(noteFilePath(), "written later by another program");
    choose("mnuExit");
    EXPECT_EQ(contents(noteFilePath() + ".old"), QByteArray("written later by another program"));
    EXPECT_EQ(read(kQuickNote, "Left"), QStringLiteral("100"));
    EXPECT_EQ(read(kQuickNote, "Width"), QStringLiteral("4395"));
    ASSERT_TRUE(LooksLikeRtf(contents(noteFilePath())));
    start();
    EXPECT_FALSE(built());
    EXPECT_EQ(box().Text(), QString::fromUtf8("Meeting at 10\nBring café\n"));
    EXPECT_TRUE(built());

    // What is wrong with the file is told at the start all the same.
    QFile::remove(noteFilePath());
    ASSERT_TRUE(QDir().mkpath(noteFilePath()));
    fp.dialogs->boxes.clear();
    start();
    EXPECT_FALSE(built());
    ASSERT_EQ(fp.dialogs->boxes.size(), 1u);
    EXPECT_TRUE(fp.dialogs->boxes[0].text.contains("It is a folder, not a file.")) << fp.dialogs->boxes[0].text.toStdString();
    choose("mnuExit");
    EXPECT_TRUE(QFileInfo(noteFilePath()).isDir());
    EXPECT_EQ(fp.dialogs->boxes.size(), 1u);
}

TEST_F(NoteFile_, AFailedSaveAtExitSaysSoAndTheExitGoesOn) {
    stored("Warn", "Tray", "Yes");
    start();
    stored("Version", "InstallPath", "C:\\gone");
    noteGeometry().Move(300, 450, 5000, 3000);
    box().setText("unsaved");
    // The order of the exit: the panel's place, the note's geometry, the note, the icon; the box
    // only when every step is done, so that an end coming while it is open has nothing left to do.
    bool orderSeen = false;
    fp.dialogs->duringBox = [&](const FakeDialogs::Box&) {
        orderSeen = read("Position", "Left").has_value() &&
                    read(kQuickNote, "Left") == QStringLiteral("300") && !fp.tray->present();
    };
    choose("mnuExit");
    ASSERT_EQ(fp.dialogs->boxes.size(), 1u);
    EXPECT_EQ(fp.dialogs->events, (std::vector<QString>{"beep", "box"}));
    const FakeDialogs::Box& b = fp.dialogs->boxes[0];
    EXPECT_EQ(b.style, 48);
    EXPECT_EQ(b.title, QStringLiteral("vantaSTRIP42"));
    EXPECT_TRUE(
        b.text.startsWith("Your quicknote could not be saved in " + note->noteFile().path() + ".\r\r"))
        << b.text.toStdString();
    EXPECT_TRUE(orderSeen);
    EXPECT_FALSE(fp.tray->present());
    EXPECT_EQ(ends, 1);
    // The note is not lost: a copy waits in the per-user data folder, and the box says where.
    const QString rescue = Paths::userDataFolder() + "/quicknote-unsaved-19961122-195945.v42";
    EXPECT_TRUE(b.text.endsWith("\r\rA copy of the note was saved as " + rescue + ".")) << b.text.toStdString();
    RichTextBox copy;
    ASSERT_TRUE(copy.LoadFile(rescue));
    EXPECT_EQ(copy.Text(), QStringLiteral("unsaved"));
}
