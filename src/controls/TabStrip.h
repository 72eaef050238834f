#pragma once
// A tab strip: a row of tabs over a framed client area. The pages are not its children; the
// window lays its own panels over ClientArea() and switches them on Click.
#include <QRect>
#include <QWidget>

class QTabBar;

class TabStrip : public QWidget {
    Q_OBJECT
public:
    explicit TabStrip(QWidget* parent = nullptr);

    void addTab(const QString& caption);
    int count() const;
    QString tabCaption(int index) const;  // 1-based
    // The selected tab, 1-based. Setting it selects that tab and raises Click, as a user's
    // choice does.
    int SelectedItem() const;
    void setSelectedItem(int index);
    // The area below the tabs, in the strip's own pixels.
    QRect ClientArea() const;
    // The tab's rectangle, in the strip's own pixels (for a click on it).
    QRect tabRect(int index) const;

signals:
    // A tab has been chosen, by the mouse, the keyboard or the code.
    void Click();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    QTabBar* bar_;
};
