/*
 * Moves a window by filtering the mouse events of a surface. A left press records both positions,
 * the first move past the drag distance chooses who carries out the move, and a release ends it.
 */
#include "common/DragSurface.h"
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

DragSurface::DragSurface(QWidget* surface, QWidget* window) : QObject(surface), window_(window) {
    surface->installEventFilter(this);
}

// The surface is the filter's parent and deletes it, so no pointer is kept.
void DragSurface::Attach(QWidget* surface, QWidget* window) { new DragSurface(surface, window); }

bool DragSurface::eventFilter(QObject* watched, QEvent* event) {
    if (!window_) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton) {
            armed_ = true;
            manual_ = false;
            pressGlobal_ = e->globalPosition().toPoint();
            windowAtPress_ = window_->pos();
        }
        break;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (!(e->buttons() & Qt::LeftButton)) break;
        const QPoint global = e->globalPosition().toPoint();
        if (armed_ && (global - pressGlobal_).manhattanLength() >= QApplication::startDragDistance()) {
            armed_ = false;
            // The window system's own move loop where it has one; else follow the pointer here.
            QWindow* handle = window_->windowHandle();
            manual_ = !(handle && handle->startSystemMove());
        }
        // Measured from the press, so skipped moves leave no error: window at 100, press at 300,
        // pointer at 320 gives 120.
        if (manual_) window_->move(windowAtPress_ + (global - pressGlobal_));
        break;
    }
    case QEvent::MouseButtonRelease:
        armed_ = false;
        manual_ = false;
        break;
    default:
        break;
    }
    return false;
}
