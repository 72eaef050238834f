// The maintenance dialog: opened from the About box's hidden spot, its reads, rewrites and
// deletions of any typed name straight in the store, its refusals and its information labels.
#include "PanelFixture.h"
#include "app/Program.h"
#include "panel/frmAbout.h"
#include "platform/Clock.h"
#include "preferences/frmMaintenance.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// Text of the refusal that Command4 and Command5 give for a blank name, shown with style 64; the
// two texts below go with style 48.
const QString kNamesNeeded =
    QStringLiteral("You need to provide an Appname, a Section and a Key. Please try again.");
// One text for two causes: the named entry does not exist, or the store could not be changed. The
// tests for both compare against it.
const QString kCannotDelete = QStringLiteral(
    "This action cannot be completed. The appname, section or key may not exist. Please try again.");
// Expected when a rewrite by Command4 fails in the store, as opposed to being refused for its
// names.
const QString kUnexpected = QStringLiteral("An unexpected error has occurred. Please try again.");

// Each test gets the dialog from loaded(), drives it with real mouse and key events, then checks
// three places: the widgets, the fake dialogs' log in fp.dialogs, and the settings file itself. A
// test that must change the store after start-up but before the dialog reads it calls load() first
// and loaded() later.
class Maintenance : public PanelFixture {
protected:
    // The dialog built and loaded as the hidden spot does, shown without its own loop.
    frmMaintenance& loaded() {
        // Skipped when the test has already called load(), so that entries it stored or removed
        // since then are what Form_Load sees.
        if (!panel) load();
        dialog = std::make_unique<frmMaintenance>(*panel, nullptr);
        // Called by hand, and followed by show() instead of a modal loop, so control returns to
        // the test with the dialog open.
        dialog->Form_Load();
        dialog->show();
        return *dialog;
    }

    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    // keyClicks adds to what the box holds, so it is emptied first. The keys go through normal
    // event delivery: a disabled box ignores them, which is why several tests tick Check1 before
    // typing a key.
    static void type(QLineEdit* box, const QString& text) {
        box->clear();
        QTest::keyClicks(box, text);
    }
    // Works only while the list is editable, because lineEdit() is null otherwise.
    static void type(QComboBox* list, const QString& text) { type(list->lineEdit(), text); }
    // Names typed with "Specify Key" ticked.
    void address(const QString& app, const QString& section, const QString& key) {
        // The tick comes first, since txtKey takes no keystrokes while the box is clear. It stays
        // ticked afterwards, so a later click on Command3 concerns one key and not the whole
        // section.
        if (!dialog->Check1->isChecked()) click(dialog->Check1);
        type(dialog->cboAppname, app);
        type(dialog->cboSection, section);
        type(dialog->txtKey, key);
    }
    // Checks the whole log, so it holds only if nothing was shown since the start or the last
    // forget(). A refusal is a beep followed by one box, in that order. The ASSERT leaves this
    // helper alone; the calling test goes on.
    void expectOneMessage(const QString& text, int style) {
        ASSERT_EQ(fp.dialogs->boxes.size(), 1u);
        EXPECT_EQ(fp.dialogs->boxes[0].text, text);
        EXPECT_EQ(fp.dialogs->boxes[0].style, style);
        EXPECT_EQ(fp.dialogs->boxes[0].title, "vantaSTRIP42");
        EXPECT_EQ(fp.dialogs->events, (std::vector<QString>{"beep", "box"}));
    }
    // Empties the record of what was shown, but leaves answers still queued in boxAnswers.
    void forget() {
        fp.dialogs->boxes.clear();
        fp.dialogs->events.clear();
    }
    // Raw content for before-and-after comparisons, which catch a change to any entry and not just
    // the one addressed. Gives an empty array when the file cannot be opened.
    QByteArray settingsBytes() {
        QFile f(fp.settings().path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Read afresh from disk.
    QString inStore(const QString& app, const QString& section, const QString& key) {
        // A separate SettingsFile is built for each call, so the result is what reached the disk.
        // "(missing)" keeps an absent entry apart from one stored with an empty value.
        return SettingsFile(fp.settings().path()).value(app, section, key).value_or("(missing)");
    }

    // Holds a reference-built dialog on *panel. Members of this class are destroyed before those
    // of its bases, so the dialog goes before the inherited panel.
    std::unique_ptr<frmMaintenance> dialog;
};

TEST_F(Maintenance, FifthDoubleClickOnTheAboutBoxOpensItModalAndFreshEachTime) {
    stored("Version", "Build", "5.1.97.3.24");
    Program program(fp.platform);
    program.Start();
    fp.clock->advance(2000);
    frmClock& clock = program.clock();

    int openings = 0;
    // One double-click on the hidden spot. The centre of Label7 is worked out in SSPanel1's
    // coordinates, and childAt finds whichever child really lies there, as a pointer would. The
    // point is then mapped into that child's own coordinates.
    auto spot = [](frmAbout& about) {
        const QPoint centre = Twips(about.Label7).pixelRect().center();
        QWidget* target = about.SSPanel1->childAt(centre);
        ASSERT_NE(target, nullptr);
        QTest::mouseDClick(target, Qt::LeftButton, {}, target->mapFrom(about.SSPanel1, centre));
    };
    // Inside the maintenance dialog's own loop: its fresh state, then some typing, then exit.
    auto inside = [&](frmAbout& about) {
        // Queued before the double-click that opens the dialog, because that call does not return
        // until the dialog closes. The zero timer fires inside the dialog's loop, the only moment
        // at which it can be examined.
        QTimer::singleShot(0, &about, [&] {
            auto* d = about.findChild<frmMaintenance*>("frmMaintenance");
            ASSERT_NE(d, nullptr);
            ++openings;
            EXPECT_TRUE(d->isModal());
            EXPECT_EQ(QApplication::activeModalWidget(), d);
            EXPECT_EQ(d->windowTitle(), "vantaSTRIP42 Maintenance");
            EXPECT_FALSE(d->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
            EXPECT_TRUE(d->windowFlags() & Qt::WindowCloseButtonHint);
            EXPECT_EQ(d->cboAppname->currentText(), "vantaSTRIP42");
            EXPECT_EQ(d->cboSection->currentText(), "Accessories");
            EXPECT_FALSE(d->Check1->isChecked());
            EXPECT_EQ(d->txtKey->text(), "");
            EXPECT_EQ(d->txtValue->text(), "");
            EXPECT_EQ(d->lblbuild->text(), "5.1.97.3.24");
            // Leaves a tick and a key text behind. If the second round reused this dialog, its
            // checks for a clear box and an empty txtKey would fail.
            click(d->Check1);
            type(d->txtKey, "Build");
            // Ends the modal loop; without it the fifth double-click would never return and the
            // test would hang.
            click(d->Command2);
            EXPECT_FALSE(d->isVisible());
        });
    };
    // Queued ahead of the menu trigger below for the same reason: the About box is up while
    // trigger() is still running, so everything done to it has to come from the event loop.
    QTimer::singleShot(0, &clock, [&] {
        frmAbout* about = clock.About();
        ASSERT_NE(about, nullptr);
        // Two rounds show that the count starts again after an opening. In round 0 four
        // double-clicks leave openings at 0 and the fifth makes it 1; in round 1 four more leave
        // it at 1 and the next makes it 2.
        for (int round = 0; round < 2; ++round) {
            for (int i = 0; i < 4; ++i) spot(*about);
            EXPECT_EQ(openings, round);
            inside(*about);
            spot(*about);
            EXPECT_EQ(openings, round + 1);
        }
        // Closes the About box, which lets the trigger() call return.
        click(about->SSCommand5);
    });
    clock.menu().entry("mnuVersion")->trigger();
    EXPECT_EQ(openings, 2);
}

TEST_F(Maintenance, LoadsTheListsAndTheInformationLabels) {
    stored("Version", "Version", "5.1");
    stored("Version", "Runtime", "17");
    stored("Version", "InstallPath", "C:\\Tools\\Strip");
    fp.system->windowsDir = "C:\\WINNT";
    fp.system->systemDir = "C:\\WINNT\\System32";
    frmMaintenance& d = loaded();

    QStringList sections;
    // The eleven sections are expected in alphabetical order, so the comparison covers order as
    // well as content.
    for (int i = 0; i < d.cboSection->count(); ++i) sections << d.cboSection->itemText(i);
    EXPECT_EQ(sections, (QStringList{"Accessories", "Addin", "Alarm", "Exploring", "Launch Menu", "Position",
                                     "Primary", "QuickNote", "Secondary", "Version", "Warn"}));
    ASSERT_EQ(d.cboAppname->count(), 1);
    EXPECT_EQ(d.cboAppname->itemText(0), "vantaSTRIP42");
    EXPECT_TRUE(d.cboAppname->isEditable());
    EXPECT_TRUE(d.cboSection->isEditable());

    // Written by the start-up that load() ran: the version and the build; the rest as stored.
    EXPECT_EQ(d.lblversion->text(), "5.1");
    EXPECT_EQ(d.lblbuild->text(), "5.1.97.3.24");
    // Compared with what the store holds after start-up, not with the literals above. The
    // dereference requires the entry to exist.
    EXPECT_EQ(d.lblruntime->text(), *read("Version", "Runtime"));
    EXPECT_EQ(d.lblinstallpath->text(), *read("Version", "InstallPath"));
    // Lower case, and no backslash added.
    EXPECT_EQ(d.lblWindows->text(), "c:\\winnt");
    EXPECT_EQ(d.lblSystem->text(), "c:\\winnt\\system32");
    // The casts give the braced list a single element type, which the loop needs because the
    // controls are of different classes.
    for (QWidget* w : {static_cast<QWidget*>(d.Label4), static_cast<QWidget*>(d.Label5),
                       static_cast<QWidget*>(d.txtKey), static_cast<QWidget*>(d.txtValue),
                       static_cast<QWidget*>(d.Command4), static_cast<QWidget*>(d.Command5)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // Deletion needs no key, as it can remove a whole section, so this button stays enabled with
    // the box clear.
    EXPECT_TRUE(d.Command3->isEnabled());
    EXPECT_TRUE(fp.dialogs->boxes.empty());
}

TEST_F(Maintenance, MissingFacts) {
    // Nothing in "Version" and folder queries that fail: "n/a", and the design text stays.
    load();
    // Must follow load(), because start-up writes the version and build into this section.
    // loaded() then finds the panel in place and does not start it again.
    ASSERT_TRUE(fp.settings().removeSection(kAppName, "Version"));
    // The two forms of failure, no value here and an empty string on the next line, must both
    // leave the label's design text alone.
    fp.system->windowsDir = std::nullopt;
    fp.system->systemDir = QString();
    frmMaintenance& d = loaded();
    for (QLabel* l : {d.lblversion, d.lblbuild, d.lblruntime, d.lblinstallpath})
        EXPECT_EQ(l->text(), "n/a") << l->objectName().toStdString();
    EXPECT_EQ(d.lblWindows->text(), "Label15");
    EXPECT_EQ(d.lblSystem->text(), "Label15");
}

TEST_F(Maintenance, SpecifyKeySwitchesTheKeyControlsAndKeepsTheirTexts) {
    frmMaintenance& d = loaded();
    click(d.Command4);  // disabled: nothing
    EXPECT_TRUE(fp.dialogs->events.empty());
    click(d.Check1);
    type(d.txtKey, "Warn");
    type(d.txtValue, "Yes");
    click(d.Check1);
    // The controls that follow Check1. Command3 is left out on purpose and checked separately,
    // since it stays enabled in both states.
    const std::vector<QWidget*> six{d.Label4, d.Label5, d.txtKey, d.txtValue, d.Command4, d.Command5};
    for (QWidget* w : six) EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(d.Command3->isEnabled());
    EXPECT_EQ(d.txtKey->text(), "Warn");
    EXPECT_EQ(d.txtValue->text(), "Yes");
    click(d.Check1);
    for (QWidget* w : six) EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(d.Command3->isEnabled());

    // Escape and Enter close nothing.
    QTest::keyClick(d.txtKey, Qt::Key_Escape);
    QTest::keyClick(d.txtKey, Qt::Key_Return);
    QTest::keyClick(d.cboSection->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.cboSection->count(), 11);  // nothing added to the list either
}

TEST_F(Maintenance, GetValueReadsTheNamesAsTyped) {
    load();
    stored("Warn", "Warn", "Yes");
    stored("Warn", "Empty", "");
    // Written directly, under another application's name. The slash and the backslash would split
    // the names if the store treated them as path separators.
    ASSERT_TRUE(fp.settings().write("Other App", "Sec/tion", "K\\ey", "elsewhere"));
    struct Case {
        const char* app;
        const char* section;
        const char* key;
        const char* shown;
    };
    // The last two rows belong together: "Sec/tion" is found as typed, while "Sec" alone finds
    // nothing, so no part of a name stands for the whole.
    const Case cases[] = {
        {"vantaSTRIP42", "Warn", "Warn", "Yes"},
        {"vantaSTRIP42", "Warn", "Empty", ""},             // empty, not "<no value>"
        {"vantaSTRIP42", "Warn", " Warn ", "<no value>"},  // the blanks are part of the name
        {"vantaSTRIP42", "Warn", "Nothing", "<no value>"},
        {"vantaSTRIP42", "Nowhere", "Warn", "<no value>"},
        {"Nobody", "Warn", "Warn", "<no value>"},
        {"Other App", "Sec/tion", "K\\ey", "elsewhere"},  // any application, names literal
        {"Other App", "Sec", "K\\ey", "<no value>"},
    };
    frmMaintenance& d = loaded();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.app) + "|" + c.section + "|" + c.key);
        address(c.app, c.section, c.key);
        // A filler that differs from every expected result. For the "Empty" row it proves that the
        // read cleared the box, not that the box was empty already.
        type(d.txtValue, "before");
        d.lblbuild->setText("untouched");
        click(d.Command5);
        EXPECT_EQ(d.txtValue->text(), c.shown);
        EXPECT_EQ(d.lblbuild->text(), "untouched");  // a read refreshes nothing
    }
    EXPECT_TRUE(fp.dialogs->events.empty());
}

TEST_F(Maintenance, BlankNamesAreRefusedBeforeReadingOrWriting) {
    load();
    stored("Warn", "Warn", "Yes");
    struct Case {
        const char* app;
        const char* section;
        const char* key;
    };
    // Each name in turn is empty, then only blanks. This differs from " Warn ", which has blanks
    // around a letter and counts as a name of its own. Six rows with two buttons make twelve
    // refusals.
    const Case cases[] = {
        {"", "Warn", "Warn"},           {"   ", "Warn", "Warn"},      {"vantaSTRIP42", "", "Warn"},
        {"vantaSTRIP42", "  ", "Warn"}, {"vantaSTRIP42", "Warn", ""}, {"vantaSTRIP42", "Warn", " "},
    };
    frmMaintenance& d = loaded();
    // Taken after loaded(), so that what start-up writes is not mistaken for a change made by the
    // buttons.
    const QByteArray before = settingsBytes();
    for (const Case& c : cases) {
        for (QPushButton* command : {d.Command4, d.Command5}) {
            SCOPED_TRACE(std::string(c.app) + "|" + c.section + "|" + c.key + "|" +
                         command->objectName().toStdString());
            forget();
            address(c.app, c.section, c.key);
            type(d.txtValue, "typed");
            click(command);
            expectOneMessage(kNamesNeeded, 64);
            EXPECT_EQ(d.txtValue->text(), "typed");
        }
    }
    EXPECT_EQ(settingsBytes(), before);
}

TEST_F(Maintenance, RewriteStoresTheValueAndRefreshesTheLabels) {
    frmMaintenance& d = loaded();
    // This is the entry shown by lblbuild, so one click proves both the write and the refresh of
    // the label.
    address("vantaSTRIP42", "Version", "Build");
    type(d.txtValue, "9.9.9");
    click(d.Command4);
    EXPECT_EQ(d.lblbuild->text(), "9.9.9");
    EXPECT_EQ(inStore("vantaSTRIP42", "Version", "Build"), "9.9.9");

    // A key typed with blanks is another key; a new application and section are made; an
    // empty value is a value.
    stored("Warn", "Warn", "Yes");
    address("vantaSTRIP42", "Warn", " Warn ");
    type(d.txtValue, "No");
    click(d.Command4);
    EXPECT_EQ(inStore("vantaSTRIP42", "Warn", " Warn "), "No");
    EXPECT_EQ(inStore("vantaSTRIP42", "Warn", "Warn"), "Yes");
    // Brackets, an equals sign and a semicolon are syntax in INI-style files; the section must
    // still be found again under exactly this name.
    address("Brand New", "[odd]=;", "k");
    d.txtValue->clear();
    click(d.Command4);
    EXPECT_EQ(inStore("Brand New", "[odd]=;", "k"), "");
    EXPECT_TRUE(fp.dialogs->events.empty());
}

TEST_F(Maintenance, DeleteAsksFirstAndRemovesOnlyOnYes) {
    load();
    stored("Warn", "Warn", "Yes");
    stored("Warn", "WarnDrive", "C");
    frmMaintenance& d = loaded();
    address("vantaSTRIP42", "Warn", "Warn");
    type(d.txtValue, "Yes");

    // A single No is queued and the first question uses it up. The later clicks find no queued
    // answer and get Yes.
    fp.dialogs->boxAnswers = {vbNo};
    click(d.Command3);
    ASSERT_EQ(fp.dialogs->boxes.size(), 1u);
    EXPECT_EQ(fp.dialogs->boxes[0].text,
              "Are you sure you want to delete Appname:vantaSTRIP42 , Section:Warn , Key:Warn ?");
    EXPECT_EQ(fp.dialogs->boxes[0].style, 36);
    EXPECT_EQ(fp.dialogs->boxes[0].title, "vantaSTRIP42");
    EXPECT_EQ(fp.dialogs->events, std::vector<QString>{"box"});  // no beep before the question
    EXPECT_EQ(inStore("vantaSTRIP42", "Warn", "Warn"), "Yes");
    EXPECT_EQ(d.txtKey->text(), "Warn");

    forget();
    click(d.Command3);  // Yes
    EXPECT_EQ(fp.dialogs->events, std::vector<QString>{"box"});
    EXPECT_EQ(inStore("vantaSTRIP42", "Warn", "Warn"), "(missing)");
    // The neighbour whose name merely begins with "Warn" must survive the deletion.
    EXPECT_EQ(inStore("vantaSTRIP42", "Warn", "WarnDrive"), "C");
    EXPECT_EQ(d.txtKey->text(), "");
    EXPECT_EQ(d.txtValue->text(), "");

    // The same key again: it is gone, so the question and then the refusal.
    forget();
    // The successful deletion emptied this box, so the key is typed again; Check1 is still ticked
    // and the box takes the keys.
    type(d.txtKey, "Warn");
    click(d.Command3);
    ASSERT_EQ(fp.dialogs->boxes.size(), 2u);
    EXPECT_EQ(fp.dialogs->boxes[1].text, kCannotDelete);
    EXPECT_EQ(fp.dialogs->boxes[1].style, 48);
    // The question comes without a beep, and only the refusal after it is announced by one.
    EXPECT_EQ(fp.dialogs->events, (std::vector<QString>{"box", "beep", "box"}));
    EXPECT_EQ(d.txtKey->text(), "Warn");  // the dialog keeps its texts
}

TEST_F(Maintenance, DeletingTheVersionSectionShowsNotAvailableAtOnce) {
    frmMaintenance& d = loaded();
    ASSERT_EQ(d.lblbuild->text(), "5.1.97.3.24");
    // Texts in the disabled key boxes go too.
    click(d.Check1);
    // Typed while the box is ticked, then left in the disabled controls by the second click. The
    // question below must name no key although "Build" is still there, and the deletion must clear
    // both texts.
    type(d.txtKey, "Build");
    type(d.txtValue, "x");
    click(d.Check1);
    type(d.cboSection, "Version");
    click(d.Command3);
    ASSERT_EQ(fp.dialogs->boxes.size(), 1u);
    EXPECT_EQ(fp.dialogs->boxes[0].text,
              "Are you sure you want to delete Appname:vantaSTRIP42 , Section:Version ?");
    // The labels change with the same click, without the dialog being loaded again.
    for (QLabel* l : {d.lblversion, d.lblbuild, d.lblruntime, d.lblinstallpath})
        EXPECT_EQ(l->text(), "n/a") << l->objectName().toStdString();
    EXPECT_FALSE(d.Check1->isChecked());
    EXPECT_EQ(d.txtKey->text(), "");
    EXPECT_EQ(d.txtValue->text(), "");
    EXPECT_FALSE(SettingsFile(fp.settings().path()).sections(kAppName).contains("Version"));
}

TEST_F(Maintenance, DeleteOfWhatIsNotThereIsRefusedAfterTheQuestion) {
    load();
    stored("Warn", "Warn", "Yes");
    struct Case {
        // The wanted state of Check1: true deletes one key, false the whole section.
        bool oneKey;
        const char* app;
        const char* section;
        const char* key;
        const char* question;
    };
    const Case cases[] = {
        {false, "vantaSTRIP42", "Nowhere", "",
         "Are you sure you want to delete Appname:vantaSTRIP42 , Section:Nowhere ?"},
        {false, "Nobody", "Warn", "", "Are you sure you want to delete Appname:Nobody , Section:Warn ?"},
        {false, "vantaSTRIP42", " Warn", "",
         "Are you sure you want to delete Appname:vantaSTRIP42 , Section: Warn ?"},
        {true, "vantaSTRIP42", "Warn", "Nothing",
         "Are you sure you want to delete Appname:vantaSTRIP42 , Section:Warn , Key:Nothing ?"},
        // Empty names are asked about, then refused without going to the store.
        {false, "", "Warn", "", "Are you sure you want to delete Appname: , Section:Warn ?"},
        {false, "vantaSTRIP42", "", "", "Are you sure you want to delete Appname:vantaSTRIP42 , Section: ?"},
        {true, "vantaSTRIP42", "Warn", "",
         "Are you sure you want to delete Appname:vantaSTRIP42 , Section:Warn , Key: ?"},
    };
    frmMaintenance& d = loaded();
    const QByteArray before = settingsBytes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        forget();
        // A click toggles, so it is made only when the state differs from what the row needs.
        if (d.Check1->isChecked() != c.oneKey) click(d.Check1);
        type(d.cboAppname, c.app);
        type(d.cboSection, c.section);
        // setText also works on a disabled box, where simulated keystrokes would be dropped.
        d.txtKey->setText(c.key);  // typed before the box was cleared
        d.txtValue->setText("kept");
        click(d.Command3);
        // Each row brings the question first, answered Yes, and the refusal second; the names are
        // not checked before asking.
        ASSERT_EQ(fp.dialogs->boxes.size(), 2u);
        EXPECT_EQ(fp.dialogs->boxes[0].text, c.question);
        EXPECT_EQ(fp.dialogs->boxes[1].text, kCannotDelete);
        EXPECT_EQ(fp.dialogs->boxes[1].style, 48);
        EXPECT_EQ(fp.dialogs->events, (std::vector<QString>{"box", "beep", "box"}));
        EXPECT_EQ(d.txtValue->text(), "kept");
    }
    EXPECT_EQ(settingsBytes(), before);
}

TEST_F(Maintenance, StoreThatCannotBeWrittenIsReportedAndNothingIsLost) {
    frmMaintenance& d = loaded();
    // The settings file's place taken by a folder: no write or removal can succeed.
    const QString path = fp.settings().path();
    // The file has to go before the folder is made, since mkpath cannot create a folder where a
    // file of that name stands. The dialog was loaded earlier, so its labels still hold the real
    // facts.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkpath(path));

    address("vantaSTRIP42", "Warn", "Warn");
    type(d.txtValue, "Yes");
    click(d.Command4);
    expectOneMessage(kUnexpected, 48);
    EXPECT_EQ(d.lblbuild->text(), "5.1.97.3.24");  // not refreshed after a failed write

    forget();
    // Check1 is still ticked from address(), so this tries to delete one key. The failure gives
    // the same text as an absent entry, and the typed names stay for another attempt.
    click(d.Command3);
    ASSERT_EQ(fp.dialogs->boxes.size(), 2u);
    EXPECT_EQ(fp.dialogs->boxes[1].text, kCannotDelete);
    EXPECT_EQ(fp.dialogs->boxes[1].style, 48);
    EXPECT_EQ(d.txtKey->text(), "Warn");
    EXPECT_EQ(d.txtValue->text(), "Yes");
    EXPECT_TRUE(d.isVisible());
}

}  // namespace
