// The low-disk check every 25 seconds, and the warning window it opens: its look, its lists
// and its three buttons with what they write.
#include "PanelFixture.h"
#include "panel/frmResetWarning.h"
#include "platform/Clock.h"
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QWindow>

namespace {
// Runs the panel's periodic free-space check on a fake clock and fake drives, then examines the
// window the check opens and what its buttons write. Most tests start from warned(), which makes
// C: low, loads the panel from the store and advances one period, so the window is already open.
// The others set up drives and settings themselves and may start the check directly. A button is
// pressed with press(), then settle() runs the event loop so that the closed window is gone before
// window() is read again. Free space is given in bytes, as multiples of kMb, while thresholds and
// texts count in megabytes.
constexpr quint64 kMb = 1048576;

class LowDisk : public PanelFixture {
protected:
    // The panel loaded, watching a drive from the store.
    frmClock& watching(const char* drive, const char* capacity) {
        // The settings must be in the store before load(), because the panel starts the check from
        // them while loading. A null argument leaves its key out, so the panel's default for it
        // applies.
        stored("Warn", "Warn", "Yes");
        if (drive) stored("Warn", "WarnDrive", drive);
        if (capacity) stored("Warn", "WarnCapacity", capacity);
        return load();
    }
    // The total stays at 100,000 MB, so a test varies the free bytes alone. The drive's fails flag
    // is left as it was.
    void freeSpace(QChar letter, quint64 bytes) {
        FakeDrives::Drive& d = fp.drives->drives[letter];
        d.space = DiskSpace{bytes, 100'000 * kMb};
    }
    // Exactly one period of the check: 24,999 ms would not set it off, as the first test shows.
    void tick() { fp.clock->advance(25000); }
    // Null while no warning is open. A pointer taken from here must not be used once a button has
    // closed the window and settle() has run.
    frmResetWarning* window() { return panel->ResetWarning(); }
    // C: low, the panel loaded and the window opened by the first tick.
    frmResetWarning& warned() {
        // The space has to be low before the tick, as the check queries the drive when the timer
        // fires. 12 is under the threshold of 20, so a single tick is enough.
        freeSpace('C', 12 * kMb);
        watching("C", "20");
        tick();
        EXPECT_NE(window(), nullptr);
        return *window();
    }
    // A button acts when a mouse button is released on it or a key is pressed on it.
    static void press(SSCommand* button, bool byKey) {
        // Neither the A key nor the right mouse button would activate an ordinary Qt push button,
        // so a test using them passes only if SSCommand reacts to them itself.
        if (byKey)
            QTest::keyClick(button, Qt::Key_A);
        else
            QTest::mouseClick(button, Qt::RightButton);
    }
    // Lets the closed window be deleted.
    static void settle() { QCoreApplication::processEvents(); }
};
}  // namespace

// The free space is rounded to whole megabytes first, with halves going to the even number, and
// the warning comes only if the result is strictly below the threshold.
TEST_F(LowDisk, ComparesTheRoundedFreeSpaceWithTheThreshold) {
    struct Case {
        const char* name;
        double freeMb;
        bool fails;
        int threshold;
        const char* freeText;  // nullptr: no warning
    };
    // 19.5 becomes 20, which is not under 20, whereas cutting off the fraction would give 19 and
    // warn. 18.5 becomes 18 and warns under 19, whereas rounding halves up would give 19 and stay
    // silent.
    const Case cases[] = {
        {"19.4 under 20", 19.4, false, 20, "19"},
        {"exactly 20", 20, false, 20, nullptr},
        {"19.5 rounds to the even 20", 19.5, false, 20, nullptr},
        {"20.5 rounds to the even 20", 20.5, false, 20, nullptr},
        {"18.5 rounds to the even 18", 18.5, false, 18 + 1, "18"},
        {"above 4 GB under the highest threshold", 5'000'000, false, 200, nullptr},
        {"failed query counts as 0", 500, true, 10, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The conversion drops any fraction of a byte, but half a megabyte is a whole 524,288
        // bytes, so the .5 cases reach the check as true ties.
        fp.drives->drives['C'].space = DiskSpace{quint64(c.freeMb * kMb), 100'000 * kMb};
        fp.drives->drives['C'].fails = c.fails;
        fp.dialogs->beeps = 0;
        // The old panel goes first, and with it the window and timer of the previous case. On the
        // first pass there is nothing to reset.
        panel.reset();
        load();
        // Started directly, as this test stores no Warn setting and loading alone leaves the check
        // off.
        panel->StartLowDiskCheck("C", c.threshold);
        // One millisecond short of the period nothing may open; the next millisecond must bring
        // the check.
        fp.clock->advance(24999);
        EXPECT_EQ(window(), nullptr);
        fp.clock->advance(1);
        // A case without a text expects silence as well as no window, and has to leave here
        // because the checks below read the window's labels.
        if (!c.freeText) {
            EXPECT_EQ(window(), nullptr);
            EXPECT_EQ(fp.dialogs->beeps, 0);
            continue;
        }
        ASSERT_NE(window(), nullptr);
        EXPECT_EQ(fp.dialogs->beeps, 1);
        EXPECT_TRUE(window()->isVisible());
        // The first label names the threshold and the second the rounded free space: 18.5 MB under
        // 19 reads "less than 19Mb" and "has 18Mb".
        EXPECT_EQ(window()->Label2->text(),
                  QStringLiteral("Your drive C: has now less than %1Mb free.").arg(c.threshold));
        EXPECT_EQ(window()->Label3->text(),
                  QStringLiteral("Drive C: currently has %1Mb free.").arg(c.freeText));
    }
}

// Loading alone must start or skip the check; nothing here calls StartLowDiskCheck.
TEST_F(LowDisk, StartsFromTheStore) {
    struct Case {
        const char* warn;
        const char* drive;
        const char* capacity;
        bool on;
        const char* root;
        int threshold;
    };
    // A missing or unreadable threshold gives 20, not 0. When the check is off, the stored D and
    // 100 are not taken over: the root stays empty and the threshold 0.
    const Case cases[] = {
        {"Yes", "D", "100", true, "D:\\", 100}, {"Yes", nullptr, nullptr, true, "C:\\", 20},  // the defaults
        {"Yes", "C", "lots", true, "C:\\", 20},  // a threshold that does not convert
        {"yes", "D", "100", false, "", 0},       // only "Yes" switches it on
        {"No", "D", "100", false, "", 0},       {nullptr, "D", "100", false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.warn ? c.warn : "(missing)") << " " << (c.drive ? c.drive : "-"));
        // Without this, a key that a row leaves out would still hold the value from the row
        // before, and the defaults would not be tested.
        fp.settings().removeSection(kAppName, "Warn");
        if (c.warn) stored("Warn", "Warn", c.warn);
        if (c.drive) stored("Warn", "WarnDrive", c.drive);
        if (c.capacity) stored("Warn", "WarnCapacity", c.capacity);
        panel.reset();
        load();
        EXPECT_EQ(panel->Timer2().running(), c.on);
        EXPECT_EQ(panel->state().WarnDriveRoot, c.root);
        EXPECT_EQ(panel->state().WarnThreshold, c.threshold);
    }
}

TEST_F(LowDisk, TheWindowComesUpOnTopCentredAndGreysPreferences) {
    frmResetWarning& w = warned();
    // Stay-on-top is read from the native window's handle, the other flags from the widget.
    EXPECT_TRUE(w.windowHandle()->flags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    // The window types share bits, and Qt::Tool contains those of Dialog and Popup. Masking off
    // the hints and comparing for equality is therefore needed; a plain bit test would accept
    // other types.
    EXPECT_EQ(w.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    // The warning may appear while the user is typing elsewhere, so it has to open without taking
    // the focus.
    EXPECT_TRUE(w.testAttribute(Qt::WA_ShowWithoutActivating));
    // Positions are in twips, 15 to a pixel, on a screen of 1024 by 768. A window 4500 twips wide
    // would stand at (15360 - 4500) / 2 = 5430.
    EXPECT_EQ(Twips(&w).Left(), (1024 * 15 - Twips(&w).Width()) / 2);
    EXPECT_EQ(Twips(&w).Top(), (768 * 15 - Twips(&w).Height()) / 2);
    EXPECT_FALSE(menu().Enabled("mnuPreference"));

    QStringList letters, thresholds;
    for (int i = 0; i < w.Combo1->count(); ++i) letters << w.Combo1->itemText(i);
    for (int i = 0; i < w.Combo2->count(); ++i) thresholds << w.Combo2->itemText(i);
    EXPECT_EQ(letters.join(""), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // Every whole number from 10 to 200, both ends included: 200 - 10 + 1 = 191. This is an ASSERT
    // because front() and back() need a filled list.
    ASSERT_EQ(thresholds.size(), 191);
    EXPECT_EQ(thresholds.front(), "10");
    EXPECT_EQ(thresholds.back(), "200");
    EXPECT_EQ(w.Combo1->currentText(), "C");  // not the watched drive: the lists start fresh
    EXPECT_EQ(w.Combo2->currentText(), "50");

    // The box starts off, and the controls that set a new threshold depend on it. The two other
    // buttons must work regardless, or the window could not be closed.
    EXPECT_FALSE(w.SSCheck1->Value());
    for (QWidget* c : std::initializer_list<QWidget*>{w.Combo1, w.Combo2, w.SSCommand1})
        EXPECT_FALSE(c->isEnabled());
    EXPECT_TRUE(w.SSCommand5->isEnabled());
    EXPECT_TRUE(w.SSCommand2->isEnabled());
    // No font file has been added to the fake system here, so the window keeps its other font; the
    // next test is the opposite case.
    EXPECT_NE(w.SSPanel5->FontName(), "Tahoma");

    // The banner blinks every second.
    EXPECT_EQ(w.SSPanel2->ForeColor(), 255);
    // Two seconds in all, far less than a period of the disk check, so no second warning tick
    // mixes in.
    fp.clock->advance(1000);
    EXPECT_EQ(w.SSPanel2->ForeColor(), 0);
    fp.clock->advance(1000);
    EXPECT_EQ(w.SSPanel2->ForeColor(), 255);
}

TEST_F(LowDisk, TahomaWhenInstalled) {
    // Added before warned(), so that the font file is already there when the window is built. The
    // path has a doubled backslash after WINDOWS.
    fp.system->files.insert("C:\\WINDOWS\\\\FONTS\\TAHOMA.TTF", "tahoma.ttf");
    frmResetWarning& w = warned();
    for (QWidget* c :
         std::initializer_list<QWidget*>{w.SSPanel5, w.SSCheck1, w.Combo1, w.Combo2, w.Label2, w.Label3})
        EXPECT_EQ(c->font().family(), "Tahoma") << c->objectName().toStdString();
    // The banner is the exception and keeps its own font even when Tahoma is there.
    EXPECT_NE(w.SSPanel2->FontName(), "Tahoma");
}

TEST_F(LowDisk, TheBoxEnablesTheThresholdControls) {
    frmResetWarning& w = warned();
    const std::initializer_list<QWidget*> controls = {w.SSFrame1, w.SSPanel5, w.Combo1, w.Combo2,
                                                      w.SSCommand1};
    // The window opens with the box off, so the first click switches the controls on and the
    // second must switch them off again.
    QTest::mouseClick(w.SSCheck1, Qt::LeftButton);
    EXPECT_TRUE(w.SSCheck1->Value());
    for (QWidget* c : controls) EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
    QTest::mouseClick(w.SSCheck1, Qt::LeftButton);
    for (QWidget* c : controls) EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
}

TEST_F(LowDisk, WhileTheSpaceStaysLowEachTickBeepsAndRefreshesTheOpenWindow) {
    frmResetWarning& w = warned();
    QTest::mouseClick(w.SSCheck1, Qt::LeftButton);
    w.Combo1->setCurrentText("D");
    w.Combo2->setCurrentText("100");
    // Hidden without being closed, so the window still exists and the next tick has to bring it
    // back up.
    w.hide();
    freeSpace('C', 7 * kMb);
    tick();
    // The same object must be reused, as a new window would lose the choices made above. The count
    // of two beeps is one from warned() and one from this tick.
    EXPECT_EQ(window(), &w);
    EXPECT_EQ(fp.dialogs->beeps, 2);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.Label3->text(), "Drive C: currently has 7Mb free.");
    // The user's choices stay until a button is used.
    EXPECT_TRUE(w.SSCheck1->Value());
    EXPECT_EQ(w.Combo1->currentText(), "D");
    EXPECT_EQ(w.Combo2->currentText(), "100");
}

TEST_F(LowDisk, OnlyItsButtonsCloseIt) {
    frmResetWarning& w = warned();
    // close() returns false when the window refuses the request. Preferences must stay greyed too,
    // since it is freed only when the warning really goes.
    EXPECT_FALSE(w.close());
    EXPECT_EQ(window(), &w);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(menu().Enabled("mnuPreference"));
}

TEST_F(LowDisk, WarnMeAgainLater) {
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "key" : "mouse");
        fp.settings().removeSection(kAppName, "Warn");
        frmResetWarning& w = warned();
        // A choice that this button must ignore: the store still has to name C afterwards, and the
        // reopened window has to show C again.
        w.Combo1->setCurrentText("D");
        press(w.SSCommand5, byKey);
        // The window is deleted by the event loop, not inside the press, so window() can be
        // expected to be null only after this.
        settle();
        EXPECT_EQ(window(), nullptr);
        EXPECT_TRUE(menu().Enabled("mnuPreference"));
        EXPECT_EQ(read("Warn", "Warn"), "Yes");
        EXPECT_EQ(read("Warn", "WarnDrive"), "C");
        // The check goes on: the window opens again, loaded afresh.
        tick();
        ASSERT_NE(window(), nullptr);
        EXPECT_EQ(window()->Combo1->currentText(), "C");
        EXPECT_FALSE(menu().Enabled("mnuPreference"));
    }
}

TEST_F(LowDisk, DontWarnMeAgain) {
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "key" : "mouse");
        fp.settings().removeSection(kAppName, "Warn");
        frmResetWarning& w = warned();
        // The button both stops the running timer and writes "No", so the warning stays away in
        // this session and after a restart. The watched drive remains stored.
        press(w.SSCommand2, byKey);
        settle();
        EXPECT_EQ(window(), nullptr);
        EXPECT_TRUE(menu().Enabled("mnuPreference"));
        EXPECT_EQ(read("Warn", "Warn"), "No");
        EXPECT_EQ(read("Warn", "WarnDrive"), "C");
        EXPECT_FALSE(panel->Timer2().running());
        // The opening warning has already beeped once, so the count starts over before the two
        // silent periods.
        fp.dialogs->beeps = 0;
        tick();
        tick();
        EXPECT_EQ(window(), nullptr);
        EXPECT_EQ(fp.dialogs->beeps, 0);
        // Nor at the next start.
        panel.reset();
        // A new panel on the same store stands for the next program start and must find the "No".
        load();
        EXPECT_FALSE(panel->Timer2().running());
    }
}

TEST_F(LowDisk, SetNewThresholdWatchesTheChosenDrive) {
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "key" : "mouse");
        fp.settings().removeSection(kAppName, "Warn");
        freeSpace('C', 12 * kMb);
        freeSpace('D', 150 * kMb);
        load();
        // With Warn missing from the store, the check further down can show that the button writes
        // the drive and threshold but does not add a Warn value.
        panel->StartLowDiskCheck("C", 20);  // Warn itself not in the store
        tick();
        ASSERT_NE(window(), nullptr);
        frmResetWarning& w = *window();
        // The box has to be on first, because the button is disabled without it and a disabled
        // widget ignores mouse and keys.
        QTest::mouseClick(w.SSCheck1, Qt::LeftButton);
        w.Combo1->setCurrentText("D");
        w.Combo2->setCurrentText("100");
        press(w.SSCommand1, byKey);
        settle();
        EXPECT_EQ(window(), nullptr);
        EXPECT_TRUE(menu().Enabled("mnuPreference"));
        EXPECT_EQ(read("Warn", "WarnDrive"), "D");
        EXPECT_EQ(read("Warn", "WarnCapacity"), "100");
        EXPECT_EQ(read("Warn", "Warn"), std::nullopt);
        // The running check takes over the new drive and threshold at once, without a reload, and
        // its timer keeps going.
        EXPECT_EQ(panel->state().WarnDriveRoot, "D:\\");
        EXPECT_EQ(panel->state().WarnThreshold, 100);
        EXPECT_TRUE(panel->Timer2().running());
        // D: has room against 100 Mb; once it falls under, the warning names D: and 100.
        tick();
        // C: still has only 12 MB free, so silence here also proves that it is no longer watched.
        EXPECT_EQ(window(), nullptr);
        freeSpace('D', 99 * kMb);
        tick();
        ASSERT_NE(window(), nullptr);
        EXPECT_EQ(window()->Label2->text(), "Your drive D: has now less than 100Mb free.");
        EXPECT_EQ(window()->Label3->text(), "Drive D: currently has 99Mb free.");
        // Closes the second warning too, so that the next pass does not start with one open.
        press(window()->SSCommand5, byKey);
        settle();
    }
}

TEST_F(LowDisk, AStoreThatCannotBeWrittenIsReportedAndTheSessionGoesOn) {
    // The window must be open before the folder is destroyed, since the setup itself writes to the
    // store.
    frmResetWarning& w = warned();
    // The settings folder becomes a plain file: no write can reach the disk.
    const QString folder = QFileInfo(fp.settings().path()).absolutePath();
    ASSERT_TRUE(QDir(folder).removeRecursively());
    QFile blocker(folder);
    // A file now has the folder's name, so the folder cannot simply be created again by the next
    // write.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    press(w.SSCommand2, false);
    settle();
    ASSERT_EQ(fp.dialogs->boxes.size(), 1u);
    EXPECT_EQ(fp.dialogs->boxes[0].style, 48);
    EXPECT_EQ(fp.dialogs->boxes[0].title, "vantaSTRIP42");
    // Only the beginning is fixed; whatever follows the blank line is left open.
    EXPECT_TRUE(fp.dialogs->boxes[0].text.startsWith("The warning settings could not be saved.\r\r"));
    // The failed write must not undo the choice: the window closes, the timer stops and
    // Preferences is freed, just as after a successful one.
    EXPECT_EQ(window(), nullptr);
    EXPECT_FALSE(panel->Timer2().running());
    EXPECT_TRUE(menu().Enabled("mnuPreference"));
}
