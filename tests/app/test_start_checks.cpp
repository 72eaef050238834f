// What the program checks before its window system is there, and what its end leaves behind.
#include "app/DisplayCheck.h"
#include "app/EndDeadline.h"
#include "app/EndNotice.h"
#include "platform/Drives.h"
#include "platform/Paths.h"
#include "platform/QtUserDialogs.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>

namespace {
// Sets (or unsets, for nullptr) an environment variable for the object's life.
class EnvScope {
public:
    EnvScope(const char* name, const char* value) : name_(name), had_(qEnvironmentVariableIsSet(name)) {
        old_ = qgetenv(name);
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    ~EnvScope() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

// A display number that nothing serves here.
QString unusedDisplay() {
    for (int n = 4242;; ++n)
        if (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) &&
            !QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
            return QStringLiteral(":%1").arg(n);
}
}  // namespace

TEST(DisplayCheck_, OnlyTheXcbPlatformIsChecked) {
    struct Case {
        const char* platform;
        const char* wayland;
        bool xcb;
    } cases[] = {
        {nullptr, nullptr, true},        {"xcb", nullptr, true},          {"xcb:nograb", "wayland-0", true},
        {nullptr, "wayland-0", false},   {"offscreen", nullptr, false},   {"wayland", nullptr, false},
        {"xcb;wayland", nullptr, false},
    };
    char name[] = "vantaSTRIP42";
    char* argv[] = {name, nullptr};
    for (const Case& c : cases) {
        EnvScope p("QT_QPA_PLATFORM", c.platform);
        EnvScope w("WAYLAND_DISPLAY", c.wayland);
        EXPECT_EQ(WillUseXcb(1, argv), c.xcb) << (c.platform ? c.platform : "-") << " " << (c.wayland ? c.wayland : "-");
    }
    // Qt's own arguments win over the environment.
    EnvScope p("QT_QPA_PLATFORM", "offscreen");
    EnvScope d("DISPLAY", ":0");
    char opt[] = "-platform", value[] = "xcb", dopt[] = "--display=:7";
    char* withArgs[] = {name, opt, value, dopt, nullptr};
    EXPECT_TRUE(WillUseXcb(4, withArgs));
    EXPECT_EQ(ChosenDisplay(4, withArgs), QStringLiteral(":7"));
}

TEST(DisplayCheck_, ADisplayThatDoesNotOpenIsOneLineNamingIt) {
    const QString display = unusedDisplay();
    const auto line = CannotOpenDisplay(display);
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(*line, "vantaSTRIP42: cannot open the X display \"" + display + "\": set DISPLAY");
    EnvScope d("DISPLAY", nullptr);
    const auto unset = CannotOpenDisplay(QString());
    ASSERT_TRUE(unset.has_value());
    EXPECT_EQ(*unset, QStringLiteral("vantaSTRIP42: cannot open the X display (DISPLAY is not set): set DISPLAY"));
}

TEST(EndNotice_, KeptTextsComeBackOnceInTheirOrder) {
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/state/vantaSTRIP42/unsaved-at-end.txt");
    EXPECT_FALSE(EndNotice::Take(path).has_value());
    ASSERT_TRUE(EndNotice::Write(path, {QStringLiteral("First.\r\rWhy."), QStringLiteral("Second.")}));
    EXPECT_EQ(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
    EXPECT_EQ(EndNotice::Take(path), QStringLiteral("First.\r\rWhy.\r\rSecond."));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(EndNotice::Take(path).has_value());
    // Where nothing can be kept, the caller hears why.
    QFile blocker(dir.path() + QStringLiteral("/blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QString why;
    EXPECT_FALSE(EndNotice::Write(dir.path() + QStringLiteral("/blocked/vantaSTRIP42/x.txt"), {"a"}, &why));
    EXPECT_FALSE(why.isEmpty());
}

TEST(EndNotice_, StderrGetsOneLinePerText) {
    EXPECT_EQ(EndNotice::StderrLine(QStringLiteral("The panel's position could not be saved.\r\rDisk full")),
              QStringLiteral("vantaSTRIP42: The panel's position could not be saved. Disk full"));
}

// From the end on, no box waits: each answers as its escape button would, unseen.
TEST(UnattendedBoxes, AnswerAtOnceAsTheirEscapeButton) {
    class NoDrives : public Drives {
    public:
        QStringList letters() const override { return {}; }
        QString nativeRoot(QChar) const override { return {}; }
        bool space(const QString&, DiskSpace&) const override { return false; }
    } drives;
    Paths paths(drives);
    QtUserDialogs dialogs(paths);
    QStringList seen;
    dialogs.answerUnattended([&](const QString& text, const QString& title) { seen << title + ": " + text; });
    EXPECT_EQ(dialogs.messageBox(QStringLiteral("Remove?"), vbYesNo + vbQuestion, QStringLiteral("t")), vbNo);
    EXPECT_EQ(dialogs.messageBox(QStringLiteral("Go on?"), vbOKCancel + vbInformation, QStringLiteral("t")), vbCancel);
    EXPECT_EQ(dialogs.messageBox(QStringLiteral("Failed."), vbExclamation, QStringLiteral("t")), vbOK);
    EXPECT_EQ(seen, (QStringList{"t: Remove?", "t: Go on?", "t: Failed."}));
}

// The last line of defence: a main thread stuck at the end is cut off at the deadline.
TEST(EndDeadlineDeathTest, AStuckEndIsCutOffAtTheDeadlineAndSaysSo) {
    GTEST_FLAG_SET(death_test_style, "fast");
    QTemporaryDir dir;
    const std::string notice = QFile::encodeName(dir.path() + QStringLiteral("/notice.txt")).toStdString();
    EXPECT_EXIT(
        {
            EndDeadline::Start(std::chrono::milliseconds(200), notice);
            EndDeadline::Arm();
            std::this_thread::sleep_for(std::chrono::seconds(20));  // stuck
            std::exit(0);
        },
        ::testing::ExitedWithCode(1), "cut short at its deadline");
    EXPECT_TRUE(EndNotice::Take(QString::fromStdString(notice)).value_or(QString()).contains("cut short after 2 seconds"));
}
