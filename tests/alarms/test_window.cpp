// The alarm window: how it comes up, its clock and banner, its five buttons and what they write.
#include "AlarmFixture.h"
#include "controls/SSControls.h"
#include <QApplication>
#include <QDialog>
#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

namespace {
// Opens the alarm window through a real scan, acts on it as a user would and checks its look, the
// keys it writes and the pausing of the scan. A test stores the alarms, starts the scan at a fixed
// time and runs it; it then moves the fake clock or sends events to a button and reads the store
// back. The clock banner, the beeps and the 5-second scan follow that fake clock, so their counts
// are exact. Closing the window makes window() null and resumes the scan, so pointers to the
// window or its buttons are fetched anew for each opening.
class AlarmWindow : public AlarmFixture {
protected:
    // One alarm due at the first scan, 8:00:03 PM on the test day.
    frmAlarm& ringing(const char* time = "8:00 PM", QTime at = QTime(20, 0, 3)) {
        count("1");
        alarm(1, kTodayText, time, "Call Ann");
        startScanAt(at);
        scan();
        // An EXPECT, because the ASSERT macros return without a value and cannot stand in a
        // function that returns a reference.
        EXPECT_NE(window(), nullptr);
        return *window();
    }
    // Looks the button up by object name in the window open at this moment. Call it only while
    // there is one, and not with a result kept from an earlier opening.
    SSCommand* button(const char* name) { return window()->findChild<SSCommand*>(name); }
};

// A point inside every button, in the button's own coordinates; the slid-off case releases at
// (-20, -20) instead.
constexpr QPoint kIn(10, 5);
}  // namespace

TEST_F(AlarmWindow, ComesUpOnTopCentredWithoutTheFocus) {
    // Must be in place before ringing(), which creates the window and with it the choice of font.
    fp.system->files.insert("C:\\WINDOWS\\\\FONTS\\TAHOMA.TTF", "tahoma.ttf");
    frmAlarm& w = ringing();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.windowHandle()->flags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    // Compared under the mask because Qt's window types share bits: a plain test for Qt::Tool
    // would also be true of an ordinary window.
    EXPECT_EQ(w.windowFlags() & Qt::WindowType_Mask, Qt::Tool);  // no taskbar button
    EXPECT_TRUE(w.testAttribute(Qt::WA_ShowWithoutActivating));  // that the focus stays put: tests/desktop
    // The screen is 1024 by 768 pixels at 15 twips each, so Left is (15360 - 5145) / 2 = 5107.5.
    // Dividing by 2.0 keeps the half, which whole-number division would drop.
    EXPECT_EQ(Twips(&w).Left(), (1024 * 15 - 5145) / 2.0);
    EXPECT_EQ(Twips(&w).Top(), (768 * 15 - 3495) / 2.0);
    EXPECT_EQ(Twips(&w).Width(), 5145);
    EXPECT_EQ(Twips(&w).Height(), 3495);
    EXPECT_FALSE(menu().Enabled("mnuSet"));
    EXPECT_EQ(w.Text1->font().family(), "Tahoma");
    // The design look before the first second.
    EXPECT_EQ(w.findChild<SSPanel*>("frmAlarm")->Caption(), "v a n t a S T R I P 4 2");
    // The starting colour; each passing second switches it between 255 and 0.
    EXPECT_EQ(w.SSPanel2->ForeColor(), 255);
    EXPECT_EQ(w.SSPanel7->Caption(), "");
    EXPECT_EQ(w.SSPanel4->Caption(), "System Time:");
    // Opening makes no sound by itself. The first beep comes with the first second.
    EXPECT_EQ(fp.dialogs->beeps, 0);
}

TEST_F(AlarmWindow, DesignFontWithoutTahoma) {
    frmAlarm& w = ringing();
    EXPECT_NE(w.Text1->font().family(), "Tahoma");
}

TEST_F(AlarmWindow, OnlyItsButtonsCloseIt) {
    frmAlarm& w = ringing();
    const QByteArray before = fileBytes();
    // close() returns false when the window refuses the close event.
    EXPECT_FALSE(w.close());
    // A new event counts as accepted until a handler ignores it, so finding it not accepted
    // afterwards shows that the window refused it.
    QCloseEvent byTheWindowManager;
    QApplication::sendEvent(&w, &byTheWindowManager);
    EXPECT_FALSE(byTheWindowManager.isAccepted());
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(window(), &w);
    EXPECT_EQ(panel->Timer3().interval(), 0);
    EXPECT_FALSE(menu().Enabled("mnuSet"));
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(AlarmWindow, ClockBannerAndBeepEverySecond) {
    // The captions are one and two seconds after the scan: 8:00:03 gives 8:00:04, then 8:00:05.
    // The second case shows that hour and day carry no leading zero while minutes, seconds and the
    // year keep two digits.
    struct Case {
        QDate day;
        QTime scan;
        const char* first;
        const char* second;
    } cases[] = {
        {kToday, QTime(20, 0, 3), "  8:00:04 PM  22 Nov 96", "  8:00:05 PM  22 Nov 96"},
        {QDate(2005, 1, 5), QTime(9, 5, 11), "  9:05:12 AM  5 Jan 05", "  9:05:13 AM  5 Jan 05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        // The counter belongs to the fixture's fake dialogs, which last over both rounds, so it is
        // set back by hand.
        fp.dialogs->beeps = 0;
        fp.settings().removeSection(kAppName, "Alarm");
        count("1");
        alarm(1, "FPI", "FPI");  // a date that does not convert: overdue at once
        startScanAt(c.scan, c.day);
        scan();
        ASSERT_NE(window(), nullptr);
        fp.clock->advance(1000);
        EXPECT_EQ(window()->SSPanel7->Caption(), c.first);
        EXPECT_EQ(window()->SSPanel2->ForeColor(), 0);
        EXPECT_EQ(fp.dialogs->beeps, 1);
        fp.clock->advance(1000);
        EXPECT_EQ(window()->SSPanel7->Caption(), c.second);
        EXPECT_EQ(window()->SSPanel2->ForeColor(), 255);
        EXPECT_EQ(fp.dialogs->beeps, 2);
        // Left open, it goes on ringing; the paused scan fills nothing anew.
        fp.clock->advance(60000);
        // Two beeps so far and one for each of the 60 seconds.
        EXPECT_EQ(fp.dialogs->beeps, 62);
        // Closed, it is silent.
        QTest::keyClick(button("SSCommand2"), Qt::Key_Return);
        // Three seconds stay short of the five after which the resumed scan runs, so the silence
        // is that of the closed window.
        fp.clock->advance(3000);
        EXPECT_EQ(fp.dialogs->beeps, 62);
        alarms.reset();
        panel.reset();
    }
}

// Every button acts on a mouse button released over it and on a key pressed on it, once.
TEST_F(AlarmWindow, ButtonEvents) {
    struct Event {
        const char* what;
        std::function<void(SSCommand*)> send;
        // Whether the event makes the button act, and so closes the window.
        bool acts;
    };
    // The release is what counts: it acts without a press, and a press without it does nothing.
    // Some rows could trigger twice, such as Space, which is both a key press and a click; they
    // must still act once.
    const Event events[] = {
        {"left click", [](SSCommand* b) { QTest::mouseClick(b, Qt::LeftButton, {}, kIn); }, true},
        {"right click", [](SSCommand* b) { QTest::mouseClick(b, Qt::RightButton, {}, kIn); }, true},
        {"middle click", [](SSCommand* b) { QTest::mouseClick(b, Qt::MiddleButton, {}, kIn); }, true},
        {"right release only", [](SSCommand* b) { QTest::mouseRelease(b, Qt::RightButton, {}, kIn); }, true},
        {"letter key", [](SSCommand* b) { QTest::keyClick(b, 'x'); }, true},
        {"Enter", [](SSCommand* b) { QTest::keyClick(b, Qt::Key_Return); }, true},
        {"Space, which also clicks", [](SSCommand* b) { QTest::keyClick(b, Qt::Key_Space); }, true},
        {"clicked twice",
         [](SSCommand* b) {
             QTest::mouseClick(b, Qt::LeftButton, {}, kIn);
             // The button has to outlive the closing of its window, because the second click is
             // sent to the same pointer.
             QTest::mouseClick(b, Qt::LeftButton, {}, kIn);
         },
         true},
        {"slid off before the release",
         [](SSCommand* b) {
             QTest::mousePress(b, Qt::LeftButton, {}, kIn);
             QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(-20, -20));
         },
         false},
        {"press only", [](SSCommand* b) { QTest::mousePress(b, Qt::LeftButton, {}, kIn); }, false},
        {"arrow key", [](SSCommand* b) { QTest::keyClick(b, Qt::Key_Down); }, false},
    };
    struct Button {
        const char* name;
        const char* time1;  // Time1 afterwards, null when the alarm is deleted
    } buttons[] = {
        {"SSCommand2", nullptr},   {"SSCommand5", "8:05 PM"}, {"SSCommand4", "8:10 PM"},
        {"SSCommand1", "8:15 PM"}, {"SSCommand6", "8:20 PM"},
    };
    for (const Button& b : buttons)
        for (const Event& e : events) {
            SCOPED_TRACE(std::string(b.name) + ", " + e.what);
            fp.settings().removeSection(kAppName, "Alarm");
            // Three alarms make a double delete visible. One delete leaves "second" and "third"
            // with a count of 2; two would leave "third" alone with a count of 1. Alarms 2 and 3
            // are tomorrow's, so that alarm 1 is the one that rings.
            count("3");
            alarm(1, kTodayText, "8:00 PM", "first");
            alarm(2, kTomorrowText, "FPI", "second");
            alarm(3, kTomorrowText, "FPI", "third");
            startScanAt(QTime(20, 0, 3));
            scan();
            ASSERT_NE(window(), nullptr);
            // Attached before the event is sent. The spy keeps its record after the window has
            // gone, so the signals can still be counted.
            QSignalSpy unloads(window(), &frmAlarm::Unloaded);
            e.send(button(b.name));
            EXPECT_EQ(unloads.count(), e.acts ? 1 : 0);
            EXPECT_EQ(window() == nullptr, e.acts);
            if (!e.acts) {
                EXPECT_EQ(alarmKey("Time", 1), "8:00 PM");
                EXPECT_EQ(read("Alarm", "NumAlarm"), "3");
            } else if (b.time1) {
                EXPECT_EQ(alarmKey("Time", 1), b.time1);
                EXPECT_EQ(alarmKey("Reminder", 1), "first");
            } else {
                EXPECT_EQ(read("Alarm", "NumAlarm"), "2");
                EXPECT_EQ(alarmKey("Reminder", 1), "second");  // moved down once, not twice
                EXPECT_EQ(alarmKey("Reminder", 2), "third");
            }
            alarms.reset();
            panel.reset();
        }
}

TEST_F(AlarmWindow, PutOffsAreDisabledUnlessDue) {
    for (const char* time : {"FPI", "7:00 PM"}) {  // first possible instance, overdue today
        SCOPED_TRACE(time);
        fp.settings().removeSection(kAppName, "Alarm");
        count("1");
        alarm(1, kTodayText, time, "r");
        startScanAt(QTime(20, 0, 3));
        scan();
        ASSERT_NE(window(), nullptr);
        // Qt delivers neither clicks nor keys to a disabled button, so after all eight events the
        // window must still be open and Time1 unchanged.
        for (const char* name : {"SSCommand5", "SSCommand4", "SSCommand1", "SSCommand6"}) {
            QTest::mouseClick(button(name), Qt::LeftButton, {}, kIn);
            QTest::keyClick(button(name), Qt::Key_Return);
        }
        ASSERT_NE(window(), nullptr);
        EXPECT_EQ(alarmKey("Time", 1), time);
        QTest::mouseClick(button("SSCommand2"), Qt::LeftButton, {}, kIn);  // only the delete closes it
        EXPECT_EQ(window(), nullptr);
        EXPECT_EQ(read("Alarm", "NumAlarm"), "0");
        alarms.reset();
        panel.reset();
    }
}

TEST_F(AlarmWindow, DeleteRenumbersTheLaterAlarms) {
    // Four alarms; alarm k rings, the others are tomorrow's ("M") with times "T<n>" and reminders
    // "R<n>". The store afterwards, alarm by alarm: "date time reminder", "-" for a missing key.
    struct Case {
        const char* what;
        int k;
        // Full key names, removed once all four alarms are stored.
        std::vector<const char*> missing;
        // A delete copies each later alarm one number down and lowers the count, but leaves the
        // top alarm's keys: deleting 1 of 4 leaves T4 under both 3 and 4, with a count of 3. If
        // the ringing alarm is the last, its own keys are removed. A key missing at the source is
        // written as "none": without Reminder3, alarm 2 becomes "M T3 none".
        const char* after[4];
    } cases[] = {
        {"the first", 1, {}, {"M T2 R2", "M T3 R3", "M T4 R4", "M T4 R4"}},
        {"a middle one", 2, {}, {"M T1 R1", "M T3 R3", "M T4 R4", "M T4 R4"}},
        {"the last", 4, {}, {"M T1 R1", "M T2 R2", "M T3 R3", "- - -"}},
        {"keys missing at k and in the move",
         2,
         {"Reminder2", "Reminder3", "Time4"},
         {"M T1 R1", "M T3 none", "M none R4", "M - R4"}},
    };
    const auto key = [](const char* stem, int n) { return QStringLiteral("%1%2").arg(stem).arg(n); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fp.settings().removeSection(kAppName, "Alarm");
        count("4");
        for (int n = 1; n <= 4; ++n) {
            stored("Alarm", key("Date", n), n == c.k ? kTodayText : kTomorrowText);
            stored("Alarm", key("Time", n), n == c.k ? QStringLiteral("8:00 PM") : key("T", n));
            stored("Alarm", key("Reminder", n), key("R", n));
        }
        for (const char* missing : c.missing) fp.settings().removeKey(kAppName, "Alarm", missing);
        startScanAt(QTime(20, 0, 3));
        scan();
        ASSERT_NE(window(), nullptr);
        // The other alarms have time texts such as "T3" that are no times at all. They do not ring
        // because their date is tomorrow.
        ASSERT_EQ(alarms->state().RingingAlarm, c.k);
        QTest::mouseClick(button("SSCommand2"), Qt::LeftButton, {}, kIn);
        EXPECT_EQ(window(), nullptr);
        EXPECT_EQ(read("Alarm", "NumAlarm"), "3");
        for (int n = 1; n <= 4; ++n) {
            QStringList got;
            for (const char* stem : {"Date", "Time", "Reminder"})
                got << read("Alarm", key(stem, n)).value_or(QStringLiteral("-"));
            // Anchored at both ends, so only a whole date text is shortened. Today's date left
            // behind in a key would stay written out and fail the comparison.
            got.replaceInStrings(QRegularExpression(QStringLiteral("^11/23/1996$")), QStringLiteral("M"));
            EXPECT_EQ(got.join(u' '), c.after[n - 1]) << "alarm " << n;
        }
        alarms.reset();
        panel.reset();
    }
}

TEST_F(AlarmWindow, PutOffFromTheSetTime) {
    struct Case {
        QDate day;
        const char* time;
        const char* button;
        const char* newTime;
        // The date is written only if the new time passes midnight. 11:54 PM plus 5 minutes is
        // 11:59 PM on the same day, but 11:55 PM plus 5 is 12:00 AM and moves Date1 to 11/23/1996.
        // The last rows carry this over the end of a year and of February, with and without a
        // 29th.
        const char* newDate;  // null: Date1 is not written
    } cases[] = {
        {kToday, "9:00 PM", "SSCommand4", "9:10 PM", nullptr},
        {kToday, "11:54 PM", "SSCommand5", "11:59 PM", nullptr},
        {kToday, "11:55 PM", "SSCommand5", "12:00 AM", "11/23/1996"},
        {kToday, "11:57 PM", "SSCommand5", "12:02 AM", "11/23/1996"},
        {kToday, "11:49 PM", "SSCommand4", "11:59 PM", nullptr},
        {kToday, "11:50 PM", "SSCommand4", "12:00 AM", "11/23/1996"},
        {kToday, "11:44 PM", "SSCommand1", "11:59 PM", nullptr},
        {kToday, "11:45 PM", "SSCommand1", "12:00 AM", "11/23/1996"},
        {kToday, "11:59 PM", "SSCommand1", "12:14 AM", "11/23/1996"},
        {kToday, "11:39 PM", "SSCommand6", "11:59 PM", nullptr},
        {kToday, "11:40 PM", "SSCommand6", "12:00 AM", "11/23/1996"},
        {kToday, "11:58 AM", "SSCommand5", "12:03 PM", nullptr},
        {kToday, "12:55 AM", "SSCommand4", "1:05 AM", nullptr},
        {kToday, "12:50 PM", "SSCommand1", "1:05 PM", nullptr},
        {QDate(1996, 12, 31), "11:57 PM", "SSCommand5", "12:02 AM", "1/1/1997"},
        {QDate(1996, 2, 28), "11:50 PM", "SSCommand6", "12:10 AM", "2/29/1996"},
        {QDate(1997, 2, 28), "11:50 PM", "SSCommand6", "12:10 AM", "3/1/1997"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.time) + " " + c.button + " " + c.day.toString(Qt::ISODate).toStdString());
        fp.settings().removeSection(kAppName, "Alarm");
        count("1");
        const QString iso = c.day.toString(Qt::ISODate);  // read as the day; rewritten in the locale's form
        stored("Alarm", "Date1", iso);
        // The null date leaves the ISO text stored just above in place.
        alarm(1, nullptr, c.time, "r");
        const std::optional<QTime> at = QTime::fromString(QString::fromLatin1(c.time), "h:mm AP");
        ASSERT_TRUE(at && at->isValid());
        // Three seconds into the alarm's own minute, so it is due and can be put off; even 11:59
        // PM stays on the same day.
        startScanAt(at->addSecs(3), c.day);
        scan();
        ASSERT_NE(window(), nullptr);
        QTest::mouseClick(button(c.button), Qt::LeftButton, {}, kIn);
        EXPECT_EQ(alarmKey("Time", 1), c.newTime);
        // An unchanged date must still be in its ISO form. Writing the same day again would turn
        // it into month/day/year and be noticed.
        EXPECT_EQ(alarmKey("Date", 1), c.newDate ? QString::fromLatin1(c.newDate) : iso);
        EXPECT_EQ(alarmKey("Reminder", 1), "r");
        EXPECT_EQ(read("Alarm", "NumAlarm"), "1");
        alarms.reset();
        panel.reset();
    }
}

// Put off late, an alarm can be due again already: it shows as overdue at the next scan.
TEST_F(AlarmWindow, PutOffLateIsOverdueAtOnce) {
    ringing("9:00 PM", QTime(21, 0, 3));
    fp.clock->advance(13 * 60 * 1000);  // 9:13 PM, still ringing; the scan stays paused
    // The banner is set when a scan fills the window, and no scan runs meanwhile, so it does not
    // turn to overdue by itself.
    EXPECT_EQ(window()->SSPanel2->Caption(), "Alarm !!!");
    QTest::mouseClick(button("SSCommand4"), Qt::LeftButton, {}, kIn);
    // Counted from the set time and not from the clock: 9:00 plus 10 minutes, although it is now
    // 9:13. The next scan therefore finds 9:10 already past.
    EXPECT_EQ(alarmKey("Time", 1), "9:10 PM");
    EXPECT_EQ(window(), nullptr);
    scan();
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(window()->SSPanel2->Caption(), "Overdue Alarm !!!");
}

TEST_F(AlarmWindow, ScanPausedWhileOpenAndResumedFiveSecondsAfterTheClose) {
    count("2");
    alarm(1, kTodayText, "8:00 PM", "one");
    alarm(2, kTodayText, "8:00 PM", "two");
    startScanAt(QTime(20, 0, 3));
    scan();
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(alarms->state().RingingAlarm, 1);
    EXPECT_EQ(panel->Timer3().interval(), 0);
    // Moves the close to 8:00:05, which separates five seconds after the close from five seconds
    // after the last scan.
    fp.clock->advance(2000);
    QTest::mouseClick(button("SSCommand5"), Qt::LeftButton, {}, kIn);  // alarm 1 to 8:05 PM
    EXPECT_EQ(panel->Timer3().interval(), 5000);
    EXPECT_TRUE(menu().Enabled("mnuSet"));
    // One millisecond short of the interval nothing has run yet; the next one brings the scan, at
    // 8:00:10.
    fp.clock->advance(4999);
    EXPECT_EQ(window(), nullptr);
    fp.clock->advance(1);
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(alarms->state().RingingAlarm, 2);
    EXPECT_EQ(window()->SSPanel2->Caption(), "Alarm !!!");  // still its minute: due
}

// One pause for all: another window's resume lets the scan run while the alarm window is open,
// and the next scan fills that window anew.
TEST_F(AlarmWindow, PausesDoNotNest) {
    frmAlarm& w = ringing();
    fp.clock->advance(67000);  // 8:01:10 PM
    // The window has paused the scan already. This second pause adds nothing, and the single
    // resume below lifts both.
    panel->PauseAlarmCheck();  // a dialog of another part opens and closes
    panel->ResumeAlarmCheck();
    EXPECT_EQ(panel->Timer3().interval(), 5000);
    fp.clock->advance(5000);
    ASSERT_EQ(window(), &w);  // the same window, filled again
    EXPECT_EQ(w.SSPanel2->Caption(), "Overdue Alarm !!!");
    EXPECT_FALSE(w.SSCommand5->Enabled());
    EXPECT_TRUE(w.SSPanel1->Caption().startsWith("This alarm was originally set for 8:00 PM"));
    // Filling the window pauses the scan again, as its first opening did.
    EXPECT_EQ(panel->Timer3().interval(), 0);
}

// The window acts on the alarm it shows: a later scan that finds nothing does not change it.
TEST_F(AlarmWindow, ActsOnTheAlarmItShows) {
    frmAlarm& w = ringing();
    // Gets the scan running again while the window is open, so that it reads the changed keys
    // below.
    panel->PauseAlarmCheck();
    panel->ResumeAlarmCheck();
    stored("Alarm", "Date1", kTomorrowText);  // changed by hand meanwhile
    stored("Alarm", "Time1", "9:30 AM");
    fp.clock->advance(5000);
    ASSERT_EQ(window(), &w);
    // The shared state now holds what the last scan read, while the window keeps its own 8:00 PM.
    // The put-off therefore gives 8:05 PM and not 9:35 AM.
    EXPECT_EQ(alarms->state().AlarmTime, "9:30 AM");
    QTest::mouseClick(button("SSCommand5"), Qt::LeftButton, {}, kIn);
    EXPECT_EQ(alarmKey("Time", 1), "8:05 PM");
    // The put-off does not pass midnight, so it leaves the date alone and the one changed by hand
    // remains.
    EXPECT_EQ(alarmKey("Date", 1), kTomorrowText);
}

TEST_F(AlarmWindow, DeleteOfAnAlarmBeyondTheCountKeepsTheCount) {
    count("2");
    alarm(1, kTomorrowText, "FPI", "one");
    alarm(2, kTodayText, "8:00 PM", "two");
    startScanAt(QTime(20, 0, 3));
    scan();
    ASSERT_EQ(alarms->state().RingingAlarm, 2);
    count("1");  // shortened by hand while it rings, and seen by a scan
    panel->ResumeAlarmCheck();
    fp.clock->advance(5000);
    // This scan stops at alarm 1, which is tomorrow's, so the window goes on showing alarm 2, now
    // above the count.
    ASSERT_EQ(alarms->state().AlarmCount, 1);
    QTest::mouseClick(button("SSCommand2"), Qt::LeftButton, {}, kIn);
    // Alarm 2 was no longer counted, so its removal must not lower the count: at 0, alarm 1 would
    // no longer be read.
    EXPECT_EQ(read("Alarm", "NumAlarm"), "1");
    EXPECT_EQ(alarmKey("Reminder", 1), "one");
    EXPECT_EQ(alarmKey("Reminder", 2), std::nullopt);
}

TEST_F(AlarmWindow, PanelBackOnTopOnlyWhileAlwaysOnTopIsChecked) {
    frmAlarm& w = ringing();
    fp.clock->advance(2000);  // the panel is shown, topmost, "Alway&s on top" checked
    ASSERT_TRUE(menu().Checked("mnuAlways"));
    // Cleared on the native window and not through the menu, so "always on top" stays checked and
    // closing the alarm has a reason to raise the panel again.
    panel->windowHandle()->setFlag(Qt::WindowStaysOnTopHint, false);  // lost its place
    QTest::mouseClick(w.SSCommand2, Qt::LeftButton, {}, kIn);
    EXPECT_TRUE(panel->Topmost());

    count("1");
    alarm(1, kTodayText, "8:00 PM");
    // The first delete resumed the scan, which finds the new alarm five seconds later.
    fp.clock->advance(5000);
    ASSERT_NE(window(), nullptr);
    // Unchecked while the alarm is open: the close must go by the menu as it stands then, not as
    // it stood at the opening.
    panel->ToggleAlwaysOnTop();
    ASSERT_FALSE(menu().Checked("mnuAlways"));
    ASSERT_FALSE(panel->Topmost());
    QTest::mouseClick(button("SSCommand2"), Qt::LeftButton, {}, kIn);
    EXPECT_FALSE(panel->Topmost());
    EXPECT_TRUE(menu().Enabled("mnuSet"));
}

// Each opening starts with the design look.
TEST_F(AlarmWindow, EachOpeningStartsAfresh) {
    // The overdue alarm comes first because it changes the most: another banner, disabled put-offs
    // and, after one second, another colour. The due alarm that follows must show none of this.
    count("2");
    alarm(1, kYesterdayText, "FPI", "old");
    alarm(2, kTodayText, "8:00 PM", "new");
    startScanAt(QTime(20, 0, 3));
    scan();
    ASSERT_NE(window(), nullptr);
    fp.clock->advance(1000);
    ASSERT_EQ(window()->SSPanel2->ForeColor(), 0);
    QTest::mouseClick(button("SSCommand2"), Qt::LeftButton, {}, kIn);
    scan();  // the former alarm 2 is now alarm 1, due
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(window()->SSPanel2->Caption(), "Alarm !!!");
    EXPECT_EQ(window()->SSPanel2->ForeColor(), 255);
    EXPECT_EQ(window()->SSPanel7->Caption(), "");
    EXPECT_TRUE(window()->SSCommand5->Enabled());
    EXPECT_EQ(window()->Text1->toPlainText(), "new");
}

// An alarm that falls due while a modal dialog or message box is open comes up under it (the
// dialog blocks it) and goes on top of every window once the dialog has closed.
TEST_F(AlarmWindow, WaitsUnderAnOpenModalDialog) {
    QDialog box;
    box.setModal(true);
    // show() and not exec(), which would hold the test in the dialog's own event loop.
    box.show();
    // The alarm must not open before Qt reports the dialog as modal, or it would come up as if
    // nothing were open.
    ASSERT_TRUE(QTest::qWaitFor([] { return QGuiApplication::modalWindow() != nullptr; }));
    frmAlarm& w = ringing();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.windowHandle()->flags() & Qt::WindowStaysOnTopHint);
    box.close();
    // The flag is waited for with the event loop running, since it need not be set by the time
    // close() returns.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(w.windowHandle()->flags() & Qt::WindowStaysOnTopHint); }));
}
