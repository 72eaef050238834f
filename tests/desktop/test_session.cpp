// The desktop tier runs where it says: a real X server with a window manager and a tray host.
#include <QGuiApplication>
#include <QSystemTrayIcon>
#include <QTest>
#include <gtest/gtest.h>

TEST(DesktopSession, RunsOnXcbWithATrayHost) {
    EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    // The tray host may take a moment to claim its selection.
    EXPECT_TRUE(QTest::qWaitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, 5000));
}
