// The add-in dialog: its opening from "&Configure Add-ins...", its load, finding an add-in (the
// copy into the install folder), removing one (the file deleted at once, and only "integrate
// these add-ins" leaving afterwards), and the store writes.
#include "ExploringFixture.h"
#include "Keyboard.h"
#include "common/CommonDialog.h"
#include "exploring/frmAddin.h"
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

namespace {

// Drives the add-in dialog through its real menu entry, with message and file boxes answered from
// queues and the C: drive mapped to a folder on disk. Each test stores names, prepares files, then
// passes withDialog a body that runs while the dialog is modal; afterwards it checks the store,
// the install folder and the recorded boxes. Two kinds of state are kept apart throughout: files
// change as soon as an add-in is found or deleted, while the stored list changes when "integrate
// these add-ins" is pressed. Answers must be queued before the press that asks for them.
const QString kRemoveQuestion = QStringLiteral(
    "Are you sure you want to remove this Add-in module? Removed Add-ins cannot be re-integrated into "
    "vantaSTRIP42 unless you have the source file.");
const QString kAlreadyIntegrated = QStringLiteral(
    "This Add-in module is already integrated into your vantaSTRIP42 environment. You do not need to "
    "integrate it again.");

// Adds to the fixture an install folder, short ways to make files on the mapped drive, and the
// clicks a user would make in the dialog.
class AddinDialog : public ExploringFixture {
protected:
    void SetUp() override {
        ExploringFixture::SetUp();
        stored("Version", "InstallPath", "C:\\Strip");  // the folder is "strip": found all the same
    }

    // Turns a path relative to C: into the real one on disk, where letter case counts.
    QString native(const QString& relative) { return fp.drives->nativeRoot('C') + u'/' + relative; }
    // Uses the folder's real name, "strip"; the messages and starts are expected with the stored
    // spelling, "C:\Strip".
    QString installed(const QString& title) { return native("strip/" + title); }
    // A file to choose, in C:\sources; its path in the form the file dialog gives.
    QString offered(const QString& title, const QByteArray& content = "module") {
        QDir().mkpath(native("sources"));
        write(native("sources/" + title), content);
        return "C:\\sources\\" + title;
    }
    // The file is closed on return, so the dialog can read it at once. A failed open ends this
    // helper and marks the test failed, but the test itself runs on.
    static void write(const QString& path, const QByteArray& content) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // A missing file gives a text of its own, so it can't pass for an empty one.
    static QByteArray contents(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }
    // Stores the count under "Addin" and the names from 1 up: {"Clock", "Notes"} gives Addin=2,
    // Addin1=Clock, Addin2=Notes. Keys above the count stay as they were.
    void names(const QStringList& list) {
        stored("Addin", "Addin", QString::number(list.size()));
        for (int k = 1; k <= list.size(); ++k) stored("Addin", QStringLiteral("Addin%1").arg(k), list[k - 1]);
    }
    QStringList addinKeys() { return fp.settings().keys(kAppName, "Addin"); }

    // Chooses "&Configure Add-ins..." and runs body inside the dialog's own loop; then "cancel"
    // unless the body has closed it.
    void withDialog(const std::function<void(frmAddin&)>& body) {
        bool ran = false;
        // Queued before the menu entry is chosen, because choosing it blocks until the dialog
        // closes; the timer then fires inside the dialog's own loop.
        QTimer::singleShot(0, panel.get(), [&] {
            frmAddin* d = addins->dialog();
            if (!d) return;
            ran = true;
            body(*d);
            // Reached even when an ASSERT in the body fails, as that leaves only the body. After a
            // removal "cancel" is disabled, so such a body has to integrate before it ends.
            if (d->isVisible()) press(d->SSCommand8);
            if (d->isVisible()) {
                ADD_FAILURE() << "the dialog is still open";
                // Ends the modal loop by force, so that a dialog that won't close fails the test
                // instead of hanging it.
                d->done(0);
            }
        });
        choose("mnuAddin");
        // If no dialog opened, the timer is still pending and holds references to this function's
        // locals; it is run here, while they exist, and leaves ran false.
        QCoreApplication::processEvents();
        EXPECT_TRUE(ran) << "the dialog did not open modally";
        EXPECT_EQ(addins->dialog(), nullptr);
    }
    // "Find Add-in", with the file dialog answering `answer` (nullopt: cancelled).
    void find(frmAddin& d, const std::optional<QString>& answer) {
        // Queued first, since the press opens the file dialog and handles its answer before it
        // returns.
        fp.dialogs->fileAnswers.push_back(answer);
        press(d.SSCommand1);
    }
    static void press(QWidget* w, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(w, button, {}, QPoint(5, 5));
    }
    static void select(frmAddin& d, int row) {
        // A list's items are laid out in its viewport, so the click goes there, in the viewport's
        // coordinates, and not to the list widget.
        QTest::mouseClick(d.List1->viewport(), Qt::LeftButton, {},
                          d.List1->visualItemRect(d.List1->item(row)).center());
    }
    static QStringList listed(const frmAddin& d) {
        QStringList out;
        for (int i = 0; i < d.List1->count(); ++i) out << d.List1->item(i)->text();
        return out;
    }
    // Asks for exactly one box since the last clearing, so a test that shows several must clear
    // fp.dialogs->boxes in between. Only the start of the text is compared.
    void expectBox(const QString& textStart, int style) {
        ASSERT_EQ(fp.dialogs->boxes.size(), 1u);
        EXPECT_TRUE(fp.dialogs->boxes[0].text.startsWith(textStart))
            << fp.dialogs->boxes[0].text.toStdString();
        EXPECT_EQ(fp.dialogs->boxes[0].style, style);
        EXPECT_EQ(fp.dialogs->boxes[0].title, "vantaSTRIP42");
    }
    // The install folder holds nothing but these files (no temporary file left behind).
    void expectInstallFolder(const QStringList& files) {
        // Hidden and system entries are listed too, or a leftover with a leading dot would go
        // unseen. Folders are not counted. Both lists are sorted, so order does not matter.
        QStringList found = QDir(native("strip")).entryList(QDir::Files | QDir::Hidden | QDir::System);
        found.sort();
        QStringList expected = files;
        expected.sort();
        EXPECT_EQ(found, expected);
    }
};

}  // namespace

TEST_F(AddinDialog, OpensFromTheMenuModalCentredWithTheScanPaused) {
    int scans = 0;
    // Counts the panel's alarm scans, to show that they stop while the dialog is open and start
    // again after it.
    panel->hooks().AlarmScan = [&] { ++scans; };
    withDialog([&](frmAddin& d) {
        EXPECT_TRUE(d.isModal());
        EXPECT_TRUE(d.windowFlags() & Qt::FramelessWindowHint);
        // The test screen is 1024 by 768 pixels at 15 twips each, so 15360 twips wide: a dialog of
        // 6000 twips would have its left edge at (15360 - 6000) / 2 = 4680.
        EXPECT_EQ(Twips(&d).Left(), (1024 * 15 - Twips(&d).Width()) / 2);
        EXPECT_EQ(Twips(&d).Top(), (768 * 15 - Twips(&d).Height()) / 2);
        EXPECT_EQ(d.SSPanel1->Caption(), " configure add-ins");
        EXPECT_EQ(Twips(d.SSPanel1).Height(), 280);
        EXPECT_EQ(d.SSPanel3->Caption(), "X");
        EXPECT_EQ(d.SSPanel8->Caption(), "Available Add-ins:");
        EXPECT_TRUE(d.SSPanel5->Caption().startsWith("To locate an Add-in for vantaSTRIP42, click"));
        const std::pair<SSCommand*, const char*> buttons[] = {{d.SSCommand1, "Find Add-in"},
                                                              {d.SSCommand2, "Delete Add-in"},
                                                              {d.SSCommand6, "integrate these add-ins"},
                                                              {d.SSCommand8, "cancel"},
                                                              {d.SSCommand5, "help"}};
        for (const auto& [button, caption] : buttons) EXPECT_EQ(button->Caption(), caption);
        EXPECT_NE(d.findChild<QObject*>("CommonDialog1"), nullptr);
        // An interval of 0 is the paused state. The 20 seconds that follow would hold four scans
        // at the usual 5000 ms.
        EXPECT_EQ(panel->Timer3().interval(), 0);
        fp.clock->advance(20000);
        EXPECT_EQ(scans, 0);
        // "help" opens its page and leaves the dialog open.
        press(d.SSCommand5, Qt::RightButton);
        EXPECT_EQ(fp.help->shown, (std::vector<std::optional<int>>{10}));
        EXPECT_TRUE(d.isVisible());
        // The dialog has no use for Escape and Enter (no cancel or default button) ...
        QTest::keyClick(&d, Qt::Key_Escape);
        // These two keys are sent to the dialog itself; KeyWhereTheFocusIs, used below, sends them
        // to the control that has the focus.
        QTest::keyClick(&d, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        // ... so they are the focused control's: the list ignores them, a button acts on them.
        d.List1->setFocus();
        KeyWhereTheFocusIs(&d, Qt::Key_Escape);
        KeyWhereTheFocusIs(&d, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(fp.help->shown.size(), 1u);
        d.SSCommand5->setFocus();
        KeyWhereTheFocusIs(&d, Qt::Key_Escape);
        // Escape on a focused button presses it like any other key, hence a second help page and a
        // dialog still open.
        EXPECT_EQ(fp.help->shown.size(), 2u);
        EXPECT_TRUE(d.isVisible());
    });
    // Closing restores the interval, and one full period then gives one scan, with no catching up
    // for the time spent in the dialog.
    EXPECT_EQ(panel->Timer3().interval(), 5000);
    fp.clock->advance(5000);
    EXPECT_EQ(scans, 1);
}

TEST_F(AddinDialog, LoadListsTheStoredNamesAndIntegrateWritesThemBack) {
    struct Case {
        const char* count;  // nullptr: not stored
        int listed;
        const char* written;  // the count "integrate these add-ins" writes
    };
    // The stored count is text and is made a whole number: a half goes to the even neighbour (2.5
    // to 2, 3.5 to 4), and a negative, missing or unreadable count becomes 0.
    const Case cases[] = {
        {nullptr, 0, "0"}, {"0", 0, "0"},  {"3", 3, "3"},     {"12", 12, "12"},
        {"2.5", 2, "2"},   {"-2", 0, "0"}, {"three", 0, "0"}, {"3.5", 4, "4"},
    };
    QStringList stock;
    for (int k = 1; k <= 12; ++k) stock << QStringLiteral("Module%1").arg(k);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count ? c.count : "(missing)");
        // Each case starts from an empty section, or the names and count written by the case
        // before would be read.
        fp.settings().removeSection(kAppName, "Addin");
        if (c.count) {
            names(stock);
            fp.settings().removeKey(kAppName, "Addin", "Addin3");  // read as "error"
            // Written after names(), which has stored 12: the twelve names stay and only the count
            // differs, so it alone decides how many are listed.
            stored("Addin", "Addin", QString::fromUtf8(c.count));
        }
        QStringList expected = stock.mid(0, c.listed);
        // For "3.5" the list is Module1, Module2, error, Module4: the gap keeps its row, and the
        // names after it do not move up.
        if (c.listed >= 3) expected[2] = "error";
        withDialog([&](frmAddin& d) {
            EXPECT_EQ(listed(d), expected);
            EXPECT_EQ(d.AddinCount(), c.listed);
            EXPECT_FALSE(d.SSCommand2->isEnabled());
            press(d.SSCommand6);
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_EQ(read("Addin", "Addin"), QString::fromUtf8(c.written));
        // The placeholder is saved like any name, so after integrating, Addin3 really holds
        // "error".
        for (int k = 1; k <= c.listed; ++k)
            EXPECT_EQ(read("Addin", QStringLiteral("Addin%1").arg(k)), expected[k - 1]);
        // With nothing listed, integrating writes the count and no name keys.
        if (!c.count) {
            EXPECT_EQ(addinKeys(), QStringList{"Addin"});
        }
    }
    EXPECT_TRUE(fp.dialogs->boxes.empty());
}

TEST_F(AddinDialog, FindCopiesTheFileAsVseAndTheStoreFollowsOnlyOnIntegrate) {
    const QString clock = offered("Clock.vsa", "clock program");
    // The source can be written by others, so the check below shows that the copy does not take
    // over that permission.
    QFile::setPermissions(native("sources/Clock.vsa"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                           QFileDevice::ExeOwner | QFileDevice::WriteOther);
    const QString notes = offered("Notes.vsa", "notes program");
    names({"Zip"});
    withDialog([&](frmAddin& d) {
        // A name left from an earlier choice; the request must reach the file dialog without it.
        d.CommonDialog1->setFileName("C:\\old\\choice.vsa");
        const QByteArray before = settingsBytes();
        find(d, clock);
        ASSERT_EQ(fp.dialogs->fileRequests.size(), 1u);
        const FileDialogRequest& request = fp.dialogs->fileRequests[0];
        EXPECT_EQ(request.title, "Find Add-in");
        EXPECT_EQ(request.filter, "All Files (*.*)|*.*|vantaSTRIP42 Add-ins (*.vsa)|*.vsa");
        EXPECT_EQ(request.filterIndex, 2);
        EXPECT_EQ(request.fileName, "");  // cleared before each showing
        EXPECT_EQ(contents(installed("Clock.vse")), "clock program");
        EXPECT_TRUE(QFileInfo(installed("Clock.vse")).permission(QFileDevice::ExeOwner));
        EXPECT_FALSE(QFileInfo(installed("Clock.vse")).permission(QFileDevice::WriteOther));
        EXPECT_EQ(contents(native("sources/Clock.vsa")), "clock program");
        find(d, notes);
        // The first find has left its own choice behind, so the clearing has to happen for each
        // showing and not just the first.
        EXPECT_EQ(fp.dialogs->fileRequests[1].fileName, "");
        EXPECT_EQ(listed(d), (QStringList{"Zip", "Clock", "Notes"}));
        EXPECT_EQ(d.AddinCount(), 3);
        // Byte for byte the same file: two add-ins are copied and listed, yet nothing is stored
        // until the press that follows.
        EXPECT_EQ(settingsBytes(), before);
        EXPECT_TRUE(fp.dialogs->boxes.empty());
        press(d.SSCommand6);
    });
    EXPECT_EQ(read("Addin", "Addin"), "3");
    EXPECT_EQ(read("Addin", "Addin2"), "Clock");
    EXPECT_EQ(read("Addin", "Addin3"), "Notes");
    expectInstallFolder({"Clock.vse", "Notes.vse"});
    // The submenu shows them from its next popup, and each starts its copy.
    addins->LoadAddinMenu();
    EXPECT_EQ(menu().Caption("mnuAddin2"), "Clock");
    choose("mnuAddin2");
    expectOneStart("C:\\Strip\\Clock.vse", 1);
}

// The starter needs the execute bit: the copy is the owner's program (0700) whatever the source's
// mode, also when a file of the copy's name was there with another mode.
TEST_F(AddinDialog, AnIntegratedModuleIsRunnableByItsOwnerWhateverTheSourceMode) {
    using P = QFileDevice;
    // Qt reports the owner's rights a second time as the current user's, and the test owns the
    // copy, so 0700 reads back as both sets.
    const QFileDevice::Permissions ownerOnly = P::ReadOwner | P::WriteOwner | P::ExeOwner | P::ReadUser |
                                               P::WriteUser | P::ExeUser;
    const struct {
        const char* title;
        QFileDevice::Permissions mode;
    } cases[] = {
        {"Plain.vsa", P::ReadOwner | P::WriteOwner | P::ReadGroup | P::ReadOther},  // 0644
        {"ReadOnly.vsa", P::ReadOwner},                                              // 0400
        {"Open.vsa", P::ReadOwner | P::WriteOwner | P::ExeOwner | P::ReadGroup | P::WriteGroup | P::ExeGroup |
                         P::ReadOther | P::WriteOther | P::ExeOther},  // 0777
    };
    // An older copy without the execute bit, to show that replacing a file sets the mode afresh
    // instead of keeping the one it had.
    write(installed("Plain.vse"), "an older copy");
    QFile::setPermissions(installed("Plain.vse"), P::ReadOwner | P::WriteOwner);
    withDialog([&](frmAddin& d) {
        for (const auto& c : cases) {
            const QString chosen = offered(c.title, "module");
            QFile::setPermissions(native(QStringLiteral("sources/") + c.title), c.mode);
            find(d, chosen);
            // The last letter is swapped: "Plain.vsa" loses its "a" and gains "e", giving
            // "Plain.vse".
            const QString copy = installed(QString::fromLatin1(c.title).chopped(1) + 'e');
            EXPECT_EQ(contents(copy), "module") << c.title;
            EXPECT_EQ(QFileInfo(copy).permissions(), ownerOnly) << c.title;
        }
        EXPECT_EQ(listed(d), (QStringList{"Plain", "ReadOnly", "Open"}));
        EXPECT_TRUE(fp.dialogs->boxes.empty());
    });
}

// A name the module's commands could not find again is refused with a message: a backslash (a
// separator to the commands that start and delete it) or a character no Windows name can hold.
// The file dialog gives a path whose names hold a backslash in its native form; its folder may hold
// one too, and the file chosen is the one copied, never the one the backslash would point at.
TEST_F(AddinDialog, ANameThatCannotSurviveTheWindowsFormIsRefusedAndNeverAnotherFile) {
    const Paths& paths = *fp.platform.paths;
    QDir().mkpath(native("sources/a"));
    // A decoy: read as a separator, the backslash in "a\b.vsa" leads from the sources folder to
    // this file, which must not be copied.
    write(native("sources/a/b.vsa"), "the wrong module");  // what the backslash would point at
    write(native("sources/a\\b.vsa"), "module with a backslash");
    for (const QString& title : {QStringLiteral("a\\b.vsa"), QStringLiteral("a:b.vsa"), QStringLiteral("q?.vsa"),
                                 QStringLiteral("lt<.vsa"), QStringLiteral("quote\".vsa"), QStringLiteral("tab\t.vsa")}) {
        SCOPED_TRACE(title.toStdString());
        // The name with the backslash was written above with content of its own; the others are
        // made here.
        if (!title.contains('\\')) write(native("sources/" + title), "module");
        const QString chosen = paths.toWindows(native("sources/" + title));
        // expectBox wants a single box, and each pass adds one.
        fp.dialogs->boxes.clear();
        withDialog([&](frmAddin& d) {
            find(d, chosen);
            EXPECT_TRUE(listed(d).isEmpty());
            EXPECT_EQ(d.AddinCount(), 0);
        });
        expectBox("The Add-in module could not be integrated from " + chosen + ".\r\rIts file name holds characters",
                  48);
        // A refused name leaves no copy, neither under that name nor under a shortened one.
        expectInstallFolder({});
    }
    // A folder holding a backslash: the module in it is integrated, not one elsewhere.
    QDir().mkpath(native("we\\ird"));
    // The twin that the path would reach if the folder's backslash were taken for a separator; the
    // contents tell which clock was copied.
    QDir().mkpath(native("we/ird"));
    write(native("we\\ird/Clock.vsa"), "the chosen clock");
    write(native("we/ird/Clock.vsa"), "another clock");
    fp.dialogs->boxes.clear();
    withDialog([&](frmAddin& d) {
        find(d, paths.toWindows(native("we\\ird/Clock.vsa")));
        EXPECT_EQ(listed(d), QStringList{"Clock"});
        press(d.SSCommand6);
    });
    EXPECT_TRUE(fp.dialogs->boxes.empty());
    EXPECT_EQ(contents(installed("Clock.vse")), "the chosen clock");
}

// Only a .vsa file gets a new ending. "Tool.exe" is copied under its own name over the file
// already there, and is listed as "Tool".
TEST_F(AddinDialog, AFileOfAnotherEndingKeepsItAndATargetThereIsReplaced) {
    const QString tool = offered("Tool.exe", "new tool");
    write(installed("Tool.exe"), "old tool");
    withDialog([&](frmAddin& d) {
        find(d, tool);
        EXPECT_EQ(listed(d), QStringList{"Tool"});
        press(d.SSCommand6);
    });
    EXPECT_EQ(contents(installed("Tool.exe")), "new tool");
    expectInstallFolder({"Tool.exe"});
}

TEST_F(AddinDialog, ALinkAtTheTargetIsReplacedNotFollowedOutOfTheFolder) {
    const QString clock = offered("Clock.vsa", "clock program");
    write(native("elsewhere.txt"), "precious");
    // Opening the target for writing would follow this link and overwrite the file outside the
    // folder, so the link itself has to give way to a new file.
    ASSERT_TRUE(QFile::link(native("elsewhere.txt"), installed("Clock.vse")));
    withDialog([&](frmAddin& d) { find(d, clock); });
    EXPECT_EQ(contents(native("elsewhere.txt")), "precious");
    EXPECT_FALSE(QFileInfo(installed("Clock.vse")).isSymLink());
    EXPECT_EQ(contents(installed("Clock.vse")), "clock program");
}

// Source and target are one file here, and emptying the target before reading would destroy it.
// The two paths differ in letter case ("strip" and "Strip"), so comparing their text would not
// reveal it.
TEST_F(AddinDialog, AModuleChosenFromTheInstallFolderItselfIsKeptAsItIs) {
    write(installed("Clock.vse"), "clock program");
    withDialog([&](frmAddin& d) {
        find(d, "C:\\strip\\Clock.vse");
        EXPECT_EQ(listed(d), QStringList{"Clock"});
    });
    EXPECT_EQ(contents(installed("Clock.vse")), "clock program");
    EXPECT_TRUE(fp.dialogs->boxes.empty());
}

TEST_F(AddinDialog, AFindThatChangesNothing) {
    struct Case {
        const char* what;
        // A function, because some answers first create their file or folder; it runs just before
        // the find that uses it, inside the open dialog.
        std::function<std::optional<QString>()> answer;
        QString box;  // the start of its message; none: silent
        int style;
    };
    const Case cases[] = {
        {"cancelled", [] { return std::nullopt; }, {}, 0},
        {"a title too short", [this] { return offered("abc"); }, {}, 0},
        {"listed already", [this] { return offered("Zip.vsa", "other zip"); }, kAlreadyIntegrated, 48},
        {"a missing file", [] { return QString("C:\\sources\\Gone.vsa"); }, "The Add-in module could not be",
         48},
        {"a folder",
         [this] {
             QDir().mkpath(native("sources/Dir.vsa"));
             return QString("C:\\sources\\Dir.vsa");
         },
         "The Add-in module could not be", 48},
        {"a name no module can have", [this] { return offered("a|b.vsa"); }, "The Add-in module could not be",
         48},
        {"a folder in the target's place",
         [this] {
             // A folder holds the copy's name, so the copy can't be put in place.
             // expectInstallFolder does not see it, as it lists files.
             QDir().mkpath(installed("Box.vse"));
             return offered("Box.vsa");
         },
         "The Add-in module could not be", 48},
    };
    // Stored once for all cases: each must leave the store and Zip's file unchanged, which is also
    // what lets the next one start from the same state.
    names({"Zip"});
    write(installed("Zip.vse"), "zip program");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fp.dialogs->boxes.clear();
        fp.dialogs->events.clear();
        const QByteArray before = settingsBytes();
        withDialog([&](frmAddin& d) {
            find(d, c.answer());
            EXPECT_EQ(listed(d), QStringList{"Zip"});
            EXPECT_EQ(d.AddinCount(), 1);
            // A find that fails must not lock the dialog: "cancel" is disabled by a removal, not
            // by this.
            EXPECT_TRUE(d.SSCommand8->isEnabled());
        });
        // Null marks a silent case: the file dialog was shown and nothing came after it. Otherwise
        // a beep comes before the message box.
        if (!c.box.isNull()) {
            EXPECT_EQ(fp.dialogs->events, (std::vector<QString>{"file", "beep", "box"}));
            expectBox(c.box, c.style);
        } else {
            EXPECT_EQ(fp.dialogs->events, std::vector<QString>{"file"});
        }
        EXPECT_EQ(settingsBytes(), before);
        EXPECT_EQ(contents(installed("Zip.vse")), "zip program");
        expectInstallFolder({"Zip.vse"});
    }
}

TEST_F(AddinDialog, AFailedCopyNamesItsTargetAndLeavesAFileThereAsItWas) {
    write(installed("Clock.vse"), "old clock");
    // A folder with the module's name can be chosen but not read as a file, so the copy fails
    // after its target is known. The old clock must survive, which rules out emptying the target
    // first.
    QDir().mkpath(native("sources/Clock.vsa"));  // unreadable as a file
    const QString clock = "C:\\sources\\Clock.vsa";
    withDialog([&](frmAddin& d) { find(d, clock); });
    expectBox("The Add-in module could not be copied to C:\\Strip\\Clock.vse.\r\r", 48);
    EXPECT_TRUE(fp.dialogs->boxes[0].text.endsWith("\r\rNothing has been changed."));
    EXPECT_EQ(contents(installed("Clock.vse")), "old clock");
    expectInstallFolder({"Clock.vse"});

    fp.dialogs->boxes.clear();
    // Now the install folder itself is missing. The find reports it and must not create the
    // folder.
    stored("Version", "InstallPath", "C:\\nowhere");
    write(native("sources/Notes.vsa"), "notes");
    withDialog([&](frmAddin& d) {
        find(d, "C:\\sources\\Notes.vsa");
        EXPECT_TRUE(listed(d).isEmpty());
    });
    expectBox("The Add-in module could not be copied to C:\\nowhere\\Notes.vse.\r\r", 48);
    EXPECT_FALSE(QFileInfo::exists(native("nowhere")));
}

TEST_F(AddinDialog, CancelAndTheCloseBoxLeaveCopiesInTheFolderButNotInTheStore) {
    for (const char* way : {"cancel", "close box"}) {
        SCOPED_TRACE(way);
        // Removed for each way of closing, so the copy found at the end is the one made in this
        // pass.
        QFile::remove(installed("Clock.vse"));
        const QString clock = offered("Clock.vsa");
        const QByteArray before = settingsBytes();
        withDialog([&](frmAddin& d) {
            find(d, clock);
            // The cast gives both branches one type, as a button and a panel are different
            // classes.
            press(QString(way) == "cancel" ? static_cast<QWidget*>(d.SSCommand8) : d.SSPanel3);
            EXPECT_FALSE(d.isVisible());
            EXPECT_EQ(d.result(), QDialog::Rejected);
        });
        EXPECT_EQ(settingsBytes(), before);
        EXPECT_TRUE(QFileInfo::exists(installed("Clock.vse")));
    }
}

TEST_F(AddinDialog, DeleteAnsweredNoRemovesNothing) {
    names({"Clock", "Notes"});
    write(installed("Clock.vse"), "clock");
    // The answer to the confirmation, queued before the press that shows it.
    fp.dialogs->boxAnswers.push_back(vbNo);
    withDialog([&](frmAddin& d) {
        select(d, 0);
        EXPECT_TRUE(d.SSCommand2->isEnabled());
        press(d.SSCommand2);
        expectBox(kRemoveQuestion, 68);
        EXPECT_EQ(fp.dialogs->boxes[0].text, kRemoveQuestion);
        EXPECT_EQ(listed(d), (QStringList{"Clock", "Notes"}));
        // Answering no still clears the selection, which disables "Delete Add-in" again; leaving
        // by "cancel" or the close box stays possible since nothing was removed.
        EXPECT_FALSE(d.SSCommand2->isEnabled());
        EXPECT_TRUE(d.List1->selectedItems().isEmpty());
        EXPECT_TRUE(d.SSCommand8->isEnabled());
        EXPECT_TRUE(d.SSPanel3->isEnabled());
    });
    EXPECT_TRUE(QFileInfo::exists(installed("Clock.vse")));
    EXPECT_EQ(fp.dialogs->events, std::vector<QString>{"box"});
}

TEST_F(AddinDialog, DeleteAnsweredYesRemovesTheFileAtOnceAndOnlyIntegrateLeaves) {
    names({"Clock", "Notes", "Zip"});
    for (const char* file : {"Clock.vse", "Notes.vse", "Zip.vse"}) write(installed(file), "module");
    withDialog([&](frmAddin& d) {
        // Notes is in the middle, so Zip moves up to second place, and the stored numbering has to
        // follow.
        select(d, 1);
        press(d.SSCommand2);
        // The file goes at once, before anything is stored. That is why leaving without
        // integrating is barred from here on: the store would keep naming a module that no longer
        // exists.
        EXPECT_FALSE(QFileInfo::exists(installed("Notes.vse")));
        EXPECT_EQ(listed(d), (QStringList{"Clock", "Zip"}));
        EXPECT_EQ(d.AddinCount(), 2);
        EXPECT_FALSE(d.SSCommand2->isEnabled());
        EXPECT_TRUE(d.List1->selectedItems().isEmpty());
        EXPECT_EQ(read("Addin", "Addin"), "3");  // not yet
        // Neither cancel, nor the close box, nor the window system's close leaves now.
        press(d.SSCommand8);
        // The close box, the window's own close and Escape are each tried, since they may reach
        // the dialog by different paths.
        press(d.SSPanel3);
        d.close();
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
        // The disabled "Delete Add-in" passed the focus on to "integrate these add-ins", so a key
        // there, Escape too, integrates.
        ASSERT_EQ(d.focusWidget(), d.SSCommand6);
        KeyWhereTheFocusIs(&d, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(read("Addin", "Addin"), "2");
    EXPECT_EQ(read("Addin", "Addin1"), "Clock");
    EXPECT_EQ(read("Addin", "Addin2"), "Zip");
    EXPECT_EQ(read("Addin", "Addin3"), "Zip");  // above the count, ignored by every reader
    expectInstallFolder({"Clock.vse", "Zip.vse"});
}

TEST_F(AddinDialog, ARemovalWithNoFileToDeleteOrOneOutsideTheFolderDeletesNothingElse) {
    write(native("x.vse"), "outside");
    write(installed("Keep.vse"), "kept");
    // Both middle names would lead out of the install folder to x.vse on the drive's root, one
    // with a Windows separator and one with a slash; "Gone" has no file.
    names({"Gone", "..\\x", "../x", "Keep"});
    withDialog([&](frmAddin& d) {
        for (int i = 0; i < 3; ++i) {
            // Row 0 each time, as every removal moves the next name up.
            select(d, 0);
            press(d.SSCommand2);
        }
        EXPECT_EQ(listed(d), QStringList{"Keep"});
        // Removing a name locks "cancel" even when no file was deleted.
        EXPECT_FALSE(d.SSCommand8->isEnabled());
        press(d.SSCommand6);
    });
    EXPECT_EQ(contents(native("x.vse")), "outside");
    EXPECT_EQ(contents(installed("Keep.vse")), "kept");
    // A file that isn't there is no error, so no warning sounds.
    EXPECT_EQ(std::count(fp.dialogs->events.begin(), fp.dialogs->events.end(), "beep"), 0);
    EXPECT_EQ(read("Addin", "Addin"), "1");
    EXPECT_EQ(read("Addin", "Addin1"), "Keep");
}

TEST_F(AddinDialog, AFileThatCannotBeDeletedIsReportedAndTheNameStaysRemoved) {
    names({"Clock"});
    QDir().mkpath(installed("Clock.vse/inside"));  // a folder in its place: no file to remove
    withDialog([&](frmAddin& d) {
        select(d, 0);
        press(d.SSCommand2);
        EXPECT_TRUE(listed(d).isEmpty());
        EXPECT_FALSE(d.SSCommand8->isEnabled());
        EXPECT_TRUE(d.isVisible());
        press(d.SSCommand6);
    });
    // The first box is the question; the beep and second box report the failed delete. The name
    // leaves the list all the same, so the dialog can be left by integrating, which stores a count
    // of 0.
    EXPECT_EQ(fp.dialogs->events, (std::vector<QString>{"box", "beep", "box"}));
    ASSERT_EQ(fp.dialogs->boxes.size(), 2u);
    EXPECT_TRUE(fp.dialogs->boxes[1].text.startsWith(
        "The Add-in module file C:\\Strip\\Clock.vse could not be deleted."));
    EXPECT_EQ(fp.dialogs->boxes[1].style, 48);
    EXPECT_EQ(read("Addin", "Addin"), "0");
}

TEST_F(AddinDialog, AFailedSaveIsReportedAndKeepsTheDialogOpenWithItsList) {
    names({"Clock", "Notes"});
    withDialog([&](frmAddin& d) {
        select(d, 0);
        press(d.SSCommand2);
        QFile::remove(fp.settings().path());
        // A folder in place of the settings file makes each write fail.
        ASSERT_TRUE(QDir().mkpath(fp.settings().path()));
        press(d.SSCommand6);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(listed(d), QStringList{"Notes"});
        // The first box is the question about the removal, the second the failed save.
        ASSERT_EQ(fp.dialogs->boxes.size(), 2u);
        EXPECT_TRUE(fp.dialogs->boxes[1].text.startsWith("The list of Add-ins could not be saved.\r\r"));
        EXPECT_EQ(fp.dialogs->boxes[1].style, 48);
        // With the path free again, the same press succeeds. The settings file is new, so the
        // values read below come from the list the dialog kept.
        QDir(fp.settings().path()).removeRecursively();
        press(d.SSCommand6);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(read("Addin", "Addin"), "1");
    EXPECT_EQ(read("Addin", "Addin1"), "Notes");
}

TEST_F(AddinDialog, ButtonsActOnTheReleaseOfAnyButtonAndOnAKey) {
    const QString clock = offered("Clock.vsa");
    withDialog([&](frmAddin& d) {
        // Queued by hand, because find() presses with the left button and this test wants the
        // right one.
        fp.dialogs->fileAnswers.push_back(clock);
        press(d.SSCommand1, Qt::RightButton);
        EXPECT_EQ(listed(d), QStringList{"Clock"});
        d.SSCommand6->setFocus();
        // A key with no special meaning for buttons, to show that any key presses the focused one.
        QTest::keyClick(d.SSCommand6, Qt::Key_A);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(read("Addin", "Addin1"), "Clock");
}

TEST_F(AddinDialog, TahomaOnlyWhenTheFontFileIsFoundInLowerCase) {
    const QString pattern = R"(C:\WINDOWS\\FONTS\TAHOMA.TTF)";
    // The lookup's answer is compared exactly: "tahoma.ttf" turns the font on, while the same name
    // in capitals, or no file, leaves it off.
    for (const char* found : {"tahoma.ttf", "TAHOMA.TTF", ""}) {
        SCOPED_TRACE(found);
        fp.system->files[pattern] = QString::fromUtf8(found);
        const bool tahoma = QString::fromUtf8(found) == "tahoma.ttf";
        withDialog([&](frmAddin& d) {
            for (const char* name : {"SSPanel5", "List1", "SSCommand1", "SSCommand2"})
                EXPECT_EQ(d.findChild<QWidget*>(name)->font().family() == "Tahoma", tahoma) << name;
            // These controls keep their own font in all three cases.
            for (const char* name : {"SSPanel1", "SSPanel8", "SSCommand6", "SSCommand8", "SSCommand5"})
                EXPECT_NE(d.findChild<QWidget*>(name)->font().family(), "Tahoma") << name;
        });
    }
}

TEST_F(AddinDialog, ChosenAgainWhileOpenItOpensNoSecondDialog) {
    withDialog([&](frmAddin& d) {
        // A guard against hanging: a second dialog would block ConfigureAddins in a loop of its
        // own, where this timer would fire and close it. With no second dialog it sees the first
        // one still current and does nothing.
        QTimer::singleShot(0, panel.get(), [&] {
            if (addins->dialog() == &d) return;
            ADD_FAILURE() << "a second dialog opened";
            addins->dialog()->done(0);
        });
        addins->ConfigureAddins();
        // Runs the guard now, while the dialog it refers to is still open.
        QCoreApplication::processEvents();
        EXPECT_EQ(addins->dialog(), &d);
    });
    // The second request must not disturb the paused scan's bookkeeping: after the one dialog
    // closes, the usual interval is back.
    EXPECT_EQ(panel->Timer3().interval(), 5000);
}

// "Already integrated" only for the very name: one that differs in letter case is a new add-in.
TEST_F(AddinDialog, TheDuplicateCheckMindsLetterCase) {
    // The copies are Zip.vse, zip.vse and ZIP.vse, three separate files on a file system that
    // minds letter case, so none overwrites another.
    names({"Zip"});
    write(installed("Zip.vse"), "zip program");
    withDialog([&](frmAddin& d) {
        find(d, offered("zip.vsa", "another zip"));
        EXPECT_TRUE(fp.dialogs->boxes.empty());
        EXPECT_EQ(listed(d), (QStringList{"Zip", "zip"}));
        EXPECT_EQ(d.AddinCount(), 2);
        find(d, offered("ZIP.vsa", "a third zip"));
        EXPECT_EQ(listed(d), (QStringList{"Zip", "zip", "ZIP"}));
        EXPECT_TRUE(fp.dialogs->boxes.empty());
        press(d.SSCommand6);
    });
    EXPECT_EQ(read("Addin", "Addin"), "3");
}
