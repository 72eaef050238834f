#pragma once
// The alarm list and the alarm editor, opened as the user opens them: "Ala&rms..." on the panel
// at 8:00:03 PM of the test day, each dialog driven inside its own modal loop.
#include "AlarmFixture.h"
#include "alarms/AlarmState.h"
#include "alarms/frmSetAlarm.h"
#include "alarms/frmSetTimeDate.h"
#include "controls/Calendar.h"
#include "controls/Grid.h"
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <functional>

class AlarmDialogFixture : public AlarmFixture {
protected:
    static inline const QTime kNow = QTime(20, 0, 3);

    // The panel and the alarms, without a scan: the tests open the dialogs themselves.
    void start() {
        alarms.reset();
        fp.clock->set(QDateTime(kToday, kNow));
        load();
        alarms = std::make_unique<Alarms>(*panel);
    }

    // Chooses "Ala&rms...", runs body inside the list's loop, then closes the list with "cancel"
    // unless the body has closed it.
    void withList(const std::function<void(frmSetAlarm&)>& body) {
        bool ran = false;
        QTimer::singleShot(0, panel.get(), [&] {
            frmSetAlarm* list = alarms->setAlarmDialog();
            if (!list) return;
            ran = true;
            body(*list);
            if (alarms->setAlarmDialog() == list && list->isVisible()) click(list->SSCommand8);
        });
        menu().entry("mnuSet")->trigger();
        QCoreApplication::processEvents();
        EXPECT_TRUE(ran) << "the alarm list did not open modally";
        EXPECT_EQ(alarms->setAlarmDialog(), nullptr);
    }

    // Runs opener (a click that opens the editor), body inside the editor's loop, then "cancel"
    // unless the body has closed it. False when no editor opened.
    static bool withEditor(frmSetAlarm& list, const std::function<void()>& opener,
                           const std::function<void(frmSetTimeDate&)>& body) {
        bool ran = false;
        QTimer::singleShot(0, &list, [&] {
            frmSetTimeDate* editor = list.Editor();
            if (!editor) return;
            ran = true;
            body(*editor);
            if (list.Editor() == editor && editor->isVisible()) click(editor->SSCommand8);
        });
        opener();
        QCoreApplication::processEvents();
        EXPECT_EQ(list.Editor(), nullptr);
        return ran;
    }

    static void click(QWidget* w, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(w, button, {}, QPoint(5, 5));
    }
    static QPoint cellCentre(Grid* g, int row, int col) {
        return g->visualItemRect(g->item(row, col)).center();
    }
    static void clickCell(Grid* g, int row, int col = 1) {
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cellCentre(g, row, col));
    }
    static void dblClickCell(Grid* g, int row, int col = 1) {
        clickCell(g, row, col);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cellCentre(g, row, col));
    }
    // The four texts of a grid row.
    static QStringList rowTexts(Grid* g, int row) {
        QStringList out;
        for (int col = 0; col < 4; ++col) out << g->TextMatrix(row, col);
        return out;
    }

    // The editor opened on row n of the stored alarms, through the selection and "Edit Alarm".
    void withEditedRow(int n, const std::function<void(frmSetTimeDate&)>& body) {
        withList([&](frmSetAlarm& list) {
            clickCell(list.Grid1, n);
            EXPECT_TRUE(withEditor(
                list, [&] { click(list.SSCommand3); }, body));
        });
    }
};
