// Every display style at three clock times, with fixed disks and memory.
#include "PanelFixture.h"
#include "panel/DisplayStyles.h"
#include "TestMounts.h"
#include "platform/LinuxDrives.h"
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <utility>

namespace {
// Both are 64-bit, so that products such as 16 * GB, which do not fit in 32 bits, are computed in
// full.
constexpr quint64 MB = 1048576;
constexpr quint64 GB = 1024 * MB;

// The three times differ where formats tend to go wrong: t1 has an afternoon hour and two-digit
// fields, t2 has a one-digit hour, day and month, and t3 is midnight on a leap day, which reads
// 12:00 AM or 0:00.
struct Clock3 {
    QDateTime t1{QDate(1996, 11, 22), QTime(19, 59, 45)};  // a Friday evening
    QDateTime t2{QDate(2001, 1, 1), QTime(7, 5, 9)};        // a Monday morning
    QDateTime t3{QDate(2004, 2, 29), QTime(0, 0, 0)};       // a Sunday at midnight
};

// The two free figures are rounded up to a whole byte, so they lie just above 17 % and 90 %. One
// byte less would fall just below, and a calculation that cuts off decimals would then give 16 and
// 89.
MemoryStatus memoryAt56() {
    MemoryStatus m;
    m.memoryLoad = 56;
    m.totalPhys = 8 * GB;
    m.availPhys = 1460288881;  // 17 %
    m.totalVirtual = 16 * GB;
    m.availVirtual = 15461882266;  // 90 %
    return m;
}

// Memory and disks are handed over as functions, so a query happens only when a style calls one.
// The disk function keeps the diskQueries pointer, so the counter must live as long as the
// returned facts; with nullptr nothing is counted.
DisplayFacts factsAt(const QDateTime& now, int* diskQueries = nullptr) {
    return {now, memoryAt56, [diskQueries](const QString& root) {
                if (diskQueries) ++*diskQueries;
                // 1294530970 / 1048576 is 1234.56, and out of 5000 Mb that is 24.69 %, which style
                // 20 has to show as a flood of 25.
                if (root == QLatin1String("C:\\")) return DiskSpace{1294530970, 5000 * MB};  // 1,234.56 Mb
                // 5 GB is more than 32 bits can hold, so a figure cut to that size would not come
                // out as 5,120.
                if (root == QLatin1String("D:\\")) return DiskSpace{5 * GB, 10 * GB};        // over 4 GB
                if (root == QLatin1String("E:\\")) return DiskSpace{314573, 100 * MB};       // 0.3 Mb
                // The zeros stand for a drive that gave no answer. F: ends up here, and style 21
                // still has to show ".00Mb" and a flood of 0.
                return DiskSpace{};                                                           // fails
            }};
}

// Style 20 reads the first root, style 21 the second, and style 22 the last three in this order.
const std::array<QString, 5> kRoots = {QStringLiteral("C:\\"), QStringLiteral("F:\\"), QStringLiteral("C:\\"),
                                       QStringLiteral("D:\\"), QStringLiteral("E:\\")};

struct StyleCase {
    int style;
    const char* at1;
    const char* at2;
    const char* at3;
    // 0 is a real percentage, as style 21 shows, so the absence of one needs a value outside 0 to
    // 100.
    int flood;  // -1: the style sets no percentage
};

// In the numeric dates the month has two digits and the day has no leading zero, whichever comes
// first: 1 January is 1-01-01 in style 2 and 01-1-01 in style 3. Hours are not padded either, but
// minutes and seconds are.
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

// These numbers are separate from the primary ones: style 7 is a time with seconds here and a time
// with a date there. Style 11 shows drive D, with 5 GB free of 10, hence 50.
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
    // The expected texts hold English names and a comma between thousands, so the default locale
    // is fixed rather than taken from the machine.
    DisplayStyles() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    Clock3 times;
};
}  // namespace

TEST_F(DisplayStyles, PrimaryStylesAtThreeTimes) {
    for (const StyleCase& c : kPrimary) {
        int n = 0;
        // Naming the type of the first pair is enough; the other two braces are converted to it.
        // Each time is thus tied to the text expected for it.
        for (const auto& [at, expected] : {std::pair{times.t1, c.at1}, {times.t2, c.at2}, {times.t3, c.at3}}) {
            const auto row = PrimaryDisplay(c.style, factsAt(at), kRoots);
            ASSERT_TRUE(row) << c.style;
            EXPECT_EQ(row->text, QString::fromUtf8(expected)) << "style " << c.style << " time " << ++n;
            // A style that sets no percentage leaves the optional empty, which value_or turns into
            // the -1 of the table.
            EXPECT_EQ(row->floodPercent.value_or(-1), c.flood) << "style " << c.style;
            EXPECT_EQ(row->overlay, PrimaryFloods(c.style)) << "style " << c.style;
        }
    }
}

TEST_F(DisplayStyles, SecondaryStylesAtThreeTimes) {
    for (const StyleCase& c : kSecondary) {
        for (const auto& [at, expected] : {std::pair{times.t1, c.at1}, {times.t2, c.at2}, {times.t3, c.at3}}) {
            const auto row = SecondaryDisplay(c.style, factsAt(at), QStringLiteral("D:\\"));
            ASSERT_TRUE(row) << c.style;
            EXPECT_EQ(row->text, QString::fromUtf8(expected)) << "style " << c.style;
            EXPECT_EQ(row->floodPercent.value_or(-1), c.flood) << "style " << c.style;
        }
    }
}

TEST_F(DisplayStyles, OutOfRangeStylesShowNothingNew) {
    // 0 and 26 lie just outside the valid styles 1 to 25. The result is then an empty optional,
    // not a row with empty text.
    for (int style : {0, 26, -1}) EXPECT_FALSE(PrimaryDisplay(style, factsAt(times.t1), kRoots)) << style;
    for (int style : {0, 13}) EXPECT_FALSE(SecondaryDisplay(style, factsAt(times.t1), kRoots[0])) << style;
}

TEST_F(DisplayStyles, FailedMemoryQueryAndEmptyDrives) {
    // A local copy of the facts, in which the memory and disk functions are replaced one at a time
    // while the clock time stays the same.
    DisplayFacts f = factsAt(times.t1);
    f.memory = [] { return MemoryStatus{}; };
    EXPECT_EQ(PrimaryDisplay(24, f, kRoots)->text, QStringLiteral("7:59 PM / PMem:0%"));
    EXPECT_EQ(PrimaryDisplay(25, f, kRoots)->floodPercent, 0);
    // Free memory reported with a total of 0 must not divide by zero.
    f.memory = [] { return MemoryStatus{0, 0, 5, 0, 0}; };
    EXPECT_EQ(PrimaryDisplay(24, f, kRoots)->floodPercent, 0);
    // A drive with 0.25 Mb free shows ".25", and a figure under 0.5 is empty in style 22.
    f.disk = [](const QString&) { return DiskSpace{262144, 0}; };
    // 262144 / 1048576 is exactly 0.25, and the text has no zero before the point.
    EXPECT_EQ(PrimaryDisplay(20, f, kRoots)->text, QStringLiteral("Drive C: .25Mb free"));
    EXPECT_EQ(PrimaryDisplay(20, f, kRoots)->floodPercent, 0);  // a total of 0
    EXPECT_EQ(PrimaryDisplay(22, f, kRoots)->text, QStringLiteral("C: ~ D: ~ E:"));
}

// The counter is not reset between the calls: two runs of style 22 bring it to 3 and then 6, so
// nothing is kept from the first run, and the date style leaves it at 6.
TEST_F(DisplayStyles, EachDiskStyleQueriesAfreshAtMostThreeDrives) {
    int queries = 0;
    const DisplayFacts f = factsAt(times.t1, &queries);
    PrimaryDisplay(22, f, kRoots);
    EXPECT_EQ(queries, 3);
    PrimaryDisplay(22, f, kRoots);
    EXPECT_EQ(queries, 6);
    PrimaryDisplay(1, f, kRoots);
    EXPECT_EQ(queries, 6);
}

// --- what a tick of the panel asks of the system --------------------------------------------

namespace {
class PanelAsks : public PanelFixture {
protected:
    struct Asked {
        int memory = 0;
        int disks = 0;
    };
    // The questions one display tick puts to the fake memory and drives.
    Asked oneTick() {
        // The counters of the fakes keep growing, so the difference around a single tick is what
        // counts, whatever loading and showing the panel asked before.
        const int m = fp.memory->queries, d = fp.drives->queries;
        fp.clock->advance(1000);
        return {fp.memory->queries - m, fp.drives->queries - d};
    }
};

}  // namespace

TEST_F(PanelAsks, ATickAsksOnlyForTheFiguresTheShownStylesUse) {
    // The expected counts add up both rows while the second is out: 21 with 11 asks for one disk
    // each, which makes 2. With the row closed only the primary style counts, so 20 with 11 makes
    // 1.
    struct Case {
        int primary, secondary;
        bool secondRowOut;
        int memory, disks;
    } const cases[] = {
        {1, 1, false, 0, 0},    // the default styles: time and date only
        {1, 12, false, 0, 0},   // a memory style on the closed second row is not seen
        {1, 12, true, 1, 0},
        {23, 12, true, 1, 0},   // two memory styles share one query
        {24, 1, false, 1, 0},
        {25, 11, true, 1, 1},
        {20, 11, false, 0, 1},
        {21, 11, true, 0, 2},
        {22, 10, true, 0, 3},   // style 22 asks each of its three drives once
        {26, 11, false, 0, 0},  // a style outside the range asks nothing
    };
    for (const Case& c : cases) {
        load();
        fp.clock->advance(2000);  // shown
        panel->SetPStyle(c.primary);
        panel->SetSStyle(c.secondary);
        if (c.secondRowOut) panel->ToggleSecondRow();
        // Makes sure the row is in the state the case names; otherwise the counts below would be
        // judged against the wrong combination.
        ASSERT_EQ(panel->SecondRowOut(), c.secondRowOut);
        // Repeated over three ticks because the count has to hold for each one: figures are
        // neither kept from the tick before nor asked for twice.
        for (int tick = 0; tick < 3; ++tick) {
            const Asked asked = oneTick();
            EXPECT_EQ(asked.memory, c.memory) << c.primary << "/" << c.secondary << " out " << c.secondRowOut;
            EXPECT_EQ(asked.disks, c.disks) << c.primary << "/" << c.secondary << " out " << c.secondRowOut;
        }
    }
}

TEST_F(PanelAsks, OpeningTheSecondRowShowsItsFiguresAtOnce) {
    stored("Secondary", "SStyle", "12");
    load();
    fp.clock->advance(2000);  // shown, two ticks
    EXPECT_EQ(panel->SSPanel2->Caption(), QStringLiteral("vantaSTRIP42"));  // closed: not formatted
    // Changed while the row is closed, so 71 can only come from a query made by the opening
    // itself.
    fp.memory->value.memoryLoad = 71;
    const int before = fp.memory->queries;
    panel->ToggleSecondRow();
    // The clock has not moved since the toggle, so this one query does not belong to a tick.
    EXPECT_EQ(fp.memory->queries - before, 1);
    EXPECT_EQ(panel->SSPanel2->Caption(), QStringLiteral("Memory Load:71%"));
    EXPECT_EQ(panel->SSPanel2->FloodPercent(), 71);
    EXPECT_EQ(panel->Label2->text(), QStringLiteral("Memory Load:71%"));
    // Open, it follows every tick; closed again, it is left as it was.
    fp.memory->value.memoryLoad = 12;
    fp.clock->advance(1000);
    EXPECT_EQ(panel->SSPanel2->Caption(), QStringLiteral("Memory Load:12%"));
    panel->ToggleSecondRow();
    ASSERT_FALSE(panel->SecondRowOut());
    // A value different from the 12 on display, so that an update of the closed row would show in
    // the caption.
    fp.memory->value.memoryLoad = 90;
    EXPECT_EQ(oneTick().memory, 0);
    EXPECT_EQ(panel->SSPanel2->Caption(), QStringLiteral("Memory Load:12%"));
}

TEST_F(PanelAsks, AMountChangeReachesTheDiskStylesAndNothingElseRereadsTheTable) {
    // The real drive table over a mount table the test controls; the fake drives stay alive
    // for the paths that were built over them.
    auto mounts = std::make_unique<TestMounts>();
    // Ownership passes to LinuxDrives below; this plain pointer lets the test go on changing the
    // table and stays valid while those drives exist.
    TestMounts* table = mounts.get();
    // The root file system becomes drive C. The proc line must not take a letter, which is why D
    // is still expected to be empty.
    table->text = "/dev/vda / ext4 rw 0 0\nproc /proc proc rw 0 0\n";
    const std::unique_ptr<Drives> fakeDrives =
        std::exchange(fp.platform.drives, std::make_unique<LinuxDrives>(std::move(mounts)));
    QTemporaryDir disk;
    ASSERT_TRUE(disk.isValid());
    stored("Primary", "PStyle", "22");  // C, D and E
    load();
    fp.clock->advance(1000);
    // The free space is that of the machine running the test, so the patterns check the form of
    // the figure and not its value.
    const QRegularExpression cFigure(QStringLiteral("^C:[0-9,]+ ~ "));
    EXPECT_TRUE(cFigure.match(panel->SSPanel1->Caption()).hasMatch()) << panel->SSPanel1->Caption().toStdString();
    EXPECT_TRUE(panel->SSPanel1->Caption().endsWith(QStringLiteral(" ~ D: ~ E:"))) << panel->SSPanel1->Caption().toStdString();
    for (int i = 0; i < 5; ++i) fp.clock->advance(1000);
    // Style 22 asks for three drives at every tick, yet the table was read once for all of them.
    EXPECT_EQ(table->reads, 1);  // kept while the mounts stay as they are

    // A file system is mounted: it is drive D at the next tick.
    table->text += "/dev/vdb " + QFile::encodeName(disk.path()).replace(" ", "\\040") + " ext4 rw 0 0\n";
    // Signals that the table has changed; the next tick then reads it again, once.
    table->dirty = true;
    fp.clock->advance(1000);
    EXPECT_EQ(table->reads, 2);
    EXPECT_TRUE(QRegularExpression(QStringLiteral(" ~ D:[0-9,]+ ~ E:$")).match(panel->SSPanel1->Caption()).hasMatch())
        << panel->SSPanel1->Caption().toStdString();
    // A space in the path was written as \040, the way a mount table escapes it, and has to be a
    // space again here.
    EXPECT_EQ(fp.platform.drives->nativeRoot('D'), disk.path());

    // And unmounted again.
    table->text = "/dev/vda / ext4 rw 0 0\n";
    table->dirty = true;
    fp.clock->advance(1000);
    EXPECT_TRUE(panel->SSPanel1->Caption().endsWith(QStringLiteral(" ~ D: ~ E:"))) << panel->SSPanel1->Caption().toStdString();
    // One read at the start, one after mounting and one after unmounting.
    EXPECT_EQ(table->reads, 3);
}
