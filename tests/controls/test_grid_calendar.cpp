// The grid and the calendar: cells, the current cell and the selection, their events, and the
// calendar's day and fonts.
#include "controls/Calendar.h"
#include "controls/Grid.h"
#include "controls/Twips.h"
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {
class GridTest : public ::testing::Test {
protected:
    GridTest() {
        grid.resize(400, 200);
        grid.setCols(4);
        grid.setRows(5);
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 4; ++c) grid.setTextMatrix(r, c, QStringLiteral("%1,%2").arg(r).arg(c));
        grid.show();
    }
    QPoint centre(int row, int col) { return grid.visualItemRect(grid.item(row, col)).center(); }
    void click(int row, int col, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(grid.viewport(), button, {}, centre(row, col));
    }
    Grid grid;
};
}  // namespace

TEST_F(GridTest, CellsCurrentCellAndSizes) {
    EXPECT_EQ(grid.Rows(), 5);
    EXPECT_EQ(grid.Cols(), 4);
    grid.setRow(2);
    grid.setCol(3);
    EXPECT_EQ(grid.Text(), "2,3");
    grid.setText("new");
    EXPECT_EQ(grid.TextMatrix(2, 3), "new");
    EXPECT_EQ(grid.TextMatrix(9, 0), "");  // outside: empty, no crash
    grid.setTextMatrix(9, 0, "lost");
    grid.setTextMatrix(-1, 0, "lost");
    EXPECT_EQ(grid.Rows(), 5);

    grid.setRow(99);
    EXPECT_EQ(grid.Row(), 4);
    grid.setRows(0);  // never fewer than one row below the fixed row
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.TextMatrix(1, 1), "1,1");
    grid.setRows(3);
    EXPECT_EQ(grid.TextMatrix(2, 1), "");  // a new row is blank

    grid.setColWidth(1, 1000);
    EXPECT_EQ(grid.ColWidth(1), 1000);
    EXPECT_EQ(grid.columnWidth(1), TwipsToPixels(1000));
    grid.setColWidth(0, 400);
    EXPECT_EQ(grid.columnWidth(0), TwipsToPixels(400));

    grid.setGridLines(false);
    EXPECT_FALSE(grid.GridLines());
}

TEST_F(GridTest, FixedCellsAreGreyAlignedAndNotSelectable) {
    grid.setFixedAlignment(0, 2);
    grid.setColAlignment(2, 1);
    struct Case {
        int row, col;
        bool selectable;
        Qt::Alignment horizontal;
    } cases[] = {
        {0, 0, false, Qt::AlignHCenter}, {3, 0, false, Qt::AlignHCenter},
        {0, 1, false, Qt::AlignLeft},    {3, 1, true, Qt::AlignLeft},
        {3, 2, true, Qt::AlignRight},    {5, 0, false, Qt::AlignHCenter},  // a row added later looks the same
    };
    grid.setRows(6);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.col);
        const QTableWidgetItem* it = grid.item(c.row, c.col);
        ASSERT_NE(it, nullptr);
        EXPECT_EQ(bool(it->flags() & Qt::ItemIsSelectable), c.selectable);
        EXPECT_EQ(Qt::Alignment(it->textAlignment()) & Qt::AlignHorizontal_Mask, c.horizontal);
        EXPECT_EQ(it->background().style() != Qt::NoBrush, !c.selectable);
    }
}

TEST_F(GridTest, PressesSelectRowsAndRaiseClick) {
    QSignalSpy clicks(&grid, &Grid::Click);
    QSignalSpy dblClicks(&grid, &Grid::DblClick);
    EXPECT_EQ(grid.SelStartRow(), 1);

    click(3, 2);
    EXPECT_EQ(grid.SelStartRow(), 3);
    EXPECT_EQ(grid.SelEndRow(), 3);
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_TRUE(grid.selectionModel()->isRowSelected(3, {}) || grid.item(3, 1)->isSelected());

    click(2, 0);  // the fixed column selects its row
    EXPECT_EQ(grid.SelStartRow(), 2);
    click(0, 1);  // the fixed row selects nothing new
    EXPECT_EQ(grid.SelStartRow(), 2);
    EXPECT_EQ(grid.Row(), 0);
    EXPECT_EQ(clicks.count(), 3);

    click(4, 1, Qt::RightButton);
    EXPECT_EQ(grid.SelStartRow(), 2);
    EXPECT_EQ(clicks.count(), 3);

    // A double-click: one Click, then DblClick; its second release raises nothing.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centre(4, 1));
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, centre(4, 1));
    EXPECT_EQ(clicks.count(), 4);
    EXPECT_EQ(dblClicks.count(), 1);
    EXPECT_EQ(grid.SelStartRow(), 4);

    // Code moves the current cell, not the selection; fewer rows pull the selection in.
    grid.setRow(1);
    EXPECT_EQ(grid.SelStartRow(), 4);
    grid.setRows(3);
    EXPECT_EQ(grid.SelStartRow(), 2);
    grid.setSelStartRow(0);
    EXPECT_EQ(grid.SelStartRow(), 1);  // not the fixed row
}

TEST_F(GridTest, ArrowKeysMoveTheSelectionWithoutClick) {
    QSignalSpy clicks(&grid, &Grid::Click);
    click(1, 1);
    QTest::keyClick(&grid, Qt::Key_Down);
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.SelStartRow(), 3);
    QTest::keyClick(&grid, Qt::Key_Up);
    QTest::keyClick(&grid, Qt::Key_Up);
    QTest::keyClick(&grid, Qt::Key_Up);
    EXPECT_EQ(grid.SelStartRow(), 1);  // stops below the fixed row
    QTest::keyClick(&grid, Qt::Key_Right);
    EXPECT_EQ(grid.Col(), 2);
    for (int i = 0; i < 5; ++i) QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.SelStartRow(), 4);
    EXPECT_EQ(clicks.count(), 1);
}

TEST(CalendarTest, HoldsOneDayAndItsFonts) {
    Calendar cal;
    cal.setValue(QDate(1996, 11, 22));
    EXPECT_EQ(cal.Value(), QDate(1996, 11, 22));
    EXPECT_EQ(cal.Day(), 22);
    EXPECT_EQ(cal.Month(), 11);
    EXPECT_EQ(cal.Year(), 1996);
    EXPECT_EQ(cal.monthShown(), 11);
    cal.setValue(QDate());  // nothing to show: kept
    EXPECT_EQ(cal.Value(), QDate(1996, 11, 22));
    cal.setValue(QDate(2001, 2, 3));
    EXPECT_EQ(cal.yearShown(), 2001);

    QFont title(QStringLiteral("Courier"));
    QFont days(QStringLiteral("Times"));
    QFont grid(QStringLiteral("Helvetica"));
    cal.setTitleFont(title);
    cal.setDayFont(days);
    cal.setGridFont(grid);
    EXPECT_EQ(cal.TitleFont().family(), "Courier");
    EXPECT_EQ(cal.DayFont().family(), "Times");  // the grid's font leaves the day names alone
    EXPECT_EQ(cal.GridFont().family(), "Helvetica");
}
