#pragma once
#include <QObject>
#include <QPoint>
#include <QPointer>

class QWidget;

// A panel or label that moves its window while the left button is held, as a caption bar
// does. The move starts once the pointer has gone past the drag distance, so a double-click
// on the same surface still reaches it. Nothing is stored.
class DragSurface : public QObject {
    Q_OBJECT
public:
    static void Attach(QWidget* surface, QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DragSurface(QWidget* surface, QWidget* window);
    QPointer<QWidget> window_;
    QPoint pressGlobal_;
    QPoint windowAtPress_;
    bool armed_ = false;
    bool manual_ = false;
};
