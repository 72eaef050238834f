#include "controls/Twips.h"
#include <QEvent>
#include <QHash>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>

int TwipsToPixels(double twips) {
    const double pixels = std::nearbyint(twips / kTwipsPerPixel);
    if (std::isnan(pixels)) return 0;
    return static_cast<int>(std::clamp(pixels, double(-kMaxPixels), double(kMaxPixels)));
}

double ClampTwips(double twips) { return std::isnan(twips) ? 0.0 : std::clamp(twips, -kMaxTwips, kMaxTwips); }

double PixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

namespace {
// Each widget's model, found without a walk through its children (the panel asks every tick).
// Never destroyed: a model may outlive the statics at exit.
QHash<const QWidget*, TwipsGeometry*>& models() {
    static auto* kept = new QHash<const QWidget*, TwipsGeometry*>;
    return *kept;
}
}  // namespace

TwipsGeometry::TwipsGeometry(QWidget* widget) : QObject(widget), widget_(widget) {
    setObjectName(QStringLiteral("__twips"));
    models().insert(widget, this);
    const QRect g = widget->isWindow() ? QRect(widget->pos(), widget->size()) : widget->geometry();
    left_ = PixelsToTwips(g.x());
    top_ = PixelsToTwips(g.y());
    width_ = PixelsToTwips(g.width());
    height_ = PixelsToTwips(g.height());
    widget->installEventFilter(this);
}

TwipsGeometry::~TwipsGeometry() { models().remove(widget_); }

TwipsGeometry& TwipsGeometry::of(QWidget* widget) {
    if (TwipsGeometry* existing = models().value(widget)) return *existing;
    return *new TwipsGeometry(widget);
}

void TwipsGeometry::setLeft(double v) { Move(v, top_, width_, height_); }
void TwipsGeometry::setTop(double v) { Move(left_, v, width_, height_); }
void TwipsGeometry::setWidth(double v) { Move(left_, top_, v, height_); }
void TwipsGeometry::setHeight(double v) { Move(left_, top_, width_, v); }
void TwipsGeometry::Move(double left, double top) { Move(left, top, width_, height_); }

void TwipsGeometry::Move(double left, double top, double width, double height) {
    left = ClampTwips(left);
    top = ClampTwips(top);
    placed_ = placed_ || left != left_ || top != top_;
    left_ = left;
    top_ = top;
    width_ = std::max(0.0, ClampTwips(width));
    height_ = std::max(0.0, ClampTwips(height));
    apply();
}

QRect TwipsGeometry::pixelRect() const {
    return QRect(TwipsToPixels(left_), TwipsToPixels(top_), TwipsToPixels(width_), TwipsToPixels(height_));
}

void TwipsGeometry::apply() {
    // Events raised by the calls below must not reach the model, or the rounded pixels would
    // overwrite the exact twips.
    applying_ = true;
    const QRect r = pixelRect();
    if (widget_->isWindow()) {
        widget_->move(r.topLeft());
        widget_->resize(r.size());
    } else {
        widget_->setGeometry(r);
    }
    applying_ = false;
}

// A window manager takes a new window into a frame of its own and then moves the frame to the
// place asked for; a position that Qt reads in between is the frame's first corner (0, 0 under
// openbox) and stays Qt's idea of the place. So from a show until the window is first on the
// screen, such moves are not taken over, and the place is asked for again if Qt has lost it.
void TwipsGeometry::settleAfterShow() {
    QWindow* window = widget_->windowHandle();
    if (!placed_ || !window) return;
    settling_ = true;
    if (window != settlingWindow_) {
        if (settlingWindow_) settlingWindow_->removeEventFilter(this);
        settlingWindow_ = window;
        window->installEventFilter(this);
    }
}

bool TwipsGeometry::eventFilter(QObject* watched, QEvent* event) {
    if (watched == widget_ && widget_->isWindow()) {
        if (event->type() == QEvent::Show) settleAfterShow();
        if (event->type() == QEvent::Hide) settling_ = false;
    }
    if (watched == settlingWindow_ && settling_ && event->type() == QEvent::Expose && settlingWindow_->isExposed()) {
        settling_ = false;
        if (widget_->pos() != pixelRect().topLeft()) apply();
        return QObject::eventFilter(watched, event);
    }
    if (watched == widget_ && !applying_) {
        const QRect r = pixelRect();
        if (event->type() == QEvent::Move && settling_ && event->spontaneous()) {
            // the window manager's frame on its way to the place: see settleAfterShow
        } else if (event->type() == QEvent::Move) {
            const QPoint p = widget_->isWindow() ? widget_->pos() : widget_->geometry().topLeft();
            if (p.x() != r.x()) left_ = PixelsToTwips(p.x());
            if (p.y() != r.y()) top_ = PixelsToTwips(p.y());
        } else if (event->type() == QEvent::Resize) {
            const QSize s = widget_->size();
            if (s.width() != r.width()) width_ = PixelsToTwips(s.width());
            if (s.height() != r.height()) height_ = PixelsToTwips(s.height());
        }
    }
    return QObject::eventFilter(watched, event);
}
