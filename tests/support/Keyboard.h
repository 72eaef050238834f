#pragma once
// A key as the keyboard gives it: to the control that has the focus in the window (the one that
// would have it were the window active), or to the window itself when none has.
#include <QTest>
#include <QWidget>

inline void KeyWhereTheFocusIs(QWidget* window, Qt::Key key) {
    QWidget* focus = window->focusWidget();
    QTest::keyClick(focus ? focus : window, key);
}
