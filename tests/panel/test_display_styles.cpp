// Every display style at three clock times, with fixed disks and memory.
#include "PanelFixture.h"
#include "panel/DisplayStyles.h"

namespace {
constexpr quint64 MB = 1048576;
// The unsigned 64-bit type matters: 16 * GB does not fit in 32 bits.
constexpr quint64 GB = 1024 * MB;

// The times are chosen for their edges: an evening hour that differs between 12-hour and 24-hour
// form, single-digit day, month and hour for padding, and midnight on a leap day, which must read
// 12:00 AM or 0:00.
struct Clock3 {
    QDateTime t1{QDate(1996, 11, 22), QTime(19, 59, 45)};  // a Friday evening
    QDateTime t2{QDate(2001, 1, 1), QTime(7, 5, 9)};        // a Monday morning
    QDateTime t3{QDate(2004, 2, 29), QTime(0, 0, 0)};       // a Sunday at midnight
};

// Pass diskQueries to count the calls of the disk query. The pointer is kept inside the returned
// facts, so the counter must outlive them.
DisplayFacts factsAt(const QDateTime& now, int* diskQueries = nullptr) {
    MemoryStatus m;
    m.memoryLoad = 56;
    m.totalPhys = 8 * GB;
    m.availPhys = 1460288881;  // 17 %
    m.totalVirtual = 16 * GB;
    m.availVirtual = 15461882266;  // 90 %
    return {now, m, [diskQueries](const QString& root) {
                if (diskQueries) ++*diskQueries;
                if (root == QLatin1String("C:\\")) return DiskSpace{1294530970, 5000 * MB};  // 1,234.56 Mb
                if (root == QLatin1String("D:\\")) return DiskSpace{5 * GB, 10 * GB};        // over 4 GB
                if (root == QLatin1String("E:\\")) return DiskSpace{314573, 100 * MB};       // 0.3 Mb
                return DiskSpace{};                                                           // fails
            }};
}

// Style 21 shows F:, found only in the second slot, and style 22 shows the last three slots in
// order. F: has no entry in the disk query above, so it stands for a drive whose query fails.
const std::array<QString, 5> kRoots = {QStringLiteral("C:\\"), QStringLiteral("F:\\"), QStringLiteral("C:\\"),
                                       QStringLiteral("D:\\"), QStringLiteral("E:\\")};

// One row of a table: the expected text at t1, t2 and t3, and a percentage that is the same at all
// three, since memory and disks do not change with the time.
struct StyleCase {
    int style;
    const char* at1;
    const char* at2;
    const char* at3;
    int flood;  // -1: the style sets no percentage
};

// Days are not padded but numeric months are, so 1 January 2001 is "1-01-01" with the day first
// and "01-1-01" with the month first. In style 20, 1294530970 bytes are 1,234.56 Mb, and out of
// 5,000 Mb that is 24.7 %, rounded to 25. Style 22 rounds to whole megabytes, giving 1,235 for C:,
// and leaves the figure out for E:, which has only 0.3 Mb.
const StyleCase kPrimary[] = {
    {1, "7:59:45 PM 22Nov96", "7:05:09 AM 1Jan01", "12:00:00 AM 29Feb04", -1},
    {2, "7:59:45 PM 22-11-96", "7:05:09 AM 1-01-01", "12:00:00 AM 29-02-04", -1},
    {3, "7:59:45 PM 11-22-96", "7:05:09 AM 01-1-01", "12:00:00 AM 02-29-04", -1},
    {4, "19:59:45 22Nov96", "7:05:09 1Jan01", "0:00:00 29Feb04", -1},
    {5, "19:59:45 22-11-96", "7:05:09 1-01-01", "0:00:00 29-02-04", -1},
    {6, "19:59:45 11-22-96", "7:05:09 01-1-01", "0:00:00 02-29-04", -1},
    {7, "7:59 PM 22Nov96", "7:05 AM 1Jan01", "12:00 AM 29Feb04", -1},
    {8, "7:59 PM 22-11-96", "7:05 AM 1-01-01", "12:00 AM 29-02-04", -1},
    {9, "7:59 PM 11-22-96", "7:05 AM 01-1-01", "12:00 AM 02-29-04", -1},
    {10, "22Nov96 7:59:45 PM", "1Jan01 7:05:09 AM", "29Feb04 12:00:00 AM", -1},
    {11, "22Nov96 7:59 PM", "1Jan01 7:05 AM", "29Feb04 12:00 AM", -1},
    {12, "7:59:45 PM", "7:05:09 AM", "12:00:00 AM", -1},
    {13, "7:59 PM", "7:05 AM", "12:00 AM", -1},
    {14, "19:59:45", "7:05:09", "0:00:00", -1},
    {15, "19:59", "7:05", "0:00", -1},
    {16, "22 November 1996", "1 January 2001", "29 February 2004", -1},
    {17, "22 Nov 1996", "1 Jan 2001", "29 Feb 2004", -1},
    {18, "22-11-96", "1-01-01", "29-02-04", -1},
    {19, "11-22-96", "01-1-01", "02-29-04", -1},
    {20, "Drive C: 1,234.56Mb free", "Drive C: 1,234.56Mb free", "Drive C: 1,234.56Mb free", 25},
    {21, "7:59 PM / F:.00Mb", "7:05 AM / F:.00Mb", "12:00 AM / F:.00Mb", 0},
    {22, "C:1,235 ~ D:5,120 ~ E:", "C:1,235 ~ D:5,120 ~ E:", "C:1,235 ~ D:5,120 ~ E:", -1},
    {23, "7:59 PM / Mem:56%", "7:05 AM / Mem:56%", "12:00 AM / Mem:56%", 56},
    {24, "7:59 PM / PMem:17%", "7:05 AM / PMem:17%", "12:00 AM / PMem:17%", 17},
    {25, "7:59 PM / VMem:90%", "7:05 AM / VMem:90%", "12:00 AM / VMem:90%", 90},
};

// The numbering is separate from the primary one: style 1 here is a weekday with a date. Style 11
// has 5 GB free of 10 GB, hence 5,120.00Mb and 50 %.
const StyleCase kSecondary[] = {
    {1, "Friday, 22 Nov", "Monday, 1 Jan", "Sunday, 29 Feb", -1},
    {2, "Friday", "Monday", "Sunday", -1},
    {3, "22 November 1996", "1 January 2001", "29 February 2004", -1},
    {4, "22 Nov 1996", "1 Jan 2001", "29 Feb 2004", -1},
    {5, "22-11-96", "1-01-01", "29-02-04", -1},
    {6, "11-22-96", "01-1-01", "02-29-04", -1},
    {7, "7:59:45 PM", "7:05:09 AM", "12:00:00 AM", -1},
    {8, "7:59 PM", "7:05 AM", "12:00 AM", -1},
    {9, "19:59:45", "7:05:09", "0:00:00", -1},
    {10, "19:59", "7:05", "0:00", -1},
    {11, "Drive D: 5,120.00Mb", "Drive D: 5,120.00Mb", "Drive D: 5,120.00Mb", 50},
    {12, "Memory Load:56%", "Memory Load:56%", "Memory Load:56%", 56},
};

class DisplayStyles : public ::testing::Test {
protected:
    // Fixes the month and day names, AM/PM and the comma in "1,234.56", which would otherwise
    // follow the machine's settings. The default locale applies to the whole process and is not
    // restored afterwards.
    DisplayStyles() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    Clock3 times;
};
}  // namespace

TEST_F(DisplayStyles, PrimaryStylesAtThreeTimes) {
    for (const StyleCase& c : kPrimary) {
        int n = 0;
        // The first pair spells out its type so that the two braced pairs after it can take the
        // same one.
        for (const auto& [at, expected] : {std::pair{times.t1, c.at1}, {times.t2, c.at2}, {times.t3, c.at3}}) {
            const auto row = PrimaryDisplay(c.style, factsAt(at), kRoots);
            // Stops the test here, because the lines below dereference the optional row.
            ASSERT_TRUE(row) << c.style;
            EXPECT_EQ(row->text, QString::fromUtf8(expected)) << "style " << c.style << " time " << ++n;
            // A style without a percentage returns an empty optional, which value_or maps to the
            // table's -1. That keeps it apart from a real 0 %, as in style 21.
            EXPECT_EQ(row->floodPercent.value_or(-1), c.flood) << "style " << c.style;
            // The row's overlay flag and PrimaryFloods() must agree for each style.
            EXPECT_EQ(row->overlay, PrimaryFloods(c.style)) << "style " << c.style;
        }
    }
}

TEST_F(DisplayStyles, SecondaryStylesAtThreeTimes) {
    for (const StyleCase& c : kSecondary) {
        for (const auto& [at, expected] : {std::pair{times.t1, c.at1}, {times.t2, c.at2}, {times.t3, c.at3}}) {
            // A secondary style takes a single root instead of the array; only style 11 shows it.
            const auto row = SecondaryDisplay(c.style, factsAt(at), QStringLiteral("D:\\"));
            ASSERT_TRUE(row) << c.style;
            EXPECT_EQ(row->text, QString::fromUtf8(expected)) << "style " << c.style;
            EXPECT_EQ(row->floodPercent.value_or(-1), c.flood) << "style " << c.style;
        }
    }
}

TEST_F(DisplayStyles, OutOfRangeStylesShowNothingNew) {
    // Primary styles run from 1 to 25 and secondary ones from 1 to 12. Values just outside give an
    // empty optional, not a row with empty text.
    for (int style : {0, 26, -1}) EXPECT_FALSE(PrimaryDisplay(style, factsAt(times.t1), kRoots)) << style;
    for (int style : {0, 13}) EXPECT_FALSE(SecondaryDisplay(style, factsAt(times.t1), kRoots[0])) << style;
}

TEST_F(DisplayStyles, FailedMemoryQueryAndEmptyDrives) {
    DisplayFacts f = factsAt(times.t1);
    // A default MemoryStatus stands for a failed query, and the percentages must then come out as
    // 0.
    f.memory = MemoryStatus{};
    EXPECT_EQ(PrimaryDisplay(24, f, kRoots)->text, QStringLiteral("7:59 PM / PMem:0%"));
    EXPECT_EQ(PrimaryDisplay(25, f, kRoots)->floodPercent, 0);
    // Free memory reported with a total of 0 must not divide by zero.
    f.memory.availPhys = 5;
    EXPECT_EQ(PrimaryDisplay(24, f, kRoots)->floodPercent, 0);
    // A drive with 0.25 Mb free shows ".25", and a figure under 0.5 is empty in style 22.
    f.disk = [](const QString&) { return DiskSpace{262144, 0}; };
    // This query answers alike for every root: 262144 / 1048576 = 0.25, written without a leading
    // zero.
    EXPECT_EQ(PrimaryDisplay(20, f, kRoots)->text, QStringLiteral("Drive C: .25Mb free"));
    EXPECT_EQ(PrimaryDisplay(20, f, kRoots)->floodPercent, 0);  // a total of 0
    EXPECT_EQ(PrimaryDisplay(22, f, kRoots)->text, QStringLiteral("C: ~ D: ~ E:"));
}

TEST_F(DisplayStyles, EachDiskStyleQueriesAfreshAtMostThreeDrives) {
    // Declared before the facts that hold its address. Copies of the disk function share this one
    // counter.
    int queries = 0;
    const DisplayFacts f = factsAt(times.t1, &queries);
    PrimaryDisplay(22, f, kRoots);
    // One query for each of the three drives that style 22 shows.
    EXPECT_EQ(queries, 3);
    PrimaryDisplay(22, f, kRoots);
    // The second call asks for all three again, so free space is not remembered between calls.
    EXPECT_EQ(queries, 6);
    PrimaryDisplay(1, f, kRoots);
    // Style 1 shows only time and date, so the count must not move.
    EXPECT_EQ(queries, 6);
}
