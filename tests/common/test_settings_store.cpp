#include "LocaleScope.h"
#include "common/SettingsStore.h"
#include "controls/VbColor.h"
#include "alarms/AlarmStore.h"
#include "platform/SafeFile.h"
#include "platform/SettingsFile.h"
#include <QDir>
#include <QFile>
#include <cstring>
#include <functional>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {
// The members depend on each other in this order: the file lies in the directory and the store
// refers to the file. Destruction runs backwards, so the directory goes last.
struct StoreOnDisk {
    QTemporaryDir dir;
    SettingsFile file{dir.path() + QStringLiteral("/vantaSTRIP42.ini")};
    SettingsStore store{file};
    // What the next start of the program would read.
    std::optional<QString> reread(const QString& section, const QString& key) const {
        return SettingsFile(file.path()).value(kAppName, section, key);
    }
};

// Being plain nullopt, it fits each column of the tables below, whatever type the optional holds.
constexpr auto N = std::nullopt;
}  // namespace

TEST(SettingsStore, MissingValuesGiveTheDefaultAsText) {
    StoreOnDisk s;
    ASSERT_TRUE(s.store.Write("Primary", "PStyle", "7"));
    EXPECT_EQ(s.store.ReadSetting(kAppName, "Primary", "PStyle", QStringLiteral("1")), "7");
    EXPECT_EQ(s.store.ReadSetting(kAppName, "Primary", "SStyle", QStringLiteral("none")), "none");
    // A missing section or another application name falls back just as a missing key does, and a
    // number or a truth value given as default comes back as its text.
    EXPECT_EQ(s.store.ReadSetting(kAppName, "Nowhere", "PStyle", 20), "20");
    EXPECT_EQ(s.store.ReadSetting(kAppName, "Primary", "BackColor", kLightGrey), "12632256");
    EXPECT_EQ(s.store.ReadSetting(kAppName, "Primary", "X", 0), "0");
    EXPECT_EQ(s.store.ReadSetting(kAppName, "Primary", "X", -2.5), "-2.5");
    EXPECT_EQ(s.store.ReadSetting(kAppName, "Primary", "PFlood", false), "False");
    EXPECT_EQ(s.store.ReadSetting("Other", "Primary", "PStyle", QStringLiteral("d")), "d");
}

TEST(SettingsStore, WritesAreOnDiskAndRemovalsReportMissingKeys) {
    StoreOnDisk s;
    ASSERT_TRUE(s.store.Write("Alarm", "Reminder1", " 100% sure; a=b \\ [x] "));
    // Read with other letter case than it was written, so section and key names ignore case. The
    // value must keep its outer blanks and the characters that mean something in an ini file.
    EXPECT_EQ(s.reread("ALARM", "reminder1"), std::optional<QString>(" 100% sure; a=b \\ [x] "));
    EXPECT_TRUE(s.store.RemoveSetting(kAppName, "Alarm", "Reminder1"));
    EXPECT_FALSE(s.store.RemoveSetting(kAppName, "Alarm", "Reminder1"));
    EXPECT_FALSE(s.store.lastError().isEmpty());
    EXPECT_EQ(s.reread("Alarm", "Reminder1"), N);
    // The section outlives its last key, so removing it succeeds once and fails the second time.
    EXPECT_TRUE(s.store.RemoveSection(kAppName, "Alarm"));
    EXPECT_FALSE(s.store.RemoveSection(kAppName, "Alarm"));
    EXPECT_FALSE(s.store.WriteSetting(kAppName, "Alarm", "", "x"));
}

TEST(SettingsStore, AShrunkenListKeepsItsHigherKeysAndReadsToItsCount) {
    StoreOnDisk s;
    // The lambda returns nothing, as ASSERT_TRUE requires of the function it stands in.
    auto writeList = [&](int count) {
        ASSERT_TRUE(s.store.Write("Exploring", "Items", QString::number(count)));
        for (int n = 1; n <= count; ++n) {
            ASSERT_TRUE(s.store.Write("Exploring", QStringLiteral("EItem%1").arg(n),
                                      QStringLiteral("C:\\F%1").arg(n)));
            ASSERT_TRUE(s.store.Write("Exploring", QStringLiteral("EItems%1").arg(n), "Yes"));
        }
    };
    writeList(5);
    writeList(3);
    EXPECT_EQ(ReadInteger(s.store, "Exploring", "Items", 0), 3);
    EXPECT_EQ(s.reread("Exploring", "EItem4"), std::optional<QString>("C:\\F4"));
    EXPECT_EQ(s.reread("Exploring", "EItems5"), std::optional<QString>("Yes"));
    // The count, five EItem keys and five EItems keys make 11: writing the shorter list removes
    // nothing, so a reader has to stop at the count.
    EXPECT_EQ(s.file.keys(kAppName, "Exploring").size(), 11);
}

// Each stored text through each conversion: nullopt where it does not convert or is out of range.
TEST(ValueForms, ConversionsOfStoredText) {
    struct Row {
        const char* text;
        std::optional<bool> truth;
        std::optional<qint16> integer;
        std::optional<qint32> whole;
        std::optional<float> single;
        std::optional<double> real;
        std::optional<qint32> colour;
    };
    // Truth looks at the value before rounding, so "0.4" is true although it rounds to 0. Whole
    // numbers round half to even and are range-checked afterwards: "32767.5" becomes 32768 and no
    // longer fits 16 bits, "-32768.5" becomes -32768 and does. Hexadecimal text gives a bit
    // pattern: &hffff is -1 in 16 bits but 65535 in 32, and &H8000000F is negative in 32. "1e39"
    // is too big for a float but not for a double; "1e309" is too big for both.
    const Row rows[] = {
        {"0", false, 0, 0, 0.f, 0., 0},
        {"1", true, 1, 1, 1.f, 1., 1},
        {"-5", true, -5, -5, -5.f, -5., N},
        {" 42\t", true, 42, 42, 42.f, 42., 42},
        {"+7", true, 7, 7, 7.f, 7., 7},
        {"2.5", true, 2, 2, 2.5f, 2.5, 2},  // half to even
        {"3.5", true, 4, 4, 3.5f, 3.5, 4},
        {"-2.5", true, -2, -2, -2.5f, -2.5, N},
        {"0.4", true, 0, 0, 0.4f, 0.4, 0},
        {".5", true, 0, 0, 0.5f, 0.5, 0},
        {"7.", true, 7, 7, 7.f, 7., 7},
        {"1e3", true, 1000, 1000, 1000.f, 1000., 1000},
        {"1.5E-1", true, 0, 0, 0.15f, 0.15, 0},
        {"&HFF", true, 255, 255, 255.f, 255., 255},
        {"&hffff", true, -1, 65535, 65535.f, 65535., 65535},
        {"&O17", true, 15, 15, 15.f, 15., 15},
        {"&H8000000F", true, N, -2147483633, -2147483633.f, -2147483633., kButtonFace},
        {"32767", true, 32767, 32767, 32767.f, 32767., 32767},
        {"32768", true, N, 32768, 32768.f, 32768., 32768},
        {"-32768", true, -32768, -32768, -32768.f, -32768., N},
        {"32767.5", true, N, 32768, 32767.5f, 32767.5, 32768},
        {"-32768.5", true, -32768, -32768, -32768.5f, -32768.5, N},
        {"2147483647", true, N, 2147483647, 2147483647.f, 2147483647., N},
        {"2147483648", true, N, N, 2147483648.f, 2147483648., N},
        {"12632256", true, N, kLightGrey, 12632256.f, 12632256., kLightGrey},
        {"16777215", true, N, 16777215, 16777215.f, 16777215., 16777215},
        {"16777216", true, N, 16777216, 16777216.f, 16777216., N},
        {"-2147483633", true, N, kButtonFace, -2147483633.f, -2147483633., kButtonFace},
        {"-2147483623", true, N, -2147483623, -2147483623.f, -2147483623., N},  // no such system colour
        {"1e39", true, N, N, N, 1e39, N},
        {"1e309", N, N, N, N, N, N},
        {"True", true, N, N, N, N, N},
        {" false ", false, N, N, N, N, N},
        {"TRUE", true, N, N, N, N, N},
        {"", N, N, N, N, N, N},
        {"Yes", N, N, N, N, N, N},
        {"abc", N, N, N, N, N, N},
        {"1,5", N, N, N, N, N, N},
        {"12abc", N, N, N, N, N, N},
        {"1e", N, N, N, N, N, N},
        {".", N, N, N, N, N, N},
        {"- 5", N, N, N, N, N, N},
        {"0x10", N, N, N, N, N, N},
        {"inf", N, N, N, N, N, N},
        {"nan", N, N, N, N, N, N},
        {"&H", N, N, N, N, N, N},
        {"&HG", N, N, N, N, N, N},
        {"&O8", N, N, N, N, N, N},
        {"&H100000000", N, N, N, N, N, N},
        {"\u0661\u0662", N, N, N, N, N, N},  // digits of another script
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        const QString t = QString::fromUtf8(r.text);
        EXPECT_EQ(ToTruth(t), r.truth);
        EXPECT_EQ(ToInteger(t), r.integer);
        EXPECT_EQ(ToLong(t), r.whole);
        EXPECT_EQ(ToSingle(t), r.single);
        EXPECT_EQ(ToDouble(t), r.real);
        // A colour is 0 to 16777215 or one of the negative system colours; other negative numbers
        // are refused although they are valid whole numbers.
        EXPECT_EQ(ToColour(t), r.colour);
    }
}

TEST(ValueForms, ReadersFallBackToTheirDefault) {
    StoreOnDisk s;
    const std::pair<const char*, const char*> stored[] = {
        {"Good", "Yes"},        {"Lower", "yes"},
        {"Upper", "YES"},       {"One", "1"},
        {"Bad", "maybe"},       {"Big", "40000"},
        {"Colour", "16777216"}, {"Face", "-2147483633"},
        {"Twips", "1440.5"},    {"Runtime", "123456789012"},
        {"Drive", "d:\\data"},  {"Empty", ""},
        {"Time", "FPI"},        {"Truth", "0"},
    };
    for (const auto& [key, value] : stored)
        ASSERT_TRUE(s.store.Write("T", key, value));

    EXPECT_TRUE(ReadSwitch(s.store, "T", "Good", "No"));
    // Only the exact text "Yes" switches on; other spellings and "1" do not.
    for (const char* key : {"Lower", "Upper", "One", "Missing"})
        EXPECT_FALSE(ReadSwitch(s.store, "T", key, "No")) << key;
    EXPECT_TRUE(ReadSwitch(s.store, "T", "Missing", "Yes"));
    // The default is true here, so a false result can only come from the stored "0".
    EXPECT_FALSE(ReadTruth(s.store, "T", "Truth", true));
    EXPECT_TRUE(ReadTruth(s.store, "T", "Bad", true));
    EXPECT_TRUE(ReadTruth(s.store, "T", "Missing", true));
    // 40000 is above the 16-bit limit of 32767 and gives the default, while ReadLong accepts the
    // same text.
    EXPECT_EQ(ReadInteger(s.store, "T", "Big", 3), 3);
    EXPECT_EQ(ReadInteger(s.store, "T", "Bad", 3), 3);
    EXPECT_EQ(ReadInteger(s.store, "T", "Missing", 3), 3);
    EXPECT_EQ(ReadLong(s.store, "T", "Big", 3), 40000);
    EXPECT_EQ(ReadLong(s.store, "T", "Empty", 3), 3);
    EXPECT_EQ(ReadColour(s.store, "T", "Colour", kLightBlue), kLightBlue);
    EXPECT_EQ(ReadColour(s.store, "T", "Face", kLightBlue), kButtonFace);
    EXPECT_EQ(ReadTwips(s.store, "T", "Twips", 0), 1440.5f);
    EXPECT_EQ(ReadSingle(s.store, "T", "Bad", 2.5f), 2.5f);
    EXPECT_EQ(ReadCounter(s.store, "T", "Runtime", 0), 123456789012.0);
    EXPECT_EQ(ReadDouble(s.store, "T", "Missing", 1.5), 1.5);
    // Just the drive letter of the stored path is kept, in its own case, and the colon and
    // backslash are added; an empty value falls back to the default letter.
    EXPECT_EQ(ReadDriveRoot(s.store, "T", "Drive", "C"), "d:\\");
    EXPECT_EQ(ReadDriveRoot(s.store, "T", "Empty", "C"), "C:\\");
    EXPECT_EQ(ReadDriveRoot(s.store, "T", "Missing", "C"), "C:\\");
    // Time text comes back as stored, so a word such as "FPI" passes through without being
    // replaced by the default.
    EXPECT_EQ(ReadTime(s.store, "T", "Time", "0"), "FPI");
    EXPECT_EQ(ReadTime(s.store, "T", "Missing", "0"), "0");
    const QDate today(2024, 3, 5);
    EXPECT_EQ(ReadDate(s.store, "T", "Bad", today), today);
    EXPECT_EQ(ReadDate(s.store, "T", "Missing", today), today);
    // Written with DateToText, so that the text fits whatever default locale the test runs under.
    ASSERT_TRUE(s.store.Write("T", "Date", DateToText(QDate(1996, 11, 22))));
    EXPECT_EQ(ReadDate(s.store, "T", "Date", today), QDate(1996, 11, 22));
}

TEST(ValueForms, FormatNumberIsShortestWithAPointAndNoExponent) {
    const std::pair<double, const char*> rows[] = {
        {0, "0"},
        {-0.0, "0"},
        {20, "20"},
        {-5, "-5"},
        {12632256, "12632256"},
        {-2147483633, "-2147483633"},
        {0.1, "0.1"},
        {2.5, "2.5"},
        {1e6, "1000000"},
        {1e21, "1000000000000000000000"},
        {123456789012, "123456789012"},
        {1e-7, "0.0000001"},
        {1.0 / 3, "0.3333333333333333"},
    };
    for (const auto& [value, text] : rows)
        EXPECT_EQ(FormatNumber(value), text) << text;
    // Very small, very large and repeating values written without an exponent must still convert
    // back to exactly the same double.
    for (double v : {0.1, 1.0 / 3, 1e-300, 123456.789, -1e15, 9007199254740993.0, 1.7976931348623157e308}) {
        const QString t = FormatNumber(v);
        EXPECT_FALSE(t.contains(u'e')) << t.toStdString();
        EXPECT_EQ(ToDouble(t), v) << t.toStdString();
    }
    // Digits are chosen for float precision; as a double, 0.1f would need 0.10000000149011612.
    EXPECT_EQ(FormatSingle(0.1f), "0.1");
    EXPECT_EQ(FormatSingle(1440.5f), "1440.5");
    EXPECT_EQ(FormatSingle(1e10f), "10000000000");
}

TEST(ValueForms, DatesRoundTripInTheLocalesShortForm) {
    const QDate dates[] = {QDate(1996, 11, 22), QDate(2000, 2, 29), QDate(1901, 1, 1), QDate(2099, 12, 31),
                           QDate(2024, 3, 5)};
    // Where no sample is given, the exact form is left open and only the way back to the same date
    // is checked.
    const std::pair<const char*, const char*> locales[] = {
        {"en_US", "11/22/1996"},    {"en_GB", "22/11/1996"}, {"de_DE", "22.11.1996"},
        {"ko_KR", "1996. 11. 22."}, {"ar_EG", nullptr},      {"C", nullptr}};
    for (const auto& [name, sample] : locales) {
        SCOPED_TRACE(name);
        LocaleScope locale(name);
        if (sample)
            EXPECT_EQ(DateToText(QDate(1996, 11, 22)), sample);
        for (const QDate& d : dates) {
            const QString text = DateToText(d);
            EXPECT_EQ(ToDate(text), d) << text.toStdString();
            EXPECT_EQ(ToDate(" " + text + " "), d);
        }
        EXPECT_EQ(ToDate("1996-11-22"), QDate(1996, 11, 22));  // ISO in every locale
    }
    // An invalid date gives an empty text.
    EXPECT_EQ(DateToText(QDate()), "");
}

TEST(ValueForms, TwoDigitYearsFallInAWindowAroundTheCurrentYear) {
    struct Row {
        const char* locale;
        const char* text;
        std::optional<QDate> date;
    };
    // With 2025 as the current year the window runs from 1945 to 2044, so 44 becomes 2044 and 45
    // becomes 1945. The refused rows have days or months that do not exist, text after the date,
    // the wrong separator, a three-digit year or the parts in another locale's order.
    const Row rows[] = {
        {"en_US", "11/22/96", QDate(1996, 11, 22)},
        {"en_US", "1/1/44", QDate(2044, 1, 1)},
        {"en_US", "1/1/45", QDate(1945, 1, 1)},
        {"en_US", "2/29/00", QDate(2000, 2, 29)},  // not 1900, which had no 29 February
        {"en_US", "12/31/99", QDate(1999, 12, 31)},
        {"de_DE", "22.11.96", QDate(1996, 11, 22)},
        {"en_GB", "22/11/07", QDate(2007, 11, 22)},
        {"en_US", "", N},
        {"en_US", "0", N},
        {"en_US", "13/45/1996", N},
        {"en_US", "2/30/2001", N},
        {"en_US", "11/22/1996 x", N},
        {"en_US", "11-22-1996", N},
        {"en_US", "11/22/196", N},
        {"en_US", "1996-13-01", N},
        {"en_GB", "11/22/1996", N},  // a US date read in Britain
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.locale) + " " + r.text);
        LocaleScope locale(r.locale);
        // The current year is passed in, so the results do not change as time goes by.
        EXPECT_EQ(ToDate(r.text, 2025), r.date);
    }
    LocaleScope locale("en_US");
    EXPECT_EQ(ToDate("1/1/45", 2065), QDate(2045, 1, 1));  // the window moves with the years
}

namespace {
using safefile_testing::Step;

QByteArray bytesOnDisk(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

// The writes of one command go to disk as one replace when its outermost batch ends; a single
// write outside a batch lands before it returns; a failure anywhere leaves the old file whole,
// the store reading what is on disk, and the reason in lastError().
TEST(SettingsStore, BatchesPutACommandsWritesOnDiskInOneReplace) {
    struct Row {
        const char* what;
        std::function<bool(StoreOnDisk&)> command;
        int replaces;
        bool ok;
        std::optional<std::pair<Step, int>> fault = std::nullopt;
    };
    const Row rows[] = {
        {"a single write lands at once", [](StoreOnDisk& s) {
             const bool ok = s.store.Write("Primary", "PStyle", "2");
             EXPECT_EQ(s.reread("Primary", "PStyle"), std::optional<QString>("2"));
             return ok;
         }, 1, true},
        {"a single removal lands at once", [](StoreOnDisk& s) {
             const bool ok = s.store.RemoveSetting(kAppName, "Alarm", "Date1");
             EXPECT_EQ(s.reread("Alarm", "Date1"), N);
             return ok;
         }, 1, true},
        {"many writes and removals, one replace", [](StoreOnDisk& s) {
             SettingsStore::Batch batch(s.store);
             for (int n = 1; n <= 300; ++n) EXPECT_TRUE(s.store.Write("Alarm", QStringLiteral("Time%1").arg(n), "9:00 AM"));
             EXPECT_TRUE(s.store.Write("Alarm", "NumAlarm", "300"));
             EXPECT_TRUE(s.store.RemoveSetting(kAppName, "Alarm", "Date1"));
             EXPECT_TRUE(s.store.RemoveSection(kAppName, "Primary"));
             // Read through the store at once; on disk only at the end.
             EXPECT_EQ(ReadAlarmCount(s.store), 300);
             EXPECT_EQ(s.store.Read("Alarm", "Date1", "none"), "none");
             EXPECT_EQ(s.reread("Alarm", "NumAlarm"), std::optional<QString>("2"));
             EXPECT_EQ(s.reread("Primary", "PStyle"), std::optional<QString>("1"));
             return batch.commit();
         }, 1, true},
        {"nested: the outermost end writes", [](StoreOnDisk& s) {
             SettingsStore::Batch outer(s.store);
             {
                 SettingsStore::Batch inner(s.store);
                 EXPECT_TRUE(s.store.Write("Primary", "PStyle", "5"));
                 EXPECT_TRUE(inner.commit());
             }
             EXPECT_EQ(s.reread("Primary", "PStyle"), std::optional<QString>("1"));
             EXPECT_TRUE(s.store.Write("Primary", "SStyle", "6"));
             return outer.commit();
         }, 1, true},
        {"ended by its scope", [](StoreOnDisk& s) {
             { SettingsStore::Batch batch(s.store); s.store.Write("Primary", "PStyle", "7"); }
             EXPECT_EQ(s.reread("Primary", "PStyle"), std::optional<QString>("7"));
             return true;
         }, 1, true},
        {"nothing changed, nothing replaced", [](StoreOnDisk& s) {
             SettingsStore::Batch batch(s.store);
             EXPECT_TRUE(s.store.Write("Primary", "PStyle", "1"));
             EXPECT_TRUE(s.store.Write("Alarm", "NumAlarm", "2"));
             EXPECT_FALSE(s.store.RemoveSetting(kAppName, "Alarm", "Date9"));  // no key: the batch goes on
             return batch.commit();
         }, 0, true},
        {"a failure in the middle drops the batch", [](StoreOnDisk& s) {
             SettingsStore::Batch batch(s.store);
             EXPECT_TRUE(s.store.Write("Primary", "PStyle", "3"));
             EXPECT_FALSE(s.store.WriteSetting(kAppName, "Primary", "", "x"));
             EXPECT_FALSE(s.store.Write("Primary", "SStyle", "4"));  // the batch is abandoned
             const bool ok = batch.commit();
             EXPECT_EQ(s.store.Read("Primary", "PStyle", "none"), "1");
             return ok;
         }, 0, false},
        {"a full disk at the end", [](StoreOnDisk& s) {
             SettingsStore::Batch batch(s.store);
             EXPECT_TRUE(s.store.Write("Primary", "PStyle", "3"));
             EXPECT_TRUE(s.store.Write("Alarm", "NumAlarm", "0"));
             const bool ok = batch.commit();
             EXPECT_TRUE(s.store.lastError().endsWith(QString::fromLocal8Bit(std::strerror(ENOSPC))));
             EXPECT_EQ(s.store.Read("Primary", "PStyle", "none"), "1");
             EXPECT_EQ(ReadAlarmCount(s.store), 2);
             return ok;
         }, 0, false, std::pair{Step::Write, ENOSPC}},
        {"a failing rename at the end", [](StoreOnDisk& s) {
             SettingsStore::Batch batch(s.store);
             EXPECT_TRUE(s.store.Write("Primary", "PStyle", "3"));
             const bool ok = batch.commit();
             EXPECT_TRUE(s.store.lastError().endsWith(QString::fromLocal8Bit(std::strerror(EIO))));
             return ok;
         }, 0, false, std::pair{Step::Rename, EIO}},
        {"a failing single write", [](StoreOnDisk& s) {
             const bool ok = s.store.Write("Primary", "PStyle", "3");
             EXPECT_EQ(s.store.Read("Primary", "PStyle", "none"), "1");
             return ok;
         }, 0, false, std::pair{Step::Sync, EIO}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        StoreOnDisk s;
        ASSERT_TRUE(s.store.Write("Primary", "PStyle", "1"));
        {
            SettingsStore::Batch setup(s.store);
            s.store.Write("Alarm", "NumAlarm", "2");
            for (int n = 1; n <= 2; ++n) s.store.Write("Alarm", QStringLiteral("Date%1").arg(n), "11/22/1996");
            ASSERT_TRUE(setup.commit());
        }
        const QByteArray before = bytesOnDisk(s.file.path());
        int replaces = 0;
        safefile_testing::SetFault([&](Step step) {
            if (row.fault && row.fault->first == step) return row.fault->second;
            if (step == Step::Rename) ++replaces;
            return 0;
        });
        const bool ok = row.command(s);
        safefile_testing::SetFault({});
        EXPECT_EQ(ok, row.ok);
        EXPECT_EQ(replaces, row.replaces);
        if (!row.ok) {
            EXPECT_FALSE(s.store.lastError().isEmpty());
            EXPECT_EQ(bytesOnDisk(s.file.path()), before);
        }
        EXPECT_EQ(QDir(s.dir.path()).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{"vantaSTRIP42.ini", "vantaSTRIP42.ini.lock"}));  // no temporary left
    }
}

// A scan's snapshot reads the disk once; another writer's change shows after it ends.
TEST(SettingsStore, ASnapshotLooksAtTheDiskOnce) {
    StoreOnDisk s;
    ASSERT_TRUE(s.store.Write("Alarm", "NumAlarm", "1"));
    SettingsFile other(s.file.path());
    {
        const SettingsStore::Snapshot snapshot(s.store);
        EXPECT_EQ(ReadAlarmCount(s.store), 1);
        ASSERT_TRUE(other.write(kAppName, "Alarm", "NumAlarm", "2"));
        EXPECT_EQ(ReadAlarmCount(s.store), 1);
    }
    EXPECT_EQ(ReadAlarmCount(s.store), 2);
    // A write inside one compares with the disk as it is now.
    {
        const SettingsStore::Snapshot snapshot(s.store);
        EXPECT_EQ(ReadAlarmCount(s.store), 2);
        ASSERT_TRUE(other.write(kAppName, "Alarm", "NumAlarm", "3"));
        ASSERT_TRUE(s.store.Write("Alarm", "NumAlarm", "2"));
        EXPECT_EQ(s.reread("Alarm", "NumAlarm"), std::optional<QString>("2"));
        EXPECT_EQ(ReadAlarmCount(s.store), 2);
    }
}
