#pragma once
#include <QRect>
#include <QSize>
#include <vector>

// The screens of the desktop, in pixels on the virtual desktop. The system's places are measured
// from the primary screen, as its Windows original knew them.
class Screen {
public:
    virtual ~Screen() = default;
    virtual QRect geometry() const = 0;  // the primary screen
    virtual std::vector<QRect> all() const { return {geometry()}; }

    QSize size() const { return geometry().size(); }
    QPoint origin() const { return geometry().topLeft(); }
    // Whether a window at this place would show at least partly on some screen.
    bool meetsAny(const QRect& window) const {
        for (const QRect& s : all())
            if (s.intersects(window)) return true;
        return false;
    }
};
