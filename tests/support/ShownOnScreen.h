#pragma once
// What the screen shows where a widget stands (the window's backing store as flushed), not a
// fresh paint of it.
#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

inline QImage ShownOnScreen(QWidget* w) {
    QCoreApplication::processEvents();
    const QPoint at = w->mapToGlobal(QPoint(0, 0));
    return w->screen()
        ->grabWindow(0, at.x(), at.y(), w->width(), w->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}
