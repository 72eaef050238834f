#pragma once
// A grid of text cells with fixed rows at the top and fixed columns at the left (grey, not
// selectable), addressed as the windows address it: Rows, Cols, the current cell Row and Col,
// Text of the current cell, and the selection's first row SelStartRow.
//
// - A left press on a cell makes it the current cell; on a cell outside the fixed rows it also
//   selects that cell's row (SelStartRow = SelEndRow = its row). A press on a fixed row, or below
//   the last row, selects nothing new.
// - Click: a left button released over the grid. DblClick: the second press of a left
//   double-click, after the first press's Click.
// - The arrow keys move the current cell, Up and Down also the selection; they raise no Click.
// - Setting Row or Col from code moves the current cell only; the selection stays.
// - The cells are not edited in place. Column widths are in twips.
#include <QTableWidget>

class Grid : public QTableWidget {
    Q_OBJECT
public:
    explicit Grid(QWidget* parent = nullptr);

    int Rows() const { return rowCount(); }
    // Always one more than the fixed rows at least; the current cell and the selection stay inside.
    void setRows(int rows);
    int Cols() const { return columnCount(); }
    void setCols(int cols);
    int FixedRows() const { return fixedRows_; }
    void setFixedRows(int rows);
    int FixedCols() const { return fixedCols_; }
    void setFixedCols(int cols);

    int Row() const { return row_; }
    void setRow(int row);  // clamped to 0 .. Rows - 1
    int Col() const { return col_; }
    void setCol(int col);
    QString Text() const { return TextMatrix(row_, col_); }
    void setText(const QString& text) { setTextMatrix(row_, col_, text); }
    QString TextMatrix(int row, int col) const;  // empty outside the grid
    void setTextMatrix(int row, int col, const QString& text);

    int SelStartRow() const { return selStartRow_; }
    int SelEndRow() const { return selEndRow_; }
    void setSelStartRow(int row);  // selects that row alone

    double ColWidth(int col) const;
    void setColWidth(int col, double twips);
    // 0 left, 1 right, 2 centre: the fixed cells of a column, and the other cells of it.
    int FixedAlignment(int col) const;
    void setFixedAlignment(int col, int alignment);
    int ColAlignment(int col) const;
    void setColAlignment(int col, int alignment);

    bool GridLines() const { return showGrid(); }
    void setGridLines(bool on) { setShowGrid(on); }
    void setFontName(const QString& name);

signals:
    void Click();
    void DblClick();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QTableWidgetItem* cell(int row, int col);
    void styleCell(int row, int col);
    void styleAll();
    void showSelection();
    void pressAt(const QPoint& pos);
    bool isFixed(int row, int col) const { return row < fixedRows_ || col < fixedCols_; }

    int fixedRows_ = 1;
    int fixedCols_ = 1;
    int row_ = 1;
    int col_ = 1;
    int selStartRow_ = 1;
    int selEndRow_ = 1;
    QHash<int, int> fixedAlignment_;
    QHash<int, int> colAlignment_;
    QHash<int, double> colWidth_;
    bool leftDown_ = false;
};
