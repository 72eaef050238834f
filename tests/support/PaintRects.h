#pragma once
// The rectangles a widget is asked to paint, as an event filter on it records them.
#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRect>
#include <vector>

class PaintRects : public QObject {
public:
    std::vector<QRect> rects;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) rects.push_back(static_cast<QPaintEvent*>(e)->rect());
        return false;
    }
};
