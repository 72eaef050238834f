/*
 * Checks the text made from times, dates and megabyte figures, and how much of it follows the
 * locale. The formatters take no locale argument, so a LocaleScope is set up before they are
 * called and puts the old default back when its block ends, which keeps the rows independent. Each
 * test walks a table of inputs and expected texts. The alarm text must be the same in all locales
 * tested, because alarms are matched by comparing text.
 */
#include "LocaleScope.h"
#include "common/Formats.h"
#include <gtest/gtest.h>

TEST(Formats, TimePatternsInAnEnglishLocale) {
    LocaleScope locale("en_US");
    struct Row {
        QTime time;
        const char *t1, *t2, *t3, *t4;
    };
    // Noon and midnight are the edges: T1 and T3 write both as 12 and tell them apart by PM and
    // AM, while T2 and T4 write 12 and a single 0.
    const Row rows[] = {
        {QTime(7, 5, 9), "7:05:09 AM", "7:05:09", "7:05 AM", "7:05"},
        {QTime(19, 59, 45), "7:59:45 PM", "19:59:45", "7:59 PM", "19:59"},
        {QTime(12, 0, 0), "12:00:00 PM", "12:00:00", "12:00 PM", "12:00"},
        {QTime(0, 0, 0), "12:00:00 AM", "0:00:00", "12:00 AM", "0:00"},
        {QTime(11, 59, 59), "11:59:59 AM", "11:59:59", "11:59 AM", "11:59"},
        {QTime(23, 59, 59), "11:59:59 PM", "23:59:59", "11:59 PM", "23:59"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.t2);
        EXPECT_EQ(FormatTime(r.time, TimePattern::T1), r.t1);
        EXPECT_EQ(FormatTime(r.time, TimePattern::T2), r.t2);
        EXPECT_EQ(FormatTime(r.time, TimePattern::T3), r.t3);
        EXPECT_EQ(FormatTime(r.time, TimePattern::T4), r.t4);
        EXPECT_EQ(AlarmTimeText(r.time), r.t3);  // the scan's due test compares these
    }
}

TEST(Formats, TimeSeparatorComesFromTheLocaleButAmPmAndTheAlarmTextDoNot) {
    const QTime t(19, 59, 45);
    struct Row {
        const char* locale;
        const char *t1, *t4;
    };
    const Row rows[] = {
        {"fi_FI", "7.59.45 PM", "19.59"}, {"da_DK", "7.59.45 PM", "19.59"},
        {"ja_JP", "7:59:45 PM", "19:59"}, {"fr_CA", "7:59:45 PM", "19:59"},  // its separator is the word "h"
        {"ko_KR", "7:59:45 PM", "19:59"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.locale);
        LocaleScope locale(r.locale);
        EXPECT_EQ(FormatTime(t, TimePattern::T1), r.t1);
        EXPECT_EQ(FormatTime(t, TimePattern::T4), r.t4);
        EXPECT_EQ(AlarmTimeText(t), "7:59 PM");
    }
}

TEST(Formats, DatePatterns) {
    struct Row {
        const char* locale;
        QDate date;
        const char *d1, *d2, *d3, *d4, *d5, *d6, *d7;
    };
    // The 5 January row shows the padding: D2 and D3 pad the month but not the day, giving 5-01-03
    // and 01-5-03. Names come from the locale, including the dot of the German "Nov.", but the
    // order of the parts does not.
    const Row rows[] = {
        {"en_US", QDate(1996, 11, 22), "22Nov96", "22-11-96", "11-22-96", "22 November 1996", "22 Nov 1996",
         "Friday, 22 Nov", "Friday"},
        {"en_GB", QDate(2003, 1, 5), "5Jan03", "5-01-03", "01-5-03", "5 January 2003", "5 Jan 2003",
         "Sunday, 5 Jan", "Sunday"},
        {"de_DE", QDate(1996, 11, 22), "22Nov.96", "22-11-96", "11-22-96", "22 November 1996", "22 Nov. 1996",
         "Freitag, 22 Nov.", "Freitag"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.locale);
        LocaleScope locale(r.locale);
        const char* expected[] = {r.d1, r.d2, r.d3, r.d4, r.d5, r.d6, r.d7};
        const DatePattern patterns[] = {DatePattern::D1, DatePattern::D2, DatePattern::D3, DatePattern::D4,
                                        DatePattern::D5, DatePattern::D6, DatePattern::D7};
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(FormatDate(r.date, patterns[i]), QString::fromUtf8(expected[i])) << i + 1;
    }
}

TEST(Formats, MbFigures) {
    struct Row {
        double mb;
        const char *f, *g;
    };
    // F keeps two decimals and drops a zero before the point. G rounds to a whole number and gives
    // an empty text when that is zero, so 0.499 gives nothing and 0.5 gives "1".
    const Row rows[] = {
        {0, ".00", ""},
        {0.25, ".25", ""},
        {0.3, ".30", ""},
        {0.499, ".50", ""},
        {0.5, ".50", "1"},
        {2.5, "2.50", "3"},  // half away from zero, not to even
        {999.994, "999.99", "1,000"},
        {999.995, "1,000.00", "1,000"},  // as the decimal text reads, not the binary value below it
        {1234.56, "1,234.56", "1,235"},
        {4096.5, "4,096.50", "4,097"},
        {5000000000.0 / 1048576, "4,768.37", "4,768"},  // over 4 GB
        {1048576, "1,048,576.00", "1,048,576"},
        {5242880.125, "5,242,880.13", "5,242,880"},
    };
    {
        LocaleScope locale("en_US");
        for (const Row& r : rows) {
            SCOPED_TRACE(r.f);
            EXPECT_EQ(FormatFigureF(r.mb), r.f);
            EXPECT_EQ(FormatFigureG(r.mb), r.g);
        }
    }
    // German swaps the two separators, and a figure below one then begins with the comma.
    LocaleScope locale("de_DE");
    EXPECT_EQ(FormatFigureF(1234.56), "1.234,56");
    EXPECT_EQ(FormatFigureF(0.25), ",25");
    EXPECT_EQ(FormatFigureG(1234.56), "1.235");
}

TEST(Formats, LongTimeHasNoTimeZone) {
    // Where the expected text is null, just the general checks below apply: not empty, no blank
    // left at either end, no bracket left from a zone.
    const std::pair<const char*, const char*> rows[] = {
        {"en_US", "7:59:45 PM"},
        {"en_GB", "19:59:45"},
        {"zh_CN", "19:59:45"},  // its zone leads
        {"fa_IR", nullptr},     // its zone is in brackets
    };
    for (const auto& [name, expected] : rows) {
        SCOPED_TRACE(name);
        LocaleScope locale(name);
        const QString text = LongTimeText(QTime(19, 59, 45));
        if (expected)
            EXPECT_EQ(text, expected);
        EXPECT_FALSE(text.isEmpty());
        EXPECT_EQ(text, text.trimmed());
        EXPECT_FALSE(text.contains(u'('));
    }
}
