/*
 * Turns QTableWidget into a text grid that holds its own current cell, selected rows and fixed
 * rows and columns. Setters clamp these members to the grid's size, styleAll then gives the cells
 * their flags, colours and alignment, and showSelection copies the current cell and the selected
 * rows to the view. Mouse presses and arrow keys change the same members instead of using the
 * view's own handling. Column widths come in as twips and are set in pixels.
 */
#include "controls/Grid.h"
#include "controls/Twips.h"
#include "controls/VbColor.h"
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProxyStyle>
#include <algorithm>

namespace {
constexpr Qt::Alignment kAlignments[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};

// The cells' text stands two pixels in from the grid lines, as the grid control draws it.
class CellStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (metric == PM_FocusFrameHMargin) return 1;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

Qt::Alignment AlignmentOf(int alignment) {
    // Numbers outside 0 to 2 fall back to left, which also keeps the array index in range.
    return (alignment >= 0 && alignment <= 2 ? kAlignments[alignment] : Qt::AlignLeft) | Qt::AlignVCenter;
}
}  // namespace

Grid::Grid(QWidget* parent) : QTableWidget(2, 2, parent) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setMinimumSectionSize(0);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The grid keeps its own selection; the view only shows it.
    setSelectionMode(QAbstractItemView::NoSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setFrameShape(QFrame::Box);
    auto* cellStyle = new CellStyle;
    // setStyle does not take ownership, so the grid becomes the parent and deletes the style with
    // itself.
    cellStyle->setParent(this);
    setStyle(cellStyle);
    styleAll();
    showSelection();
}

void Grid::setRows(int rows) {
    // At least one row stays below the fixed ones: with one fixed row, setRows(0) leaves two rows.
    // The positions are then pulled back to the last row, so none points past the end.
    setRowCount(std::max(rows, fixedRows_ + 1));
    const int last = rowCount() - 1;
    row_ = std::min(row_, last);
    selStartRow_ = std::min(selStartRow_, last);
    selEndRow_ = std::min(selEndRow_, last);
    styleAll();
    showSelection();
}

void Grid::setCols(int cols) {
    setColumnCount(std::max(cols, fixedCols_ + 1));
    col_ = std::min(col_, columnCount() - 1);
    // Columns just added start at the view's default width. A width set earlier, even before its
    // column existed, is applied here.
    for (auto it = colWidth_.cbegin(); it != colWidth_.cend(); ++it)
        if (it.key() < columnCount()) setColumnWidth(it.key(), TwipsToPixels(it.value()));
    styleAll();
    showSelection();
}

void Grid::setFixedRows(int rows) {
    fixedRows_ = std::clamp(rows, 0, rowCount() - 1);
    selStartRow_ = std::max(selStartRow_, fixedRows_);
    // The end follows the start, so the range cannot turn round: with row 1 selected, fixing two
    // rows moves both to row 2.
    selEndRow_ = std::max(selEndRow_, selStartRow_);
    styleAll();
    showSelection();
}

void Grid::setFixedCols(int cols) {
    fixedCols_ = std::clamp(cols, 0, columnCount() - 1);
    styleAll();
    showSelection();
}

void Grid::setRow(int row) {
    // Moves the current cell alone; the selected rows stay as they are. Unlike the selection, the
    // current cell may lie in a fixed row.
    row_ = std::clamp(row, 0, rowCount() - 1);
    showSelection();
}

void Grid::setCol(int col) {
    col_ = std::clamp(col, 0, columnCount() - 1);
    showSelection();
}

QString Grid::TextMatrix(int row, int col) const {
    const QTableWidgetItem* it = item(row, col);
    return it ? it->text() : QString();
}

void Grid::setTextMatrix(int row, int col, const QString& text) {
    if (QTableWidgetItem* it = cell(row, col)) it->setText(text);
}

void Grid::setSelStartRow(int row) {
    // Sets the end as well, so a longer selection shrinks to this one row.
    selStartRow_ = selEndRow_ = std::clamp(row, fixedRows_, rowCount() - 1);
    showSelection();
}

double Grid::ColWidth(int col) const {
    // A width that was set comes back as the twips given, free of the rounding to whole pixels;
    // other columns are measured from the view.
    return colWidth_.contains(col) ? colWidth_.value(col) : PixelsToTwips(columnWidth(col));
}

void Grid::setColWidth(int col, double twips) {
    colWidth_.insert(col, std::max(0.0, twips));
    setColumnWidth(col, TwipsToPixels(colWidth_.value(col)));
}

int Grid::FixedAlignment(int col) const {
    return fixedAlignment_.value(col, 0);
}

void Grid::setFixedAlignment(int col, int alignment) {
    fixedAlignment_.insert(col, alignment);
    styleAll();
}

int Grid::ColAlignment(int col) const {
    return colAlignment_.value(col, 0);
}

void Grid::setColAlignment(int col, int alignment) {
    colAlignment_.insert(col, alignment);
    styleAll();
}

void Grid::setFontName(const QString& name) {
    QFont f = font();
    f.setFamily(name);
    setFont(f);
}

// Gives nullptr outside the grid, which setTextMatrix uses to ignore such positions. A missing
// item is created and styled at once, so it has the right flags from the start.
QTableWidgetItem* Grid::cell(int row, int col) {
    if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount()) return nullptr;
    if (!item(row, col)) {
        setItem(row, col, new QTableWidgetItem);
        styleCell(row, col);
    }
    return item(row, col);
}

void Grid::styleCell(int row, int col) {
    QTableWidgetItem* it = item(row, col);
    const bool fixed = isFixed(row, col);
    // Fixed cells are not selectable, so they stay unhighlighted although showSelection selects
    // whole rows from column 0.
    it->setFlags(fixed ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    it->setBackground(fixed ? QBrush(VbColorToQColor(kButtonFace)) : QBrush());
    it->setTextAlignment(AlignmentOf(fixed ? FixedAlignment(col) : ColAlignment(col)));
}

void Grid::styleAll() {
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c) {
            if (!item(r, c)) setItem(r, c, new QTableWidgetItem);
            styleCell(r, c);
        }
}

void Grid::showSelection() {
    if (!selectionModel()) return;
    const QItemSelection rows(model()->index(selStartRow_, 0), model()->index(selEndRow_, columnCount() - 1));
    // NoSelection mode stops selecting by user input, not direct calls to the selection model, so
    // this still shows. ClearAndSelect drops the rows shown before.
    selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
    // The view's own current cell follows the grid's, so focus never puts it elsewhere.
    selectionModel()->setCurrentIndex(model()->index(row_, col_), QItemSelectionModel::NoUpdate);
}

void Grid::pressAt(const QPoint& pos) {
    const QModelIndex at = indexAt(pos);
    if (!at.isValid()) return;
    row_ = at.row();
    col_ = at.column();
    // A press on a fixed row moves the current cell there but leaves the selected rows alone.
    if (row_ >= fixedRows_) selStartRow_ = selEndRow_ = row_;
    showSelection();
}

void Grid::mousePressEvent(QMouseEvent* e) {
    // The base class is not called here, so the view starts no selection or drag of its own.
    e->accept();
    setFocus(Qt::MouseFocusReason);
    if (e->button() != Qt::LeftButton) return;
    leftDown_ = true;
    pressAt(e->position().toPoint());
}

void Grid::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
    if (e->button() != Qt::LeftButton || !leftDown_) return;
    leftDown_ = false;
    // Click needs a left press first and a release inside the viewport. The release may be over
    // another cell; row and column remain those of the press.
    if (viewport()->rect().contains(e->position().toPoint())) emit Click();
}

void Grid::mouseDoubleClickEvent(QMouseEvent* e) {
    e->accept();
    if (e->button() != Qt::LeftButton) return;
    leftDown_ = false;  // the second release raises no Click
    pressAt(e->position().toPoint());
    emit DblClick();
}

void Grid::mouseMoveEvent(QMouseEvent* e) {
    e->accept();  // no drag selection
}

void Grid::keyPressEvent(QKeyEvent* e) {
    struct Step {
        int key, rows, cols;
    };
    static constexpr Step kSteps[] = {
        {Qt::Key_Up, -1, 0}, {Qt::Key_Down, 1, 0}, {Qt::Key_Left, 0, -1}, {Qt::Key_Right, 0, 1}};
    for (const Step& step : kSteps) {
        if (e->key() != step.key) continue;
        e->accept();
        // The lower bound is applied here and the upper one in setCol: with one fixed column, Left
        // in column 1 asks for 0 and stays at 1.
        setCol(std::max(col_ + step.cols, fixedCols_));
        // Up and Down take the selection along and scroll to the new row; Left and Right leave the
        // selected rows untouched.
        if (step.rows) {
            setRow(std::max(row_ + step.rows, fixedRows_));
            setSelStartRow(row_);
            scrollTo(model()->index(row_, col_));
        }
        return;
    }
    QTableWidget::keyPressEvent(e);
}
