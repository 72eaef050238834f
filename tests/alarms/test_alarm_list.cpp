// The alarm list: what it loads, its row buttons, deleting, applying, and the scan switch
// around it.
#include "AlarmDialogFixture.h"
#include "common/Formats.h"
#include "common/SettingsStore.h"
#include <QApplication>
#include <QCloseEvent>
#include <csignal>
#include <sys/resource.h>

namespace {
// Each test writes alarms to the store, opens the list through the fixture and then checks the
// grid, the stored keys or the scan. Changes stay in the grid until SSCommand6 applies them, so
// many tests compare the two sides.
class AlarmList : public AlarmDialogFixture {
protected:
    // Covers a plain time, an FPI alarm and a reminder with leading blanks. Alarm 3 is dated
    // before the other two, so a list sorted by date instead of by number would be noticed.
    void threeAlarms() {
        count("3");
        alarm(1, kTomorrowText, "9:05 AM", "Dentist");
        alarm(2, kTomorrowText, "FPI", "Call Ann");
        alarm(3, kTodayText, "10:30 PM", "  Bins out");
    }
};
}  // namespace

TEST_F(AlarmList, OpensCentredWithTheStoredAlarmsAndTheScanOff) {
    threeAlarms();
    fp.system->files.insert("C:\\WINDOWS\\\\FONTS\\TAHOMA.TTF", "tahoma.ttf");
    start();
    withList([&](frmSetAlarm& list) {
        EXPECT_TRUE(list.isModal());
        EXPECT_TRUE(list.isVisible());
        EXPECT_TRUE(list.windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(list.windowFlags() & Qt::WindowType_Mask, Qt::Tool);  // no taskbar button
        // On a 15360 by 11520 twip screen this gives (15360 - 8535) / 2 = 3412.5 and (11520 -
        // 4980) / 2 = 3270. The divisor is 2.0 because integer division would lose the half twip.
        EXPECT_EQ(Twips(&list).Left(), (1024 * 15 - 8535) / 2.0);
        EXPECT_EQ(Twips(&list).Top(), (768 * 15 - 4980) / 2.0);
        EXPECT_EQ(list.SSPanel2->Caption(), " alarms");
        EXPECT_EQ(list.SSPanel6->Caption(), "X");
        EXPECT_EQ(Twips(list.SSPanel2).Height(), 285);

        Grid* g = list.Grid1;
        // A heading, the three alarms and one blank row at the end. The grid keeps that blank row
        // at all times, so the row count is the number of alarms plus two.
        EXPECT_EQ(g->Rows(), 5);
        EXPECT_EQ(g->Cols(), 4);
        EXPECT_EQ(rowTexts(g, 0), (QStringList{"", "Date", "Time", "Reminder"}));
        EXPECT_EQ(rowTexts(g, 1), (QStringList{"1", kTomorrowText, "9:05 AM", "Dentist"}));
        EXPECT_EQ(rowTexts(g, 2), (QStringList{"2", kTomorrowText, "FPI", "Call Ann"}));
        EXPECT_EQ(rowTexts(g, 3), (QStringList{"3", kTodayText, "10:30 PM", "  Bins out"}));
        EXPECT_EQ(rowTexts(g, 4), (QStringList{"", "", "", ""}));
        const double widths[] = {400, 1000, 900, 5590};
        for (int col = 0; col < 4; ++col) EXPECT_EQ(g->ColWidth(col), widths[col]);
        // Alignment 2 of the grid is centred, which the next check confirms on the Qt item itself.
        EXPECT_EQ(g->FixedAlignment(0), 2);
        EXPECT_EQ(g->item(1, 0)->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

        // The row buttons are usable at once, before any click, because the list opens with an
        // alarm to act on.
        EXPECT_TRUE(list.SSCommand2->Enabled());
        EXPECT_TRUE(list.SSCommand3->Enabled());
        EXPECT_FALSE(list.SSCheck1->Value());
        EXPECT_EQ(alarms->state().AlarmCount, 3);
        // The scan stays off as long as the list is open, so no alarm can ring over the rows being
        // edited.
        EXPECT_FALSE(panel->AlarmCheckEnabled());
        EXPECT_EQ(panel->Timer3().interval(), 5000);  // switched off, not paused
        for (SSControl* c : std::initializer_list<SSControl*>{list.SSPanel5, list.SSCheck1, list.SSCommand1,
                                                              list.SSCommand2, list.SSCommand3})
            EXPECT_EQ(c->FontName(), "Tahoma") << c->objectName().toStdString();
        EXPECT_EQ(g->font().family(), "Tahoma");
        EXPECT_NE(list.SSCommand6->FontName(), "Tahoma");

        // The caption is empty until the first clock tick; opening the list does not fill it.
        EXPECT_EQ(list.SSPanel10->Caption(), "");
        fp.clock->advance(1000);
        EXPECT_EQ(list.SSPanel10->Caption(), "  8:00:04 PM  22 Nov 96");
        click(list.SSCommand5);
        EXPECT_EQ(fp.help->shown, (std::vector<std::optional<int>>{8}));
        EXPECT_TRUE(list.isVisible());
    });
    // withList returns once the list has closed, so this sees the scan after it was switched back.
    EXPECT_TRUE(panel->AlarmCheckEnabled());
}

// The count promises two alarms but only the first has keys. Row 2 is filled with today, the
// current time with its seconds and a stock reminder, and Apply stores these as if they had been
// typed in.
TEST_F(AlarmList, MissingKeysShowDefaultsThatApplyWrites) {
    count("2");
    alarm(1, kTomorrowText, "9:05 AM", "Dentist");
    start();
    const QString now = LongTimeText(kNow);
    withList([&](frmSetAlarm& list) {
        // No font file is registered in this test, so the form keeps its design font.
        EXPECT_NE(list.SSCommand2->FontName(), "Tahoma");
        EXPECT_EQ(rowTexts(list.Grid1, 2), (QStringList{"2", kTodayText, now, "No reminder"}));
        click(list.SSCommand6);
        EXPECT_FALSE(list.isVisible());
    });
    EXPECT_EQ(alarmKey("Date", 2), QString(kTodayText));
    EXPECT_EQ(alarmKey("Time", 2), now);
    EXPECT_EQ(alarmKey("Reminder", 2), QString("No reminder"));
}

// A missing, zero, negative or unreadable count all mean no alarms. The stored alarm 1 must stay
// hidden, and Apply then writes a plain 0 in place of the odd text.
TEST_F(AlarmList, NoAlarmsOrACountThatIsNoNumber) {
    // The cast gives the null the same type as the texts; a bare nullptr would leave the braced
    // list without a common type.
    for (const char* numAlarm : {static_cast<const char*>(nullptr), "0", "-3", "many"}) {
        SCOPED_TRACE(numAlarm ? numAlarm : "(missing)");
        // The Apply at the end of each pass writes NumAlarm, so the section is emptied to start
        // the next one from known keys.
        fp.settings().removeSection(kAppName, "Alarm");
        if (numAlarm) count(numAlarm);
        alarm(1, kTodayText, "9:05 AM", "left over");
        start();
        withList([&](frmSetAlarm& list) {
            EXPECT_EQ(list.Grid1->Rows(), 2);
            EXPECT_EQ(rowTexts(list.Grid1, 1), (QStringList{"", "", "", ""}));
            EXPECT_FALSE(list.SSCommand2->Enabled());
            EXPECT_FALSE(list.SSCommand3->Enabled());
            // Neither the blank row nor the heading opens anything.
            EXPECT_FALSE(withEditor(
                list, [&] { dblClickCell(list.Grid1, 1); }, [](frmSetTimeDate&) {}));
            EXPECT_FALSE(withEditor(
                list, [&] { dblClickCell(list.Grid1, 0); }, [](frmSetTimeDate&) {}));
            click(list.SSCommand6);
        });
        EXPECT_EQ(read("Alarm", "NumAlarm"), QString("0"));
        EXPECT_EQ(alarmKey("Reminder", 1), QString("left over"));  // above the count: left alone
        EXPECT_EQ(alarms->state().AlarmCount, 0);
    }
}

// The buttons follow the selected row: off on the blank row, on again for an alarm. A click in the
// number column counts as a click on its row, and a double click edits the row under it even when
// another one was selected.
TEST_F(AlarmList, ClicksOnTheGridSwitchTheRowButtons) {
    threeAlarms();
    start();
    withList([&](frmSetAlarm& list) {
        Grid* g = list.Grid1;
        clickCell(g, 4);  // the blank row
        EXPECT_EQ(g->SelStartRow(), 4);
        EXPECT_FALSE(list.SSCommand2->Enabled());
        EXPECT_FALSE(list.SSCommand3->Enabled());
        EXPECT_FALSE(withEditor(
            list, [&] { dblClickCell(g, 4); }, [](frmSetTimeDate&) {}));
        clickCell(g, 2, 0);  // the number column selects its row
        EXPECT_EQ(g->SelStartRow(), 2);
        EXPECT_TRUE(list.SSCommand2->Enabled());
        EXPECT_TRUE(list.SSCommand3->Enabled());
        EXPECT_TRUE(withEditor(
            list, [&] { dblClickCell(g, 3); },
            [](frmSetTimeDate& e) { EXPECT_EQ(e.SSPanel1->Caption(), " editing alarm 3"); }));
    });
}

// Deleting row 1 of three moves alarms 2 and 3 to rows 1 and 2 with new numbers. The file must
// stay byte for byte the same until Apply.
TEST_F(AlarmList, DeleteMovesTheLaterAlarmsUpInTheGridOnly) {
    threeAlarms();
    start();
    const QByteArray before = fileBytes();
    withList([&](frmSetAlarm& list) {
        Grid* g = list.Grid1;
        clickCell(g, 1);
        // A No comes first, to show that the question alone changes nothing.
        fp.dialogs->boxAnswers = {vbNo};
        click(list.SSCommand2);
        ASSERT_EQ(fp.dialogs->boxes.size(), 1u);
        EXPECT_EQ(fp.dialogs->boxes[0].text,
                  "Are you sure you want to delete Alarm #1 ?\r\rDeleted Alarms cannot be recovered!");
        EXPECT_EQ(fp.dialogs->boxes[0].style, 36);
        EXPECT_EQ(fp.dialogs->boxes[0].title, "vantaSTRIP42");
        EXPECT_EQ(fp.dialogs->events, (std::vector<QString>{"beep", "box"}));
        EXPECT_EQ(g->Rows(), 5);  // declined: nothing changes
        EXPECT_EQ(rowTexts(g, 1), (QStringList{"1", kTomorrowText, "9:05 AM", "Dentist"}));

        fp.dialogs->boxAnswers = {vbYes};
        click(list.SSCommand2);
        EXPECT_EQ(g->Rows(), 4);
        EXPECT_EQ(rowTexts(g, 1), (QStringList{"1", kTomorrowText, "FPI", "Call Ann"}));
        EXPECT_EQ(rowTexts(g, 2), (QStringList{"2", kTodayText, "10:30 PM", "  Bins out"}));
        EXPECT_EQ(rowTexts(g, 3), (QStringList{"", "", "", ""}));
        EXPECT_TRUE(list.SSCommand2->Enabled());
        // The grid is one alarm shorter by now, yet the store is untouched, so Cancel could still
        // drop the deletion.
        EXPECT_EQ(fileBytes(), before);

        // The blank row is no alarm: nothing is asked.
        clickCell(g, 3);
        fp.dialogs->boxes.clear();
        // Selecting the blank row has just disabled the button, and a disabled button swallows the
        // click. It is enabled by hand so that the click gets through and the handler's own check
        // of the row is tested.
        list.SSCommand2->setEnabled(true);
        click(list.SSCommand2);
        EXPECT_TRUE(fp.dialogs->boxes.empty());
        click(list.SSCommand6);
    });
    // Apply writes the shorter count and the moved rows: alarm 1 now holds the former alarm 2.
    EXPECT_EQ(read("Alarm", "NumAlarm"), QString("2"));
    EXPECT_EQ(alarmKey("Time", 1), QString("FPI"));
    EXPECT_EQ(alarmKey("Reminder", 2), QString("  Bins out"));
    EXPECT_EQ(alarmKey("Reminder", 3), QString("  Bins out"));  // above the count: left in the store
    EXPECT_EQ(alarms->state().AlarmCount, 2);
}

// With the only alarm gone, just the heading and the blank row are left, and the selection has no
// alarm for the buttons to work on.
TEST_F(AlarmList, DeletingTheLastAlarmDisablesTheRowButtons) {
    count("1");
    alarm(1, kTomorrowText, "9:05 AM", "Dentist");
    start();
    withList([&](frmSetAlarm& list) {
        clickCell(list.Grid1, 1);
        click(list.SSCommand2);  // the fake answers Yes
        EXPECT_EQ(list.Grid1->Rows(), 2);
        EXPECT_EQ(rowTexts(list.Grid1, 1), (QStringList{"", "", "", ""}));
        EXPECT_FALSE(list.SSCommand2->Enabled());
        EXPECT_FALSE(list.SSCommand3->Enabled());
    });
    EXPECT_EQ(read("Alarm", "NumAlarm"), QString("1"));  // cancelled: nothing written
}

// The box decides and not the way of closing: in every case the scan ends up on exactly when the
// box is clear. Even Cancel honours a changed tick, and a scan that was off before comes back if
// the box was cleared.
TEST_F(AlarmList, TheScanComesBackOnUnlessTheBoxIsTicked) {
    enum Way { Apply, Cancel, CloseBox, WindowManager };
    struct Case {
        bool offBefore;
        bool tick;  // the box's value when the list closes
        Way way;
        bool onAfter;
    } cases[] = {
        {false, false, Apply, true},         {false, false, Cancel, true}, {false, false, CloseBox, true},
        {false, false, WindowManager, true}, {false, true, Apply, false},  {false, true, Cancel, false},
        {false, true, CloseBox, false},      {true, false, Cancel, true},  {true, true, Cancel, false},
        {true, true, WindowManager, false},
    };
    count("1");
    alarm(1, kTomorrowText, "9:05 AM", "Dentist");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offBefore << c.tick << c.way);
        start();
        panel->SetAlarmCheckEnabled(!c.offBefore);
        withList([&](frmSetAlarm& list) {
            // The box opens with the scan's state from before, ticked when it was off. That state
            // has to be read before the list switches the scan off for itself.
            EXPECT_EQ(list.SSCheck1->Value(), c.offBefore);
            EXPECT_FALSE(panel->AlarmCheckEnabled());
            // A click toggles the box, so it is made only when the value has to change.
            if (list.SSCheck1->Value() != c.tick) click(list.SSCheck1);
            // Ticking does not act at once; the scan stays off either way until the list closes.
            EXPECT_FALSE(panel->AlarmCheckEnabled());
            switch (c.way) {
            case Apply: click(list.SSCommand6); break;
            case Cancel: click(list.SSCommand8); break;
            case CloseBox:
                QTest::mousePress(list.SSPanel6, Qt::LeftButton, {}, QPoint(5, 5));
                EXPECT_EQ(list.SSPanel6->BevelOuter(), 1);
                QTest::mouseRelease(list.SSPanel6, Qt::LeftButton, {}, QPoint(5, 5));
                break;
            case WindowManager: {
                QCloseEvent close;
                // sendEvent delivers the close event before it returns, so an event on the stack
                // is enough and the window can be checked right after.
                QApplication::sendEvent(&list, &close);
                break;
            }
            }
            EXPECT_FALSE(list.isVisible());
        });
        EXPECT_EQ(panel->AlarmCheckEnabled(), c.onAfter);
        EXPECT_EQ(panel->Timer3().running(), c.onAfter);
        EXPECT_EQ(panel->Timer3().interval(), 5000);
    }
}

TEST_F(AlarmList, EscapeAndRightClicksDoNotCloseIt) {
    start();
    withList([&](frmSetAlarm& list) {
        QTest::keyClick(&list, Qt::Key_Escape);
        QTest::keyClick(list.Grid1, Qt::Key_Escape);
        // A right click must neither close the list nor leave the box looking pressed, hence the
        // bevel check below.
        click(list.SSPanel6, Qt::RightButton);
        EXPECT_TRUE(list.isVisible());
        EXPECT_EQ(list.SSPanel6->BevelOuter(), 0);
        // A key on a focused button acts as its release does.
        list.SSCommand8->setFocus();
        QTest::keyClick(list.SSCommand8, Qt::Key_Return);
        EXPECT_FALSE(list.isVisible());
    });
    EXPECT_TRUE(panel->AlarmCheckEnabled());
}

TEST_F(AlarmList, AddingThroughTheEditor) {
    start();
    withList([&](frmSetAlarm& list) {
        Grid* g = list.Grid1;
        // Cancelled: the grid is as it was.
        EXPECT_TRUE(withEditor(
            list, [&] { click(list.SSCommand1); },
            [&](frmSetTimeDate& e) {
                EXPECT_EQ(e.SSPanel1->Caption(), " add alarm");
                EXPECT_EQ(e.Calendar1->Value(), kToday);
                // The shared time is back at the design value of 12:00 when the editor opens for a
                // new alarm.
                EXPECT_EQ(alarms->state().EditHour, 12);
                EXPECT_EQ(alarms->state().EditMinute, 0);
                e.txtReminder->setPlainText("never kept");
            }));
        // Nothing was saved in the editor, so the typed reminder is gone and the grid still has
        // only its heading and blank row.
        EXPECT_EQ(g->Rows(), 2);
        EXPECT_EQ(rowTexts(g, 1), (QStringList{"", "", "", ""}));
        EXPECT_FALSE(list.SSCommand2->Enabled());

        EXPECT_TRUE(withEditor(
            list, [&] { click(list.SSCommand1); },
            [&](frmSetTimeDate& e) {
                // Three days after 22 November 1996 is the 11/25/1996 expected in the row and in
                // the store.
                e.Calendar1->setValue(kToday.addDays(3));
                click(e.SSCommand2);  // 1 o'clock
                e.txtReminder->setPlainText("  Pay rent");
                click(e.SSCommand6);
            }));
        // The new alarm takes the place of the blank row and another blank row follows it, so two
        // rows become three.
        EXPECT_EQ(g->Rows(), 3);
        EXPECT_EQ(rowTexts(g, 1), (QStringList{"1", "11/25/1996", "1:00 AM", "  Pay rent"}));
        EXPECT_EQ(rowTexts(g, 2), (QStringList{"", "", "", ""}));
        EXPECT_TRUE(list.SSCommand2->Enabled());
        EXPECT_TRUE(list.SSCommand3->Enabled());
        click(list.SSCommand6);
    });
    EXPECT_EQ(read("Alarm", "NumAlarm"), QString("1"));
    EXPECT_EQ(alarmKey("Date", 1), QString("11/25/1996"));
    EXPECT_EQ(alarmKey("Time", 1), QString("1:00 AM"));
    EXPECT_EQ(alarmKey("Reminder", 1), QString("  Pay rent"));
}

// Makes the write fail for real by limiting the size of files the process may write. The failure
// must leave the list open with its rows, so that a second Apply can succeed.
TEST_F(AlarmList, AFailedApplyIsReportedAndKeepsTheList) {
    start();
    withList([&](frmSetAlarm& list) {
        EXPECT_TRUE(withEditor(
            list, [&] { click(list.SSCommand1); },
            [&](frmSetTimeDate& e) {
                e.Calendar1->setValue(kToday.addDays(1));
                // The reminder alone is longer than the 4096 bytes allowed below, so the settings
                // file cannot fit.
                e.txtReminder->setPlainText(QString(10000, u'x'));
                click(e.SSCommand6);
            }));
        rlimit old;
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
        // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it
        // lets the write fail with an error instead, so this has to come before the limit is
        // lowered.
        const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old;
        // Only the soft limit is lowered. It may be raised again up to the hard limit without
        // special rights, which the restore below depends on.
        small.rlim_cur = 4096;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        click(list.SSCommand6);
        // The limit holds for the whole process, test output included, so it is lifted straight
        // after the click.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldSignal);

        EXPECT_TRUE(list.isVisible());
        // The list is still open after the failure, so the scan has to stay off too.
        EXPECT_FALSE(panel->AlarmCheckEnabled());
        ASSERT_EQ(fp.dialogs->boxes.size(), 1u);
        // Only the start is compared, as the text goes on after the two line breaks.
        EXPECT_TRUE(fp.dialogs->boxes[0].text.startsWith("The alarms could not be saved.\r\r"));
        EXPECT_EQ(fp.dialogs->boxes[0].style, 48);
        EXPECT_EQ(list.Grid1->TextMatrix(1, 3), QString(10000, u'x'));
        click(list.SSCommand6);  // room again
        EXPECT_FALSE(list.isVisible());
    });
    EXPECT_EQ(alarmKey("Reminder", 1), QString(10000, u'x'));
    EXPECT_TRUE(panel->AlarmCheckEnabled());
}
