#include "platform/QtScreen.h"
#include <QGuiApplication>
#include <QScreen>

QSize QtScreen::size() const {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().size() : QSize();
}
