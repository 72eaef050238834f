// Each command that writes many keys puts them on disk in one replace when it ends.
#include "PanelFixture.h"
#include "alarms/AlarmState.h"
#include "alarms/frmSetAlarm.h"
#include "controls/Grid.h"
#include "exploring/frmAddin.h"
#include "exploring/frmExploring.h"
#include "launch/LaunchMenu.h"
#include "launch/frmConfigure.h"
#include "platform/SafeFile.h"
#include "preferences/frmPreference.h"
#include <QListWidget>
#include <QTest>
#include <cstring>
#include <functional>

namespace {
using safefile_testing::Step;

class CommandWrites : public PanelFixture {
protected:
    static void press(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5)); }

    // Runs the command and counts the replaces of the settings file it made.
    int replacesOf(const std::function<void()>& command) {
        int replaces = 0;
        safefile_testing::SetFault([&](Step step) {
            if (step == Step::Rename) ++replaces;
            return 0;
        });
        command();
        safefile_testing::SetFault({});
        return replaces;
    }
};
}  // namespace

TEST_F(CommandWrites, ApplyingTheAlarmListIsOneReplace) {
    stored("Alarm", "NumAlarm", "20");
    load();
    AlarmState state;
    frmSetAlarm list(*panel, state);
    list.Form_Load();
    list.show();
    for (int n = 1; n <= 20; ++n) {
        list.Grid1->setTextMatrix(n, 1, "12/24/1996");
        list.Grid1->setTextMatrix(n, 2, "7:30 AM");
        list.Grid1->setTextMatrix(n, 3, QStringLiteral("Reminder %1").arg(n));
    }
    EXPECT_EQ(replacesOf([&] { press(list.SSCommand6); }), 1);
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(read("Alarm", "Time20"), "7:30 AM");
    EXPECT_EQ(read("Alarm", "Reminder7"), "Reminder 7");
}

TEST_F(CommandWrites, SavingThePreferencesIsOneReplace) {
    load();
    frmPreference d(*panel);
    d.Form_Load();
    d.show();
    EXPECT_EQ(replacesOf([&] { press(d.Command(7)); }), 1);  // every key new
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(fp.dialogs->boxes.size(), 0u);
    EXPECT_GT(fp.settings().keys(kAppName, "Primary").size(), 5);
    EXPECT_GT(fp.settings().keys(kAppName, "Accessories").size(), 5);
}

TEST_F(CommandWrites, SavingTheLaunchMenuIsOneReplace) {
    load();
    LaunchMenu launch(*panel);
    frmConfigure d(*panel, launch.launchItems());
    d.Form_Load();
    d.show();
    EXPECT_EQ(replacesOf([&] { press(d.SSCommand1); }), 1);  // 45 keys
    EXPECT_EQ(fp.settings().keys(kAppName, "Launch Menu").size(), 45);
}

TEST_F(CommandWrites, ExploringSetupsDoneIsOneReplace) {
    stored("Exploring", "Items", "3");
    for (int k = 1; k <= 3; ++k) {
        stored("Exploring", QStringLiteral("EItem%1").arg(k), QStringLiteral("C:\\F%1").arg(k));
        stored("Exploring", QStringLiteral("EItems%1").arg(k), QStringLiteral("F%1 (C:)").arg(k));
    }
    load();
    frmExploring d(*panel);
    d.Form_Load();
    d.show();
    press(d.SSCheck1);
    for (int k = 0; k < 3; ++k) d.List2->item(k)->setText(QStringLiteral("Folder %1").arg(k + 1));
    EXPECT_EQ(replacesOf([&] { press(d.SSCommand6); }), 1);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(read("Exploring", "EItems3"), "Folder 3");
}

TEST_F(CommandWrites, IntegratingAddinsIsOneReplace) {
    stored("Addin", "Addin", "3");
    for (int k = 1; k <= 3; ++k)
        stored("Addin", QStringLiteral("Addin%1").arg(k), QStringLiteral("Old%1").arg(k));
    load();
    frmAddin d(*panel);
    d.Form_Load();
    d.show();
    ASSERT_EQ(d.List1->count(), 3);
    for (int k = 0; k < 3; ++k) d.List1->item(k)->setText(QStringLiteral("New%1").arg(k + 1));
    EXPECT_EQ(replacesOf([&] { press(d.SSCommand6); }), 1);
    EXPECT_EQ(read("Addin", "Addin3"), "New3");
}

TEST_F(CommandWrites, StartUpsFourKeysAreOneReplace) {
    EXPECT_EQ(replacesOf([&] { load(); }), 1);
    for (const char* key : {"Runtime", "InstallPath", "Version", "Build"})
        EXPECT_TRUE(read("Version", key).has_value()) << key;
}

// A command whose end cannot write reports as before and leaves the old file.
TEST_F(CommandWrites, AFailedEndIsReportedByTheCommand) {
    stored("Alarm", "NumAlarm", "2");
    load();
    AlarmState state;
    frmSetAlarm list(*panel, state);
    list.Form_Load();
    list.show();
    list.Grid1->setTextMatrix(1, 2, "7:30 AM");
    safefile_testing::SetFault([](Step step) { return step == Step::Write ? ENOSPC : 0; });
    press(list.SSCommand6);
    safefile_testing::SetFault({});
    EXPECT_TRUE(list.isVisible());
    ASSERT_EQ(fp.dialogs->boxes.size(), 1u);
    EXPECT_TRUE(fp.dialogs->boxes[0].text.startsWith("The alarms could not be saved.\r\r"));
    EXPECT_TRUE(fp.dialogs->boxes[0].text.endsWith(QString::fromLocal8Bit(std::strerror(ENOSPC))));
    EXPECT_EQ(read("Alarm", "Time1"), std::nullopt);
}

// On a full disk the exit's box gives the reason, though the note's unchanged keys are written
// after the position.
TEST_F(CommandWrites, ThePositionBoxAtExitGivesTheReason) {
    stored("QuickNote", "Height", "3000");
    load();
    panel->hooks().SaveQuickNote = [this] { panel->store().Write("QuickNote", "Height", "3000"); };
    geometry().Move(4500, 600);
    safefile_testing::SetFault([](Step step) { return step == Step::Write ? ENOSPC : 0; });
    menu().entry("mnuExit")->trigger();
    safefile_testing::SetFault({});
    ASSERT_EQ(fp.dialogs->boxes.size(), 1u);
    EXPECT_EQ(fp.dialogs->boxes[0].text, "The panel's position could not be saved.\r\rCould not write " +
                                             fp.settings().path() + ": " +
                                             QString::fromLocal8Bit(std::strerror(ENOSPC)));
}
