// The 5-second scan: which alarm rings, as what, and that it reads the store afresh each time.
#include "AlarmFixture.h"
#include "controls/SSControls.h"
#include <QPlainTextEdit>
#include <QTest>

namespace {
// Runs one alarm scan at a time on a fake clock and checks which stored alarm rings, how its
// window looks and that the settings file stays as it was. A table of cases feeds a single loop:
// the stored alarms are replaced, the scan is started at the case's time, one scan runs, and the
// window and state are compared with the expected number and kind. The looping tests drop the
// alarms and the panel after every round, so that no window is carried into the next. Two further
// tests cover the wording in the window and a store that changes between scans.
struct Stored {
    int n;
    const char* date;  // null: the key is missing
    const char* time;
};

// None goes with number 0, where the kind is not looked at. Each other value needs a row in
// kLooks: the test compares by searching that table, so a kind without a row would pass with its
// look unchecked.
enum Shown { None, Due, Fpi, Overdue };

struct ScanCase {
    const char* what;
    QTime now;             // the time of the scan, on 22 Nov 1996
    // Text and not a number, since the cases also store counts such as "two" and "70000", which
    // must ring nothing.
    const char* numAlarm;  // null: the key is missing
    std::vector<Stored> alarms;
    int number;  // the alarm shown, 0 for none
    Shown kind;
};

// These three texts fit only the test day of 22 Nov 1996. The loop passes startScanAt a time but
// no day, so a change of the default day needs them changed too.
constexpr const char* T = "11/22/1996";  // today
constexpr const char* Y = "11/21/1996";  // yesterday
constexpr const char* M = "11/23/1996";  // tomorrow

// Alarms are tried from 1 up to the count and the first that qualifies is shown. With {1, M,
// "FPI"} and {2, T, "8:00 PM"} at 8 PM, alarm 1 is passed over for its date and 2 rings as Due.
// With count 32767 and only alarm 1 stored, the scan ends at 2, whose missing date counts as past.
// Around noon the hours must not be compared as written: 12:59 PM is minute 779 of the day and
// 1:00 PM is 780, so the first is overdue at the second.
const ScanCase kCases[] = {
    // The count.
    {"no count", QTime(20, 0), nullptr, {{1, T, "8:00 PM"}}, 0, None},
    {"count 0", QTime(20, 0), "0", {{1, T, "8:00 PM"}}, 0, None},
    {"count negative", QTime(20, 0), "-2", {{1, T, "8:00 PM"}}, 0, None},
    {"count not a number", QTime(20, 0), "two", {{1, T, "8:00 PM"}}, 0, None},
    {"count beyond 16 bits", QTime(20, 0), "70000", {{1, T, "8:00 PM"}}, 0, None},
    {"keys above the count are not read", QTime(20, 0), "1", {{1, M, "8:00 PM"}, {2, T, "8:00 PM"}}, 0, None},
    {"largest count, first missing alarm is a past day", QTime(20, 0), "32767", {{1, M, "FPI"}}, 2, Overdue},
    // Due, and the first possible instance.
    {"due", QTime(20, 0, 3), "1", {{1, T, "8:00 PM"}}, 1, Due},
    {"due through its whole minute", QTime(20, 0, 59), "1", {{1, T, "8:00 PM"}}, 1, Due},
    {"due at midnight", QTime(0, 0, 30), "1", {{1, T, "12:00 AM"}}, 1, Due},
    {"due at noon", QTime(12, 0, 30), "1", {{1, T, "12:00 PM"}}, 1, Due},
    {"first possible instance today", QTime(9, 0), "1", {{1, T, "FPI"}}, 1, Fpi},
    {"today in the two-digit form", QTime(20, 0), "1", {{1, "11/22/96", "8:00 PM"}}, 1, Due},
    {"today in ISO form", QTime(20, 0), "1", {{1, "1996-11-22", "8:00 PM"}}, 1, Due},
    // Overdue today: 12 AM is the first hour of the day, 12 PM the first after noon.
    {"12:30 PM at 11:15 PM", QTime(23, 15), "1", {{1, T, "12:30 PM"}}, 1, Overdue},
    {"12:10 PM at 12:05 PM", QTime(12, 5), "1", {{1, T, "12:10 PM"}}, 0, None},
    {"11:50 AM at 12:05 PM", QTime(12, 5), "1", {{1, T, "11:50 AM"}}, 1, Overdue},
    {"12:05 AM at 9:00 AM", QTime(9, 0), "1", {{1, T, "12:05 AM"}}, 1, Overdue},
    {"10:30 PM at 9:45 PM", QTime(21, 45), "1", {{1, T, "10:30 PM"}}, 0, None},
    {"11:59 AM at noon", QTime(12, 0, 1), "1", {{1, T, "11:59 AM"}}, 1, Overdue},
    {"1:00 AM at 12:59 AM", QTime(0, 59), "1", {{1, T, "1:00 AM"}}, 0, None},
    {"12:59 PM at 1:00 PM", QTime(13, 0, 1), "1", {{1, T, "12:59 PM"}}, 1, Overdue},
    // Time texts of another form never ring on their day; a leading zero is still the time form.
    {"leading zero is never due", QTime(21, 5, 30), "1", {{1, T, "09:05 PM"}}, 1, Overdue},
    {"leading zero, later today", QTime(21, 4), "1", {{1, T, "09:05 PM"}}, 0, None},
    {"lower-case pm in its own minute", QTime(21, 5, 30), "1", {{1, T, "9:05 pm"}}, 0, None},
    {"no blank", QTime(22, 0), "1", {{1, T, "9:05PM"}}, 0, None},
    {"two blanks", QTime(22, 0), "1", {{1, T, "9:05  PM"}}, 0, None},
    {"leading blank", QTime(22, 0), "1", {{1, T, " 9:05 PM"}}, 0, None},
    {"hour 13", QTime(23, 0), "1", {{1, T, "13:05 PM"}}, 0, None},
    {"hour 0", QTime(23, 0), "1", {{1, T, "0:05 AM"}}, 0, None},
    {"one-digit minutes", QTime(23, 0), "1", {{1, T, "9:5 PM"}}, 0, None},
    {"minute 60", QTime(23, 0), "1", {{1, T, "9:60 PM"}}, 0, None},
    {"three-digit hour", QTime(23, 0), "1", {{1, T, "109:05 PM"}}, 0, None},
    {"three-digit minutes", QTime(23, 0), "1", {{1, T, "9:055 PM"}}, 0, None},
    {"trailing blank", QTime(23, 0), "1", {{1, T, "9:05 PM "}}, 0, None},
    {"trailing text", QTime(23, 0), "1", {{1, T, "9:05 PMx"}}, 0, None},
    {"other digits", QTime(23, 0), "1", {{1, T, "\u0669:05 PM"}}, 0, None},
    {"a dot for the colon", QTime(23, 0), "1", {{1, T, "9.05 PM"}}, 0, None},
    {"half of the day alone", QTime(23, 0), "1", {{1, T, "9:05 P"}}, 0, None},
    {"the missing time's 0", QTime(23, 0), "1", {{1, T, nullptr}}, 0, None},
    {"fpi in lower case", QTime(23, 0), "1", {{1, T, "fpi"}}, 0, None},
    // A past day rings whatever its time text; a date that does not convert is a past day.
    {"yesterday FPI", QTime(9, 0), "1", {{1, Y, "FPI"}}, 1, Overdue},
    {"yesterday late", QTime(0, 0, 10), "1", {{1, Y, "11:59 PM"}}, 1, Overdue},
    {"yesterday no time", QTime(9, 0), "1", {{1, Y, nullptr}}, 1, Overdue},
    {"yesterday odd time", QTime(9, 0), "1", {{1, Y, "soon"}}, 1, Overdue},
    {"yesterday in ISO form", QTime(9, 0), "1", {{1, "1996-11-21", "FPI"}}, 1, Overdue},
    {"date missing", QTime(9, 0), "1", {{1, nullptr, "9:00 PM"}}, 1, Overdue},
    {"date not a date", QTime(9, 0), "1", {{1, "someday", "9:00 PM"}}, 1, Overdue},
    {"date impossible", QTime(9, 0), "1", {{1, "2/30/1996", "9:00 PM"}}, 1, Overdue},
    // Later days are passed over; the lowest number that qualifies wins.
    {"tomorrow at this minute", QTime(20, 0), "1", {{1, M, "8:00 PM"}}, 0, None},
    {"tomorrow passed over", QTime(20, 0), "2", {{1, M, "FPI"}, {2, T, "8:00 PM"}}, 2, Due},
    {"two due, the lower rings",
     QTime(20, 0),
     "3",
     {{1, M, "FPI"}, {2, T, "8:00 PM"}, {3, T, "8:00 PM"}},
     2,
     Due},
    {"FPI today blocks a due alarm", QTime(20, 0), "2", {{1, T, "FPI"}, {2, T, "8:00 PM"}}, 1, Fpi},
    {"overdue today blocks a due alarm",
     QTime(20, 0),
     "2",
     {{1, T, "7:00 PM"}, {2, T, "8:00 PM"}},
     1,
     Overdue},
    {"a past day after a due one", QTime(20, 0), "2", {{1, T, "8:00 PM"}, {2, Y, "FPI"}}, 1, Due},
    {"not yet, then a past day", QTime(20, 0), "2", {{1, T, "9:00 PM"}, {2, Y, "FPI"}}, 2, Overdue},
};

struct KindLook {
    Shown kind;
    const char* messageStart;
    const char* banner;
    // Expected state of the four put-off buttons. Only a due alarm can be put off, while the
    // delete button is enabled for every kind.
    bool putOffs;
};
// Due and Fpi share a banner, so the message and the put-off buttons are what tell them apart.
// Only the start of the message is kept here, because the time and date that follow differ from
// case to case.
constexpr KindLook kLooks[] = {
    {Due, "This alarm is set for ", "Alarm !!!", true},
    {Fpi, "This alarm is set to go off at First Possible Instance on ", "Alarm !!!", false},
    {Overdue, "This alarm was originally set for ", "Overdue Alarm !!!", false},
};

class Scan : public AlarmFixture {
protected:
    // Empties the section first, because a case with fewer alarms would otherwise still see the
    // higher-numbered keys of the one before. A null count is not written at all, which makes the
    // key missing and not empty.
    void fill(const ScanCase& c) {
        fp.settings().removeSection(kAppName, "Alarm");
        if (c.numAlarm) count(c.numAlarm);
        for (const Stored& a : c.alarms) alarm(a.n, a.date, a.time);
    }
};
}  // namespace

TEST_F(Scan, WhichAlarmRings) {
    for (const ScanCase& c : kCases) {
        SCOPED_TRACE(c.what);
        fill(c);
        startScanAt(c.now);
        // Taken after the filling and the start, so that the comparison covers the writes of
        // scan() alone.
        const QByteArray before = fileBytes();
        scan();
        EXPECT_EQ(fileBytes(), before);  // the scan writes nothing
        if (c.number == 0) {
            EXPECT_EQ(window(), nullptr);
            // With nothing to show, the scan timer keeps its 5 seconds and will look again.
            EXPECT_EQ(panel->Timer3().interval(), 5000);
        } else {
            // The lines below use the window, so a missing one has to end the test here; the cases
            // that follow are then not run.
            ASSERT_NE(window(), nullptr);
            EXPECT_EQ(alarms->state().RingingAlarm, c.number);
            EXPECT_TRUE(window()->isVisible());
            EXPECT_EQ(panel->Timer3().interval(), 0);  // paused while it rings
            for (const KindLook& look : kLooks) {
                if (look.kind != c.kind) continue;
                EXPECT_TRUE(window()->SSPanel1->Caption().startsWith(QString::fromLatin1(look.messageStart)))
                    << window()->SSPanel1->Caption().toStdString();
                EXPECT_EQ(window()->SSPanel2->Caption(), look.banner);
                for (SSCommand* b :
                     {window()->SSCommand5, window()->SSCommand4, window()->SSCommand1, window()->SSCommand6})
                    EXPECT_EQ(b->Enabled(), look.putOffs);
                EXPECT_TRUE(window()->SSCommand2->Enabled());
            }
        }
        // A window left open from this case could be taken for the result of the next one, and
        // would fail a case that expects none.
        alarms.reset();
        panel.reset();
    }
}

// Compares whole texts, where the case table checks only their start. The date is rewritten in
// month/day/year form, so "1996-11-22" shows as 11/22/1996, while the time is shown as stored,
// "09:05 PM" with its zero. With no keys at all the time reads as 0 and the date as 12/30/1899,
// which makes the alarm overdue.
TEST_F(Scan, WhatTheWindowSays) {
    struct Case {
        const char* date;
        const char* time;
        // Missing and empty differ: a missing reminder shows "No Reminder", an empty one leaves
        // the text box empty.
        const char* reminder;  // null: missing
        QTime now;
        const char* message;
        // The stored line end is \r\n, but the text box gives its plain text back with \n alone.
        const char* text;
    } cases[] = {
        {T, "8:00 PM", "Call Ann\r\nabout the car", QTime(20, 0),
         "This alarm is set for 8:00 PM on 11/22/1996 with the following reminder:",
         "Call Ann\nabout the car"},
        {T, "FPI", nullptr, QTime(8, 0),
         "This alarm is set to go off at First Possible Instance on 11/22/1996 with the following reminder:",
         "No Reminder"},
        {Y, "FPI", "Backup", QTime(8, 0),
         "This alarm was originally set for FPI on 11/21/1996 with the following reminder but did not run at "
         "that time:",
         "Backup"},
        {"1996-11-22", "09:05 PM", "", QTime(22, 0),
         "This alarm was originally set for 09:05 PM on 11/22/1996 with the following reminder but did not "
         "run at "
         "that time:",
         ""},
        {nullptr, nullptr, nullptr, QTime(8, 0),
         "This alarm was originally set for 0 on 12/30/1899 with the following reminder but did not run at "
         "that "
         "time:",
         "No Reminder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        fp.settings().removeSection(kAppName, "Alarm");
        count("1");
        alarm(1, c.date, c.time, c.reminder);
        startScanAt(c.now);
        scan();
        ASSERT_NE(window(), nullptr);
        EXPECT_EQ(window()->SSPanel1->Caption(), c.message);
        EXPECT_EQ(window()->Text1->toPlainText(), c.text);
        EXPECT_TRUE(window()->Text1->isReadOnly());
        alarms.reset();
        panel.reset();
    }
}

// Nothing is kept between scans: what the store holds at a scan is what counts.
TEST_F(Scan, ReadsTheStoreAtEveryScan) {
    count("1");
    alarm(1, kTomorrowText, "8:00 PM");
    startScanAt(QTime(20, 0));
    scan();
    EXPECT_EQ(window(), nullptr);
    // Only the date changes. Time1 is still 8:00 PM and the clock has not moved, so the second
    // scan can find the alarm due only by reading Date1 again.
    stored("Alarm", "Date1", kTodayText);
    scan();
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(alarms->state().RingingAlarm, 1);
    EXPECT_EQ(alarms->state().AlarmCount, 1);

    // A count written between two scans is the next scan's bound.
    QTest::keyClick(window()->SSCommand2, Qt::Key_Return);  // deletes alarm 1, which resumes the scan
    // The old window has to be gone, or the check after the next scan would be met by it.
    ASSERT_EQ(window(), nullptr);
    count("2");
    alarm(1, kTomorrowText, "8:00 PM");
    // Reached only with the new count: alarm 1 is tomorrow's, and a scan still bound by the former
    // count would stop before alarm 2.
    alarm(2, kTodayText, "FPI");
    scan();
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(alarms->state().AlarmCount, 2);
    EXPECT_EQ(alarms->state().RingingAlarm, 2);
}
