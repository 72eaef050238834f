/*
 * Draws the panel's small pictures in code, so no image files are needed. PanelPicture matches the
 * name and hands draw a lambda; draw prepares a clear square pixmap and a painter, and the lambda
 * paints on it, mostly through the shared shapes folder, letter and arrow. Nothing is cached, so
 * each call paints a new pixmap.
 */
#include "panel/Pictures.h"
#include <QPainter>
#include <QPainterPath>

namespace {
// The shapes use fixed coordinates chosen for this size; changing it alone would crop or leave
// margins, not scale them.
constexpr int kSize = 32;

// The darker tab goes first, from y 7 to 12, so that the body, which starts at y 10, covers its
// lower edge.
void folder(QPainter& p, const QColor& body) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(body.darker(115));
    p.drawRect(3, 7, 11, 5);
    p.setBrush(body);
    p.drawRect(3, 10, 26, 17);
}

QPixmap draw(const std::function<void(QPainter&)>& paint) {
    QPixmap pm(kSize, kSize);
    // A new QPixmap has undefined contents, so it must be cleared before painting.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p);
    return pm;
}

void letter(QPainter& p, const QString& text, const QColor& colour) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(12);
    f.setBold(true);
    p.setFont(f);
    p.setPen(colour);
    // The rectangle matches the folder's body, not the whole picture, so the letter sits centred
    // below the tab.
    p.drawText(QRect(3, 11, 26, 16), Qt::AlignCenter, text);
}

void arrow(QPainter& p, bool down) {
    QPainterPath path;
    if (down) {
        path.moveTo(6, 9);
        path.lineTo(26, 9);
        path.lineTo(16, 25);
    } else {
        path.moveTo(6, 23);
        path.lineTo(26, 23);
        path.lineTo(16, 7);
    }
    // Without closing the path, the outline would lack its third side.
    path.closeSubpath();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(0, 128, 0));
    p.drawPath(path);
}
}  // namespace

// Names are compared whole, so "Image4" never catches "Image41". A name that matches nothing,
// "Image1" included, gets the clock face at the end.
QPixmap PanelPicture(const QString& name) {
    if (name == QLatin1String("Image41")) return draw([](QPainter& p) { folder(p, QColor(255, 220, 90)); });
    if (name == QLatin1String("Image40"))
        return draw([](QPainter& p) {
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(QColor(200, 200, 200));
            p.drawRect(4, 6, 24, 20);
            p.setBrush(QColor(0, 0, 160));
            p.drawRect(7, 9, 8, 6);
            p.setBrush(QColor(160, 0, 0));
            p.drawRect(17, 9, 8, 6);
            p.setBrush(QColor(0, 128, 0));
            p.drawRect(7, 17, 18, 6);
        });
    if (name == QLatin1String("Image4"))
        return draw([](QPainter& p) { folder(p, QColor(120, 200, 255)); letter(p, QStringLiteral("+"), Qt::black); });
    if (name == QLatin1String("Image2"))
        return draw([](QPainter& p) { folder(p, QColor(150, 230, 150)); letter(p, QStringLiteral("2"), Qt::black); });
    if (name == QLatin1String("Image3"))
        return draw([](QPainter& p) { folder(p, QColor(255, 200, 60)); letter(p, QStringLiteral("N"), Qt::black); });
    if (name == QLatin1String("DownArrow")) return draw([](QPainter& p) { arrow(p, true); });
    if (name == QLatin1String("UpArrow")) return draw([](QPainter& p) { arrow(p, false); });
    // The design picture of the icon.
    return draw([](QPainter& p) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(230, 230, 230));
        p.drawEllipse(5, 5, 22, 22);
        p.drawLine(16, 16, 16, 8);
        p.drawLine(16, 16, 22, 16);
    });
}
