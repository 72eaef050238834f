#pragma once
#include <QSize>

class Screen {
public:
    virtual ~Screen() = default;
    // The primary screen's size in pixels.
    virtual QSize size() const = 0;
};
