/*
 * Asks QGuiApplication afresh on each call; all() always holds at least one rectangle, a null one
 * when there is no screen.
 */
#include "platform/QtScreen.h"
#include <QGuiApplication>
#include <QScreen>

QRect QtScreen::geometry() const {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry() : QRect();
}

std::vector<QRect> QtScreen::all() const {
    std::vector<QRect> out;
    for (const QScreen* s : QGuiApplication::screens()) out.push_back(s->geometry());
    if (out.empty()) out.push_back(geometry());
    return out;
}
