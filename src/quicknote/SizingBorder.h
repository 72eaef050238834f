#pragma once
// The sizing border of a frameless window: the strip of the window's own area that its client
// does not cover resizes the window from that edge or corner, as a window system's frame does.
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

class QWidget;

class SizingBorder : public QObject {
    Q_OBJECT
public:
    // thickness in pixels; the window's minimum size bounds the resize.
    static void Attach(QWidget* window, int thickness);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SizingBorder(QWidget* window, int thickness);
    Qt::Edges edgesAt(const QPoint& pos) const;
    void followPointer(const QPoint& global);

    QPointer<QWidget> window_;
    int thickness_;
    Qt::Edges dragging_;
    QPoint pressGlobal_;
    QRect geometryAtPress_;
};
