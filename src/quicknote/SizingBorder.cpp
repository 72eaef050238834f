/*
 * Resizes a window by filtering its mouse events. A left press is turned into edges by edgesAt; if
 * the window system does not take over the resize, the press point and geometry are kept and each
 * move goes to followPointer until a button is released. While no drag runs, the same edgesAt
 * picks the cursor.
 */
#include "quicknote/SizingBorder.h"
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {
Qt::CursorShape cursorFor(Qt::Edges e) {
    const bool h = e & (Qt::LeftEdge | Qt::RightEdge), v = e & (Qt::TopEdge | Qt::BottomEdge);
    if (h && v) {
        // True when left and top are both set or both absent, which means top-left or
        // bottom-right, the "\" diagonal. Left with bottom gives true against false, hence the "/"
        // cursor.
        const bool falling = (e & Qt::LeftEdge) == bool(e & Qt::TopEdge);
        return falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    }
    if (h) return Qt::SizeHorCursor;
    if (v) return Qt::SizeVerCursor;
    return Qt::ArrowCursor;
}
}  // namespace

SizingBorder::SizingBorder(QWidget* window, int thickness)
    : QObject(window), window_(window), thickness_(thickness) {
    // Without tracking, Qt sends moves only while a button is down, and the cursor could not
    // change on hovering.
    window->setMouseTracking(true);
    window->installEventFilter(this);
}

void SizingBorder::Attach(QWidget* window, int thickness) {
    // The window is the QObject parent and deletes the filter with itself, so nobody keeps the
    // pointer.
    new SizingBorder(window, thickness);
}

Qt::Edges SizingBorder::edgesAt(const QPoint& pos) const {
    // Corners take a little more than the border, as a frame's corners do.
    const int corner = thickness_ * 4;
    const QRect r = window_->rect();
    Qt::Edges e;
    const bool nearLeft = pos.x() < corner, nearRight = pos.x() >= r.width() - corner;
    const bool nearTop = pos.y() < corner, nearBottom = pos.y() >= r.height() - corner;
    const bool onLeft = pos.x() < thickness_, onRight = pos.x() >= r.width() - thickness_;
    const bool onTop = pos.y() < thickness_, onBottom = pos.y() >= r.height() - thickness_;
    // With a thickness of 4 the corner reach is 16: a point at (10, 2) is on the top strip and
    // near the left, so it yields both edges, while (10, 10) is on no strip and yields none.
    if (onLeft || ((onTop || onBottom) && nearLeft)) e |= Qt::LeftEdge;
    if (onRight || ((onTop || onBottom) && nearRight)) e |= Qt::RightEdge;
    if (onTop || ((onLeft || onRight) && nearTop)) e |= Qt::TopEdge;
    if (onBottom || ((onLeft || onRight) && nearBottom)) e |= Qt::BottomEdge;
    return e;
}

void SizingBorder::followPointer(const QPoint& global) {
    // Measured from the press, not from the previous move, so the edge meets the pointer again
    // after being held at the minimum size.
    const QPoint d = global - pressGlobal_;
    const QSize least = window_->minimumSize();
    QRect g = geometryAtPress_;
    // QRect's right() is left + width - 1, hence the ones. With left 100, right 399 and a least
    // width of 200, left stops at 200, leaving exactly 200 pixels and the right edge unmoved.
    if (dragging_ & Qt::LeftEdge) g.setLeft(std::min(g.left() + d.x(), g.right() + 1 - least.width()));
    if (dragging_ & Qt::RightEdge) g.setRight(std::max(g.right() + d.x(), g.left() + least.width() - 1));
    if (dragging_ & Qt::TopEdge) g.setTop(std::min(g.top() + d.y(), g.bottom() + 1 - least.height()));
    if (dragging_ & Qt::BottomEdge) g.setBottom(std::max(g.bottom() + d.y(), g.top() + least.height() - 1));
    window_->move(g.topLeft());
    window_->resize(g.size());
}

bool SizingBorder::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        const Qt::Edges edges = edgesAt(e->position().toPoint());
        if (e->button() != Qt::LeftButton || !edges) break;
        // The window system's own resize where it has one; else follow the pointer here.
        QWindow* handle = window_->windowHandle();
        // When the system accepts, dragging_ stays empty and the moves are not followed here as
        // well.
        if (handle && handle->startSystemResize(edges)) return true;
        dragging_ = edges;
        pressGlobal_ = e->globalPosition().toPoint();
        geometryAtPress_ = QRect(window_->pos(), window_->size());
        return true;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (dragging_) {
            followPointer(e->globalPosition().toPoint());
            return true;
        }
        window_->setCursor(cursorFor(edgesAt(e->position().toPoint())));
        break;
    }
    case QEvent::MouseButtonRelease:
        if (dragging_) {
            dragging_ = {};
            return true;
        }
        break;
    case QEvent::Leave:
        // During a drag the pointer may leave the window, and the resize cursor should stay.
        if (!dragging_) window_->unsetCursor();
        break;
    default: break;
    }
    return false;
}
