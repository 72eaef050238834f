// On a real desktop: an alarm that rings comes up on top without taking the keyboard from the
// window the user is typing in.
#include "alarms/AlarmFixture.h"
#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {
class AlarmFocus : public AlarmFixture {};
}  // namespace

TEST_F(AlarmFocus, ARingingAlarmLeavesTheFocusWhereItWas) {
    QLineEdit typing;  // another program's window, as far as the alarm is concerned
    typing.setWindowTitle(QStringLiteral("typing"));
    typing.setGeometry(100, 100, 300, 40);
    typing.show();
    typing.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&typing, 5000));
    ASSERT_TRUE(typing.hasFocus());

    count("1");
    alarm(1, kTodayText, "8:00 PM", "Call Ann");
    startScanAt(QTime(20, 0, 3));
    fp.clock->advance(2000);  // the panel shows
    QTest::qWait(200);
    fp.clock->advance(3000);  // the first scan: the alarm rings
    ASSERT_NE(window(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window(), 5000));
    QTest::qWait(500);  // time for the window manager to act on the new window

    EXPECT_TRUE(QApplication::activeWindow() == &typing)
        << "active: "
        << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none");
    EXPECT_FALSE(window()->isActiveWindow());
    EXPECT_TRUE(typing.hasFocus());
    // What the user types next goes on into their window, not to the alarm's buttons.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ok"));
    EXPECT_EQ(typing.text(), QStringLiteral("ok"));
    ASSERT_NE(window(), nullptr);
    EXPECT_TRUE(window()->isVisible());
}
