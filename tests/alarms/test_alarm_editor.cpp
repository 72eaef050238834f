// The alarm editor: its design state, reading the edited row, the arrows and the current time,
// the first possible instance, and what its save refuses and writes into the list.
#include "AlarmDialogFixture.h"
#include "common/SettingsStore.h"
#include <QApplication>

namespace {
// Opens the editor for adding or on a stored alarm and reads its time controls back as one text.
// Test bodies run inside the modal loops, so the editor and the list they are handed are valid
// only during the call.
class AlarmEditor : public AlarmDialogFixture {
protected:
    // One stored alarm of tomorrow with the given time text.
    void oneAlarm(const char* time, const char* date = kTomorrowText) {
        // The store is filled before start(), which loads the panel and builds the alarms anew;
        // that lets a test call this repeatedly with another time.
        count("1");
        alarm(1, date, time, "Dentist");
        start();
    }
    // Opens the list, then the editor through the list's SSCommand1. A body that leaves the editor
    // open has it cancelled by withEditor, after which withList cancels the list, so nothing has
    // to be closed by hand.
    void withAdding(const std::function<void(frmSetTimeDate&)>& body) {
        withList([&](frmSetAlarm& list) {
            EXPECT_TRUE(withEditor(
                list, [&] { click(list.SSCommand1); }, body));
        });
    }
    // Adds a suffix for each option button that is on: both on would read "12:00 AM PM" and
    // neither "12:00", so comparing the text also checks that exactly one is chosen.
    static QString shownTime(frmSetTimeDate& e) {
        return e.SSHr->Caption() + ":" + e.SSMin->Caption() + (e.optAM->Value() ? " AM" : "") +
               (e.optPM->Value() ? " PM" : "");
    }
    // The controls that the first-possible-instance box switches together. The box itself, the
    // calendar and the reminder are not among them, as they stay usable for such an alarm.
    static std::vector<SSControl*> timeControls(frmSetTimeDate& e) {
        return {e.SSCommand1, e.SSCommand2, e.SSCommand3, e.SSCommand4, e.SSCommand7,
                e.SSMin,      e.SSHr,       e.SSPanel5,   e.optAM,      e.optPM};
    }
};
}  // namespace

TEST_F(AlarmEditor, AddingStartsFromTheDesignState) {
    // Put in place before the dialogs open: with this font file present the controls listed below
    // are expected in Tahoma, while the save button keeps another font.
    fp.system->files.insert("C:\\WINDOWS\\\\FONTS\\TAHOMA.TTF", "tahoma.ttf");
    start();
    withAdding([&](frmSetTimeDate& e) {
        EXPECT_TRUE(e.isModal());
        EXPECT_TRUE(e.windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(e.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
        // Centred on a screen of 1024 by 768 pixels at 15 twips each: left is (15360 - 4230) / 2 =
        // 5565 and top (11520 - 6060) / 2 = 2730.
        EXPECT_EQ(Twips(&e).Left(), (1024 * 15 - 4230) / 2.0);
        EXPECT_EQ(Twips(&e).Top(), (768 * 15 - 6060) / 2.0);
        EXPECT_EQ(Twips(&e).Height(), 6060);
        EXPECT_TRUE(e.Adding());
        EXPECT_EQ(e.SSPanel1->Caption(), " add alarm");
        EXPECT_EQ(e.SSPanel8->Caption(), "X");
        EXPECT_EQ(e.SSCommand6->Caption(), "save and add this alarm");
        EXPECT_EQ(shownTime(e), "12:00 AM");
        EXPECT_FALSE(e.SSCheck1->Value());
        for (SSControl* c : timeControls(e)) EXPECT_TRUE(c->Enabled());
        EXPECT_EQ(e.txtReminder->toPlainText(), "");
        EXPECT_EQ(e.Calendar1->Value(), kToday);
        for (SSControl* c :
             std::initializer_list<SSControl*>{e.SSPanel5, e.SSCheck1, e.SSCommand1, e.optAM, e.optPM})
            EXPECT_EQ(c->FontName(), "Tahoma") << c->objectName().toStdString();
        EXPECT_EQ(e.txtReminder->font().family(), "Tahoma");
        EXPECT_EQ(e.Calendar1->TitleFont().family(), "Tahoma");
        EXPECT_EQ(e.Calendar1->DayFont().family(), "Tahoma");
        EXPECT_EQ(e.Calendar1->GridFont().family(), "Tahoma");
        EXPECT_NE(e.SSCommand6->FontName(), "Tahoma");

        // The fixture's clock stands at 8:00:03 PM; one second on, the open editor must show
        // 8:00:04.
        fp.clock->advance(1000);
        EXPECT_EQ(e.SSPanel7->Caption(), "  8:00:04 PM  22 Nov 96");
        click(e.SSCommand5);
        EXPECT_EQ(fp.help->shown, (std::vector<std::optional<int>>{8}));
        // Escape is sent to the editor and to its reminder box, since either may hold the focus;
        // neither key press may close the editor.
        QTest::keyClick(&e, Qt::Key_Escape);
        QTest::keyClick(e.txtReminder, Qt::Key_Escape);
        EXPECT_TRUE(e.isVisible());
    });
}

TEST_F(AlarmEditor, EditingReadsTheRowsTimeByPosition) {
    struct Case {
        const char* time;
        const char* shown;
        qint16 hour, minute;
        bool fpi;
    } cases[] = {
        {"10:30 PM", "10:30 PM", 10, 30, false}, {"9:05 AM", "9:05 AM", 9, 5, false},
        {"12:00 AM", "12:00 AM", 12, 0, false},  {"FPI", "12:00 AM", 12, 0, true},
        {"9:05:23 AM", "9:05 PM", 9, 5, false},  // the list's default with seconds
        {"x:yz AM", "12:00 AM", 12, 0, false},   // not a number: the design time
        {"0", "12:00 PM", 12, 0, false},         {"", "12:00 PM", 12, 0, false},
    };
    // Each round stores its own alarm and starts again. In these cases a time counts as AM when
    // "AM" directly follows the minutes, so the seconds in "9:05:23 AM" lead to PM, as do "0" and
    // an empty text. "FPI" and "x:yz AM" leave the design time of 12:00 AM.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        oneAlarm(c.time);
        withEditedRow(1, [&](frmSetTimeDate& e) {
            EXPECT_FALSE(e.Adding());
            EXPECT_EQ(e.SSPanel1->Caption(), " editing alarm 1");
            EXPECT_EQ(e.SSCommand6->Caption(), "save these changes");
            EXPECT_EQ(e.Calendar1->Value(), kToday.addDays(1));
            EXPECT_EQ(e.txtReminder->toPlainText(), "Dentist");
            EXPECT_EQ(shownTime(e), c.shown);
            // The state holds the hour on the twelve-hour dial, 10 for 10:30 PM; the half of the
            // day is held by the option buttons alone.
            EXPECT_EQ(alarms->state().EditHour, c.hour);
            EXPECT_EQ(alarms->state().EditMinute, c.minute);
            EXPECT_EQ(e.SSCheck1->Value(), c.fpi);
            for (SSControl* control : timeControls(e)) EXPECT_EQ(control->Enabled(), !c.fpi);
        });
    }
}

TEST_F(AlarmEditor, ADateThatDoesNotConvertLeavesTheCalendarOnToday) {
    oneAlarm("9:05 AM", "soon");
    // The stored alarm is otherwise one of tomorrow, so today on the calendar shows that it kept
    // its starting value.
    withEditedRow(1, [&](frmSetTimeDate& e) { EXPECT_EQ(e.Calendar1->Value(), kToday); });
}

TEST_F(AlarmEditor, ArrowsWrapWithoutCarry) {
    start();
    withAdding([&](frmSetTimeDate& e) {
        click(e.optPM);
        struct Step {
            SSCommand* button;
            const char* shown;
        } steps[] = {
            {e.SSCommand2, "1:00 PM"},  {e.SSCommand3, "12:00 PM"}, {e.SSCommand3, "11:00 PM"},
            {e.SSCommand7, "11:59 PM"}, {e.SSCommand4, "11:00 PM"}, {e.SSCommand4, "11:01 PM"},
        };
        // The steps build on each other, starting from 12:00 PM. Going down from 12 gives 11 and
        // stays PM; the minute going from 00 to 59 and back leaves the hour at 11.
        for (const Step& s : steps) {
            click(s.button);
            EXPECT_EQ(shownTime(e), s.shown) << s.button->objectName().toStdString();
        }
        // Nine clicks on from 11:01, the minute reads 10, and the state must have followed the
        // captions.
        for (int i = 0; i < 9; ++i) click(e.SSCommand4);
        EXPECT_EQ(e.SSMin->Caption(), "10");
        EXPECT_EQ(alarms->state().EditHour, 11);
        EXPECT_EQ(alarms->state().EditMinute, 10);
        // The arrows act on their click: a right button does nothing.
        click(e.SSCommand2, Qt::RightButton);
        EXPECT_EQ(e.SSHr->Caption(), "11");
    });
}

TEST_F(AlarmEditor, SetToCurrentTime) {
    struct Case {
        QTime now;
        const char* shown;
    } cases[] = {
        {QTime(9, 7, 30), "9:07 AM"},
        {QTime(0, 5), "12:05 AM"},
        {QTime(12, 30), "12:30 PM"},
        {QTime(23, 59, 59), "11:59 PM"},
    };
    start();
    withAdding([&](frmSetTimeDate& e) {
        for (const Case& c : cases) {
            // The clock is changed while the editor is open, so the button has to read the time at
            // the click and not when the editor was loaded.
            fp.clock->set(QDateTime(kToday, c.now));
            click(e.SSCommand1);
            EXPECT_EQ(shownTime(e), c.shown);
            // Hours 0 and 12 both leave no remainder and stand as 12, while 23 becomes 11. The
            // seconds are dropped: 9:07:30 gives 9:07.
            EXPECT_EQ(alarms->state().EditHour, c.now.hour() % 12 == 0 ? 12 : c.now.hour() % 12);
            EXPECT_EQ(alarms->state().EditMinute, c.now.minute());
        }
    });
}

TEST_F(AlarmEditor, FirstPossibleInstanceSwitchesTheTimeControls) {
    start();
    withList([&](frmSetAlarm& list) {
        EXPECT_TRUE(withEditor(
            list, [&] { click(list.SSCommand1); },
            [&](frmSetTimeDate& e) {
                // Moves the time off its design value first, so that the check for 1:00 AM below
                // can tell a kept time from a reset one.
                click(e.SSCommand2);
                click(e.SSCheck1);
                for (SSControl* c : timeControls(e))
                    EXPECT_FALSE(c->Enabled()) << c->objectName().toStdString();
                EXPECT_EQ(shownTime(e), "1:00 AM");
                click(e.SSCommand2);  // disabled
                EXPECT_EQ(e.SSHr->Caption(), "1");
                click(e.SSCheck1);
                for (SSControl* c : timeControls(e)) EXPECT_TRUE(c->Enabled());
                click(e.SSCheck1);
                e.txtReminder->setPlainText("Call Ann");
                click(e.SSCommand6);
            }));
        // Saved as a first-possible-instance alarm, whatever time the controls still show.
        EXPECT_EQ(rowTexts(list.Grid1, 1), (QStringList{"1", kTodayText, "FPI", "Call Ann"}));
        // Saves the list, which writes the alarm to the store; the editor's own save reached only
        // the grid. The key read after the loop depends on this click.
        click(list.SSCommand6);
    });
    EXPECT_EQ(fp.dialogs->boxes.size(), 0u);
    EXPECT_EQ(alarmKey("Time", 1), QString("FPI"));
}

TEST_F(AlarmEditor, SaveRefusesAPastDayAndAnEmptyReminder) {
    struct Case {
        QDate day;
        const char* reminder;
        const char* text;
        const char* title;
        bool focusCalendar;
    } cases[] = {
        {kToday.addDays(-1), "Dentist",
         "The date for the alarm you set has passed! This alarm is not saved. Please set another alarm.",
         "vantaStrip42", true},
        {kToday.addDays(-400), "",
         "The date for the alarm you set has passed! This alarm is not saved. "
         "Please set another alarm.",
         "vantaStrip42", true},
        {kToday, "", "You must enter a valid reminder before this alarm can be set.", "vantaSTRIP42", false},
        {kToday, "    ", "You must enter a valid reminder before this alarm can be set.", "vantaSTRIP42",
         false},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reminder);
        // The fake dialogs keep recording from round to round, so both records are emptied before
        // the next case counts its box and its events.
        fp.dialogs->boxes.clear();
        fp.dialogs->events.clear();
        withList([&](frmSetAlarm& list) {
            EXPECT_TRUE(withEditor(
                list, [&] { click(list.SSCommand1); },
                [&](frmSetTimeDate& e) {
                    // The day is judged before the reminder: the second case has a past day and no
                    // reminder, and gets the message about the date. Today is not past, and a
                    // reminder of blanks alone counts as empty.
                    e.Calendar1->setValue(c.day);
                    e.txtReminder->setPlainText(c.reminder);
                    click(e.SSCommand6);
                    EXPECT_TRUE(e.isVisible());
                    EXPECT_EQ(fp.dialogs->events, (std::vector<QString>{"beep", "box"}));
                    // A failed ASSERT leaves only this lambda, before boxes[0] is touched;
                    // withEditor and withList then still close their dialogs.
                    ASSERT_EQ(fp.dialogs->boxes.size(), 1u);
                    EXPECT_EQ(fp.dialogs->boxes[0].text, c.text);
                    EXPECT_EQ(fp.dialogs->boxes[0].style, 48);
                    EXPECT_EQ(fp.dialogs->boxes[0].title, c.title);
                    QWidget* mend = c.focusCalendar ? static_cast<QWidget*>(e.Calendar1) : e.txtReminder;
                    QWidget* focus = e.focusWidget();  // the window may not be active here
                    // focusWidget() names the child that would get the focus even in an inactive
                    // window. The ancestor test also accepts a widget inside the calendar or the
                    // reminder box.
                    EXPECT_TRUE(focus == mend || mend->isAncestorOf(focus));
                }));
            // An empty grid has 2 rows and one with two alarms has 4, so 2 means that the refused
            // alarm was not added.
            EXPECT_EQ(list.Grid1->Rows(), 2);
        });
    }
}

TEST_F(AlarmEditor, SaveOfTodayAtAPassedTimeAdds) {
    start();
    withList([&](frmSetAlarm& list) {
        EXPECT_TRUE(withEditor(
            list, [&] { click(list.SSCommand1); },
            [&](frmSetTimeDate& e) {
                // From 12:00 AM seven steps lead to 7:00 AM. It is accepted without a message
                // because the check for a passed date looks at the day, not the time.
                for (int i = 0; i < 7; ++i) click(e.SSCommand2);  // 7:00 AM, long gone at 8 PM
                e.txtReminder->setPlainText(" Line one\nline two ");
                click(e.SSCommand6);
                EXPECT_FALSE(e.isVisible());
            }));
        // The reminder is stored as typed, with its outer blanks and its line break.
        EXPECT_EQ(rowTexts(list.Grid1, 1), (QStringList{"1", kTodayText, "7:00 AM", " Line one\nline two "}));
        EXPECT_TRUE(fp.dialogs->boxes.empty());
    });
}

TEST_F(AlarmEditor, EditingWritesOverTheSelectedRowOnly) {
    count("2");
    alarm(1, kTomorrowText, "9:05 AM", "Dentist");
    alarm(2, kTomorrowText, "FPI", "Call Ann");
    start();
    withList([&](frmSetAlarm& list) {
        Grid* g = list.Grid1;
        clickCell(g, 2);
        EXPECT_TRUE(withEditor(
            list, [&] { click(list.SSCommand3); },
            [&](frmSetTimeDate& e) {
                click(e.SSCheck1);  // off: a time again
                // From 12:00 AM the minute wraps to 59 and the hour stays 12; with PM chosen next,
                // the row must read 12:59 PM.
                click(e.SSCommand7);
                click(e.optPM);
                e.Calendar1->setValue(kToday);
                e.txtReminder->setPlainText("Call Bob");
                click(e.SSCommand6);
            }));
        // Still 4 rows: the edit replaced row 2 and added none.
        EXPECT_EQ(g->Rows(), 4);
        EXPECT_EQ(rowTexts(g, 1), (QStringList{"1", kTomorrowText, "9:05 AM", "Dentist"}));
        EXPECT_EQ(rowTexts(g, 2), (QStringList{"2", kTodayText, "12:59 PM", "Call Bob"}));

        // Cancel and the close box change nothing.
        const QStringList before = rowTexts(g, 1);
        clickCell(g, 1);
        EXPECT_TRUE(withEditor(
            list, [&] { click(list.SSCommand3); },
            [&](frmSetTimeDate& e) {
                e.txtReminder->setPlainText("changed");
                click(e.SSCommand2);
                // Press and release are sent apart so that the pressed look can be checked in
                // between; the editor has to be closed once the button is let go.
                QTest::mousePress(e.SSPanel8, Qt::LeftButton, {}, QPoint(5, 5));
                EXPECT_EQ(e.SSPanel8->BevelOuter(), 1);
                QTest::mouseRelease(e.SSPanel8, Qt::LeftButton, {}, QPoint(5, 5));
                EXPECT_FALSE(e.isVisible());
            }));
        EXPECT_EQ(rowTexts(g, 1), before);
        EXPECT_EQ(g->Rows(), 4);
        // Closing the editor must not close the list beneath it.
        EXPECT_TRUE(list.isVisible());
    });
}
