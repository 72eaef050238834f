/*
 * Paints small icons in code with QPainter and returns them as pixmaps, so no image files are
 * loaded. Both public functions go through Draw, which prepares a transparent square and hands its
 * painter to a drawing routine. The accessory routines sit in a table looked up by key and share a
 * few basic shapes, with details painted on top. A shape leaves its brush set in the painter, and
 * later outlined shapes are filled with it. Nothing is cached: a call that finds a picture paints
 * it anew.
 */
#include "preferences/PreferencePictures.h"
#include <QPainter>
#include <QPainterPath>
#include <functional>
#include <map>

namespace {
const QColor kInk(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kGrey(192, 192, 192);
const QColor kDark(128, 128, 128);
const QColor kNavy(0, 0, 128);
const QColor kRed(192, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kYellow(255, 255, 0);
const QColor kTeal(0, 128, 128);

// The square is cleared first because a new QPixmap holds undefined pixels, and the parts a
// picture leaves bare must let the background through. Coordinates are plain pixels and are not
// scaled to size: a routine written for 16 would fill only the top left quarter at 32.
QPixmap Draw(int size, const std::function<void(QPainter&)>& paint) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(kInk);
    paint(p);
    return pm;
}

// The small shapes the pictures are made of, on a 16-pixel grid.
void Page(QPainter& p, int lines) {
    p.setBrush(kWhite);
    // With a one-pixel pen drawRect covers one pixel more than its width and height: this page
    // spans x 3 to 13 and y 1 to 14. The text lines fall at y 4, 6, 8, 10 and 12, so five is the
    // most that fits; a sixth would land on the bottom border.
    p.drawRect(3, 1, 10, 13);
    for (int i = 0; i < lines; ++i) p.drawLine(5, 4 + 2 * i, 11, 4 + 2 * i);
}
void Screen(QPainter& p, const QColor& glass) {
    p.setBrush(kGrey);
    p.drawRect(1, 1, 13, 10);
    // fillRect draws no outline and covers exactly x 3 to 12 and y 3 to 9, which leaves a
    // one-pixel grey rim inside the frame.
    p.fillRect(3, 3, 10, 7, glass);
    p.drawRect(5, 12, 5, 2);
}
void Disk(QPainter& p, const QColor& body) {
    p.setBrush(body);
    p.drawRect(1, 5, 13, 7);
    p.fillRect(10, 9, 2, 1, kGreen);
}
// x and y are the top left corner. The outlined card takes 9 x 12 pixels, so one placed at 6, 4
// ends at 14, 15, just inside the 16-pixel square.
void Card(QPainter& p, const QColor& mark, int x, int y) {
    p.setBrush(kWhite);
    p.drawRect(x, y, 8, 11);
    p.fillRect(x + 2, y + 3, 5, 5, mark);
}
void Envelope(QPainter& p) {
    p.setBrush(kWhite);
    p.drawRect(1, 4, 13, 9);
    p.drawLine(1, 4, 7, 9);
    p.drawLine(14, 4, 8, 9);
}
void Phone(QPainter& p) {
    p.setBrush(kDark);
    p.drawRect(2, 8, 11, 6);
    p.setBrush(kInk);
    p.drawRoundedRect(1, 4, 13, 3, 1, 1);
}

using Painter = void (*)(QPainter&);
// Built on the first call and kept. The keys are those of kAccessoryBoxes and match
// case-sensitively. The lambdas capture nothing, which is what lets them convert to the plain
// function pointer Painter.
const std::map<QString, Painter>& Accessories() {
    static const std::map<QString, Painter> pictures = {
        {QStringLiteral("Backup"),
         [](QPainter& p) {
             Disk(p, kDark);
             p.drawLine(7, 1, 7, 4);
             p.drawLine(5, 2, 7, 4);
             p.drawLine(9, 2, 7, 4);
         }},
        {QStringLiteral("Calculator"),
         [](QPainter& p) {
             p.setBrush(kGrey);
             p.drawRect(3, 1, 10, 14);
             p.fillRect(5, 3, 7, 3, kTeal);
             for (int y = 8; y <= 12; y += 2)
                 for (int x = 5; x <= 11; x += 3) p.fillRect(x, y, 2, 1, kInk);
         }},
        {QStringLiteral("Defrag"),
         [](QPainter& p) {
             Disk(p, kGrey);
             // Bars at x 3, 5, 7 and 9: x % 4 gives 3, 1, 3, 1, so they alternate red and navy.
             // The last one stops just short of the green light at x 10.
             for (int x = 3; x <= 9; x += 2) p.fillRect(x, 7, 1, 3, x % 4 == 1 ? kNavy : kRed);
         }},
        {QStringLiteral("DCC"),
         [](QPainter& p) {
             p.setBrush(kGrey);
             p.drawRect(0, 3, 6, 5);
             p.drawRect(9, 3, 6, 5);
             p.drawLine(3, 8, 3, 12);
             p.drawLine(3, 12, 12, 12);
             p.drawLine(12, 12, 12, 8);
         }},
        {QStringLiteral("DriveSpace"),
         [](QPainter& p) {
             Disk(p, kGrey);
             p.fillRect(3, 7, 6, 3, kNavy);
             p.drawLine(7, 1, 7, 4);
             p.drawLine(7, 13, 7, 15);
         }},
        {QStringLiteral("FaxCover"),
         [](QPainter& p) {
             Page(p, 2);
             p.fillRect(5, 9, 6, 3, kRed);
         }},
        {QStringLiteral("FaxViewer"),
         [](QPainter& p) {
             Page(p, 5);
             p.setBrush(kYellow);
             p.drawEllipse(8, 9, 6, 5);
         }},
        {QStringLiteral("FreeCell"),
         [](QPainter& p) {
             Card(p, kNavy, 1, 1);
             Card(p, kRed, 6, 4);
         }},
        {QStringLiteral("Hearts"),
         [](QPainter& p) {
             // The white mark vanishes on the white card, which leaves a blank face for the heart.
             Card(p, kWhite, 4, 2);
             // Without an outline the two circles and the triangle merge into one red shape.
             p.setPen(Qt::NoPen);
             p.setBrush(kRed);
             p.drawEllipse(5, 5, 4, 4);
             p.drawEllipse(8, 5, 4, 4);
             p.drawPolygon(QPolygon({QPoint(5, 7), QPoint(12, 7), QPoint(8, 12)}));
         }},
        {QStringLiteral("Hyper"),
         [](QPainter& p) {
             Screen(p, kNavy);
             p.fillRect(4, 4, 3, 1, kYellow);
             p.fillRect(8, 12, 7, 3, kInk);
         }},
        {QStringLiteral("Imaging"),
         [](QPainter& p) {
             p.setBrush(kWhite);
             p.drawRect(1, 2, 13, 11);
             p.setPen(Qt::NoPen);
             p.setBrush(kGreen);
             p.drawPolygon(
                 QPolygon({QPoint(2, 12), QPoint(6, 6), QPoint(9, 10), QPoint(11, 8), QPoint(14, 12)}));
             p.setBrush(kYellow);
             p.drawEllipse(9, 3, 3, 3);
         }},
        {QStringLiteral("Mail"), [](QPainter& p) { Envelope(p); }},
        {QStringLiteral("News"),
         [](QPainter& p) {
             Page(p, 5);
             p.fillRect(5, 2, 6, 2, kNavy);
         }},
        {QStringLiteral("Messaging"),
         [](QPainter& p) {
             Envelope(p);
             p.fillRect(10, 0, 5, 4, kYellow);
             p.drawRect(10, 0, 5, 4);
         }},
        {QStringLiteral("Minesweeper"),
         [](QPainter& p) {
             p.drawLine(8, 1, 8, 15);
             p.drawLine(1, 8, 15, 8);
             p.drawLine(3, 3, 13, 13);
             p.drawLine(13, 3, 3, 13);
             p.setBrush(kInk);
             p.drawEllipse(4, 4, 8, 8);
             p.fillRect(6, 6, 2, 2, kWhite);
         }},
        {QStringLiteral("NetWatcher"),
         [](QPainter& p) {
             Screen(p, kTeal);
             p.setBrush(kWhite);
             p.drawEllipse(5, 4, 6, 4);
             p.fillRect(7, 5, 2, 2, kInk);
         }},
        {QStringLiteral("Notepad"),
         [](QPainter& p) {
             Page(p, 5);
             p.fillRect(3, 1, 11, 2, kTeal);
         }},
        {QStringLiteral("Paint"),
         [](QPainter& p) {
             p.setBrush(kYellow);
             p.drawEllipse(1, 3, 13, 11);
             p.fillRect(4, 6, 2, 2, kRed);
             p.fillRect(8, 5, 2, 2, kNavy);
             p.fillRect(5, 10, 2, 2, kGreen);
         }},
        {QStringLiteral("Dialer"),
         [](QPainter& p) {
             Phone(p);
             for (int x = 4; x <= 10; x += 3) p.fillRect(x, 10, 2, 2, kWhite);
         }},
        {QStringLiteral("Registry"),
         [](QPainter& p) {
             p.setBrush(kTeal);
             p.drawRect(1, 8, 6, 6);
             p.setBrush(kNavy);
             p.drawRect(8, 8, 6, 6);
             p.setBrush(kRed);
             p.drawRect(4, 1, 6, 6);
         }},
        {QStringLiteral("ResourceMon"),
         [](QPainter& p) {
             p.setBrush(kWhite);
             // Angles are in sixteenths of a degree, counter-clockwise from three o'clock, so 180
             // * 16 gives the upper half. The bounding box puts the centre at 8, 10, where the
             // needle starts.
             p.drawChord(1, 3, 14, 14, 0, 180 * 16);
             p.setPen(QPen(kRed, 2));
             p.drawLine(8, 10, 12, 5);
         }},
        {QStringLiteral("ScanDisk"),
         [](QPainter& p) {
             Disk(p, kGrey);
             // Disk leaves its grey brush set; without this line the lens would be filled and hide
             // part of the drive behind it.
             p.setBrush(Qt::NoBrush);
             p.setPen(QPen(kNavy, 2));
             p.drawEllipse(3, 1, 7, 7);
             p.drawLine(9, 7, 13, 11);
         }},
        {QStringLiteral("Solitaire"),
         [](QPainter& p) {
             Card(p, kRed, 1, 4);
             Card(p, kInk, 6, 1);
         }},
        {QStringLiteral("SoundRec"),
         [](QPainter& p) {
             p.setBrush(kDark);
             p.drawRoundedRect(5, 1, 6, 9, 3, 3);
             p.setBrush(Qt::NoBrush);
             // Starts at nine o'clock and runs through the bottom, so only the lower half of the
             // ellipse appears. Its lowest point is at y 13, where the stem begins.
             p.drawArc(3, 4, 10, 9, 180 * 16, 180 * 16);
             p.drawLine(8, 13, 8, 15);
             p.drawLine(5, 15, 11, 15);
         }},
        {QStringLiteral("SysMon"),
         [](QPainter& p) {
             p.setBrush(kInk);
             p.drawRect(1, 2, 13, 11);
             p.setPen(kGreen);
             p.drawPolyline(
                 QPolygon({QPoint(2, 11), QPoint(5, 7), QPoint(8, 9), QPoint(11, 4), QPoint(13, 6)}));
         }},
        {QStringLiteral("Telnet"),
         [](QPainter& p) {
             Screen(p, kInk);
             p.fillRect(4, 5, 2, 1, kWhite);
             p.fillRect(7, 5, 3, 1, kWhite);
         }},
        {QStringLiteral("WinPop"),
         [](QPainter& p) {
             p.setBrush(kYellow);
             p.drawRoundedRect(1, 1, 13, 9, 3, 3);
             p.drawPolygon(QPolygon({QPoint(4, 10), QPoint(8, 10), QPoint(3, 14)}));
         }},
        {QStringLiteral("WordPad"),
         [](QPainter& p) {
             Page(p, 0);
             QFont f = p.font();
             // Sized in pixels, so the letter fits the page whatever the screen's resolution.
             f.setPixelSize(9);
             f.setBold(true);
             p.setFont(f);
             p.setPen(kNavy);
             p.drawText(QRect(3, 2, 11, 12), Qt::AlignCenter, QStringLiteral("A"));
         }},
    };
    return pictures;
}
}  // namespace

QPixmap AccessoryPicture(const QString& key) {
    const auto& all = Accessories();
    const auto it = all.find(key);
    return it == all.end() ? QPixmap() : Draw(16, it->second);
}

// Numbers other than 43 and 44 fall to the last picture, so an unexpected number yields that one
// and not an empty pixmap.
QPixmap WarningFramePicture(int image) {
    switch (image) {
    case 43:  // a drive running out of space
        return Draw(32, [](QPainter& p) {
            p.setBrush(kGrey);
            p.drawRect(2, 10, 27, 13);
            p.fillRect(5, 14, 16, 5, kWhite);
            p.fillRect(5, 14, 14, 5, kRed);
            p.drawRect(5, 14, 16, 5);
            p.fillRect(24, 18, 3, 2, kGreen);
        });
    case 44:  // the warning sign
        return Draw(32, [](QPainter& p) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setBrush(kYellow);
            p.drawPolygon(QPolygonF({QPointF(16, 3), QPointF(30, 28), QPointF(2, 28)}));
            p.fillRect(15, 11, 3, 10, kInk);
            p.fillRect(15, 23, 3, 3, kInk);
        });
    default:  // 45: the panel's icon in the taskbar's notification area
        return Draw(32, [](QPainter& p) {
            p.setBrush(kGrey);
            p.drawRect(0, 18, 31, 12);
            p.setPen(kDark);
            p.setBrush(Qt::NoBrush);
            p.drawRect(14, 20, 16, 8);
            p.setPen(kInk);
            p.setBrush(kWhite);
            // A box at 16, 21 with size 6 puts the centre at 19, 24, where both hands start.
            p.drawEllipse(16, 21, 6, 6);
            p.drawLine(19, 24, 19, 22);
            p.drawLine(19, 24, 21, 24);
            p.setBrush(kNavy);
            // drawPolygon joins the last point, 9, 17, back to the first, 9, 2, which gives the
            // arrow its straight left edge.
            p.drawPolygon(QPolygon({QPoint(9, 2), QPoint(20, 13), QPoint(15, 13), QPoint(18, 17),
                                    QPoint(16, 18), QPoint(13, 14), QPoint(9, 17)}));
        });
    }
}
