// The panels that drag the alarm window and the alarm editor: the left button moves the window
// with the pointer, any other button leaves it where it is.
#include "AlarmDialogFixture.h"
#include <QApplication>

namespace {
class DragSurfaces : public AlarmDialogFixture {
protected:
    // Presses `button` on the surface, moves the pointer by `by` and releases it there.
    static void drag(QWidget* surface, Qt::MouseButton button, QPoint by) {
        const QPoint from(5, 5);
        QTest::mousePress(surface, button, {}, from);
        const QPointF to = QPointF(from + by);
        QMouseEvent move(QEvent::MouseMove, to, surface->mapToGlobal(to), Qt::NoButton, button,
                         Qt::NoModifier);
        QApplication::sendEvent(surface, &move);
        QTest::mouseRelease(surface, button, {}, to.toPoint());
    }
    // Only the left button moves the window, by as much as the pointer moved.
    static void expectDrags(QWidget* window, QWidget* surface) {
        SCOPED_TRACE(surface->objectName().toStdString());
        const auto at = [window] { return std::pair(window->x(), window->y()); };
        const auto [x, y] = at();
        drag(surface, Qt::RightButton, QPoint(30, 20));
        EXPECT_EQ(at(), std::pair(x, y));
        drag(surface, Qt::LeftButton, QPoint(30, 20));
        EXPECT_EQ(at(), std::pair(x + 30, y + 20));
    }
};
}  // namespace

TEST_F(DragSurfaces, TheAlarmWindowByItsBackground) {
    count("1");
    alarm(1, kTodayText, "8:00 PM", "Call Ann");
    startScanAt(QTime(20, 0, 3));
    scan();
    ASSERT_NE(window(), nullptr);
    expectDrags(window(), window()->findChild<QWidget*>("frmAlarm"));
}

TEST_F(DragSurfaces, TheAlarmEditorByItsTitleStripBackgroundAndReminderLabel) {
    start();
    withList([&](frmSetAlarm& list) {
        EXPECT_TRUE(withEditor(
            list, [&] { click(list.SSCommand1); },
            [&](frmSetTimeDate& e) {
                for (const char* name : {"SSPanel1", "SSPanel2", "SSPanel3"})
                    expectDrags(&e, e.findChild<QWidget*>(name));
            }));
    });
}
