// System facts: the kernel's version as the NT platform, and file searches in Windows form.
#include "platform/LinuxSystemInfo.h"
#include "support/FakePlatform.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(KernelVersionTest, ReleaseGivesMajorMinorAndA16BitBuild) {
    struct Case {
        const char* release;
        quint32 major, minor, build;
    };
    // Text after the third number is ignored, and a missing number counts as 0. Only the build is
    // cut to 16 bits: 70000 becomes 70000 - 65536 = 4464, while a minor of 70000 stays whole. A
    // release without numbers gives zeros.
    const Case cases[] = {
        {"6.1.0-18-amd64", 6, 1, 0},
        {"5.15.153.1-microsoft-standard", 5, 15, 153},
        {"4.19", 4, 19, 0},
        {"3.70000.70000", 3, 70000, 70000 & 0xFFFF},
        {"odd", 0, 0, 0},
    };
    for (const Case& c : cases) {
        const OsVersion v = KernelVersion(c.release);
        EXPECT_EQ(v.platformId, 2u) << c.release;
        EXPECT_EQ(v.major, c.major) << c.release;
        EXPECT_EQ(v.minor, c.minor) << c.release;
        EXPECT_EQ(v.buildNumber, c.build) << c.release;
    }
}

// Fonts as fontconfig would list them.
class ListedFonts : public LinuxSystemInfo {
public:
    using LinuxSystemInfo::LinuxSystemInfo;
    QStringList fonts;
    // Replaces the query to fontconfig, so the font search works on the list a test sets and not
    // on the machine's fonts.
    QStringList fontFiles() const override { return fonts; }
};

class FindFirstFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString data = fake_.dir.path() + "/C/Data";
        ASSERT_TRUE(QDir().mkpath(data + "/Sub.txt"));  // a folder is never found
        for (const char* f : {"Report.TXT", "readme", "b.txt"}) {
            QFile file(data + '/' + f);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }
    FakePlatform fake_;
    // Uses the paths object inside fake_, so it must be declared after it.
    ListedFonts info_{*fake_.platform.paths};
};

TEST_F(FindFirstFileTest, PatternsMatchNamesWithoutRegardToCase) {
    struct Case {
        const char* pattern;
        const char* found;
    };
    // "*.txt" fits both Report.TXT and b.txt, and the first is expected: in plain character order
    // the upper-case R comes before b. The result is the bare name as spelled on disk, and an
    // empty string when nothing fits.
    const Case cases[] = {
        {"C:\\data\\report.txt", "Report.TXT"},
        {"C:\\DATA\\\\Report.TXT", "Report.TXT"},
        {"C:\\Data\\*.txt", "Report.TXT"},
        {"C:\\Data\\?.TXT", "b.txt"},
        {"C:\\Data\\*.*", "Report.TXT"},
        {"C:\\Data\\read*.*", "readme"},  // "*.*" also matches a name without a dot
        {"C:\\Data\\nothing*", ""},
        {"C:\\Data\\Sub.txt", ""},
        {"C:\\Nowhere\\*.*", ""},
        {"Q:\\Data\\*.*", ""},
        {"C:\\Data\\", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(info_.findFirstFile(c.pattern), QString(c.found)) << c.pattern;
}

// The fonts folder is asked of fontconfig; the caller tells "tahoma.ttf" from "Tahoma.TTF".
TEST_F(FindFirstFileTest, TheFontsFolderIsWhateverFontconfigKnows) {
    // The doubled backslash and the lower-case folder name must still be recognised as the fonts
    // folder.
    const QString tahoma = "C:\\WINDOWS\\\\fonts\\tahoma.ttf";
    struct Case {
        QStringList fonts;
        const char* found;
    };
    // A name in exactly the case asked for wins even when another spelling is listed earlier;
    // failing that, any case will do. The whole name must match, so tahomabd.ttf is no answer.
    const Case cases[] = {
        {{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/wine/fonts/tahoma.ttf"},
         "tahoma.ttf"},
        {{"/usr/share/fonts/x/Tahoma.TTF"}, "Tahoma.TTF"},
        {{"/usr/share/fonts/x/Tahoma.TTF", "/usr/share/fonts/y/tahoma.ttf"}, "tahoma.ttf"},
        {{"/usr/share/fonts/x/tahomabd.ttf"}, ""},
        {{}, ""},
    };
    for (const Case& c : cases) {
        info_.fonts = c.fonts;
        EXPECT_EQ(info_.findFirstFile(tahoma), QString(c.found)) << c.fonts.join(',').toStdString();
    }
}

TEST(RealFontsTest, FontconfigIsAsked) {
    FakePlatform fake;
    LinuxSystemInfo info(*fake.platform.paths);
    const QStringList files = info.fontFiles();
    const auto liberation = std::find_if(files.begin(), files.end(), [](const QString& f) {
        return f.endsWith("/LiberationSans-Regular.ttf");
    });
    // The font may not be installed on the machine, so its absence skips the test and does not
    // fail it.
    if (liberation == files.end()) GTEST_SKIP() << "no Liberation Sans installed";
    // Asked for in the wrong case, the font must come back with the spelling of its real file.
    EXPECT_EQ(info.findFirstFile("C:\\WINDOWS\\\\FONTS\\liberationsans-regular.TTF"),
              "LiberationSans-Regular.ttf");
}

}  // namespace
