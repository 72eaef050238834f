// Two starts for one settings file: the second is refused with one line and brings the first
// forward; the first's start count, place and note survive.
#include "test_end_run.h"

TEST(TwoStarts, TheSecondIsRefusedAndTheFirstComesForwardAndKeepsItsData) {
    RealProgram p;
    p.storeInstallFolder();
    p.store("Version", "Runtime", "5");
    p.store("Position", "Left", "4500");
    p.store("Position", "Top", "60");
    p.store("Warn", "Tray", "Yes");
    p.store("QuickNote", "Show", "Yes");
    ASSERT_GT(p.start(), 0);
    const QString panel = p.waitForPanel();
    ASSERT_FALSE(panel.isEmpty());

    // The note gets a line typed into it.
    const QString note = p.waitForWindow("UTILITY", 3000, "quicknote");
    ASSERT_FALSE(note.isEmpty()) << "the note window is not shown";
    RealProgram::tool({"mousemove", "--window", note, "120", "100", "click", "1"});
    QTest::qWait(300);
    RealProgram::tool({"type", "--delay", "20", "typed in the first"});
    QTest::qWait(300);

    // The panel hidden by its icon: the second start must show it again.
    QString icon;
    for (const QString& id : p.windows())
        if (RealProgram::tool({"-id", id}, "xwininfo").join(' ').contains("Width: 22")) icon = id;
    ASSERT_FALSE(icon.isEmpty()) << "no tray icon";
    RealProgram::tool({"mousemove", "--window", icon, "11", "11", "click", "1"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !RealProgram::viewable(panel); }, 3000)) << "the icon did not hide the panel";

    QProcess second;
    p.start(second);
    ASSERT_TRUE(second.waitForFinished(5000)) << "the second start did not end";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 2);
    const QString line = QString::fromLocal8Bit(second.readAllStandardError()).trimmed();
    EXPECT_EQ(line, "vantaSTRIP42: already running for this user (settings file " + p.settingsPath() +
                        "); the running one was brought forward.");
    EXPECT_TRUE(QTest::qWaitFor([&] { return RealProgram::viewable(panel); }, 3000)) << "the first did not come forward";
    // The second counted nothing.
    EXPECT_EQ(p.stored("Version", "Runtime"), QStringLiteral("6"));

    const EndResult r = p.signal();
    EXPECT_EQ(r.status, 0) << r.stderrText.toStdString();
    EXPECT_EQ(p.stored("Version", "Runtime"), QStringLiteral("6"));
    EXPECT_EQ(p.stored("Position", "Left"), QStringLiteral("4500"));
    EXPECT_EQ(p.stored("Position", "Top"), QStringLiteral("60"));
    EXPECT_TRUE(RealProgram::contents(p.installFolder() + "/quicknote.v42").contains("typed in the first"));

    // With the first gone, a start is the first again.
    ASSERT_GT(p.start(), 0);
    EXPECT_FALSE(p.waitForPanel().isEmpty());
    EXPECT_EQ(p.stored("Version", "Runtime"), QStringLiteral("7"));
    EXPECT_EQ(p.signal().status, 0);
}
