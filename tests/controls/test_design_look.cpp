// How the 3D controls look whatever the desktop: the designed faces drawn in their mapped faces,
// one-line captions on one line, the classic colours, and disabled pictures embossed.
#include "controls/DesignFonts.h"
#include "controls/SSControls.h"
#include "controls/Twips.h"
#include "controls/VbColor.h"
#include "support/FakePlatform.h"  // readable QString failures
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QImage Picture(QWidget* w) {
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The rows and columns where a picture differs from its background colour.
QRect InkOf(const QImage& img, QRgb background) {
    QRect ink;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != background) ink |= QRect(x, y, 1, 1);
    return ink;
}

int Count(const QImage& img, QRgb colour) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) == colour;
    return n;
}

class DesignLook : public ::testing::Test {
protected:
    DesignLook() {
        host.resize(400, 300);
        host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
    }
    template <class T> T* add(double width, double height, const QString& caption) {
        auto* c = new T(&host);
        Twips(c).Move(150, 150, width, height);
        c->setFontName(QStringLiteral("Arial"));
        c->setFontSize(8.25);
        c->setCaption(caption);
        c->show();
        return c;
    }
    QWidget host;
};

TEST_F(DesignLook, EachDesignedFaceIsDrawnInItsMappedFace) {
    for (const DesignFace& face : kDesignFaces) {
        SCOPED_TRACE(face.designed);
        const QString designed = QString::fromLatin1(face.designed);
        EXPECT_EQ(InstalledFace(designed), QString::fromLatin1(face.installed));
        ASSERT_TRUE(QFontDatabase::hasFamily(QString::fromLatin1(face.installed)))
            << "not installed: the Makefile's packages bring it";
        if (QFontDatabase::hasFamily(designed)) continue;  // the real face wins where it is there
        for (bool bold : {false, true}) {
            QFont f(designed);
            f.setPointSizeF(8.25);
            f.setBold(bold);
            EXPECT_EQ(QFontInfo(f).family(), QString::fromLatin1(face.installed));
        }
    }
    // The control keeps the designed name: it is what the store and the windows read back.
    auto* panel = add<SSPanel>(1935, 300, QStringLiteral("vantaSTRIP42"));
    panel->setFontName(QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(panel->FontName(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(InstalledFace(QStringLiteral("Wingdings")), QStringLiteral("Wingdings"));
}

// A caption too long for a one-line room stays on one line, cut at both ends; the same caption
// in a room of two lines or more wraps in it.
TEST_F(DesignLook, AOneLineCaptionIsDrawnOnOneLineAndClipped) {
    const QString caption = QStringLiteral("Drive C: 1,907,348.63Mb free and more");
    const struct {
        double height;  // twips
        bool wraps;
    } rooms[] = {{300, false}, {600, true}};
    for (const auto& room : rooms) {
        SCOPED_TRACE(room.height);
        auto* panel = add<SSPanel>(1935, room.height, caption);
        panel->setBevelOuter(0);
        EXPECT_EQ(panel->CaptionWraps(), room.wraps);
        EXPECT_EQ(bool(panel->CaptionFlags() & Qt::TextWordWrap), room.wraps);
        EXPECT_EQ(bool(panel->CaptionFlags() & Qt::TextSingleLine), !room.wraps);
        const QRect ink = InkOf(Picture(panel), VbColorToQColor(kButtonFace).rgb());
        const QFontMetrics fm(panel->font());
        if (room.wraps) {
            EXPECT_GT(ink.height(), fm.height()) << "two lines";
        } else {
            EXPECT_LE(ink.height(), fm.height()) << "one line";
            EXPECT_LE(ink.left(), 2) << "centred and cut at the left";
            EXPECT_GE(ink.right(), panel->width() - 3) << "and at the right";
        }
        delete panel;
    }
    // The other captioned controls follow the same rule.
    for (SSControl* c : std::initializer_list<SSControl*>{add<SSCommand>(1500, 330, caption),
                                                          add<SSOption>(1500, 255, caption),
                                                          add<SSCheck>(1500, 255, caption)}) {
        EXPECT_FALSE(c->CaptionWraps()) << c->metaObject()->className();
        delete c;
    }
    EXPECT_TRUE(add<SSCheck>(2640, 480, caption)->CaptionWraps()) << "a box designed for two lines";
    // The rule follows a new font: a room of two small lines holds one large one.
    auto* panel = add<SSPanel>(1935, 600, caption);
    ASSERT_TRUE(panel->CaptionWraps());
    panel->setFontSize(18);
    EXPECT_FALSE(panel->CaptionWraps());
    panel->setFontSize(8.25);
    EXPECT_TRUE(panel->CaptionWraps());
}

// The system colour numbers are the classic colours, whatever the desktop's palette, so the
// bevels keep their light top and left, dark bottom and right and a face between them.
TEST_F(DesignLook, SystemColoursAreTheClassicOnesOnAnyPalette) {
    const QPalette before = QApplication::palette();
    QPalette flat = before;
    for (QPalette::ColorRole role : {QPalette::Button, QPalette::Window, QPalette::Light, QPalette::Midlight,
                                     QPalette::Dark, QPalette::Mid, QPalette::Shadow})
        flat.setColor(role, QColor(0xEF, 0xEF, 0xEF));
    QApplication::setPalette(flat);
    const struct {
        int index;
        QRgb rgb;
    } classic[] = {{15, 0xC0C0C0}, {20, 0xFFFFFF}, {16, 0x808080}, {21, 0x000000},
                   {22, 0xDFDFDF}, {18, 0x000000}, {5, 0xFFFFFF},  {8, 0x000000}};
    for (const auto& c : classic)
        EXPECT_EQ(VbColorToQColor(SystemColour(c.index)).rgb() & 0xFFFFFF, c.rgb)
            << "system colour " << c.index;

    auto* panel = add<SSPanel>(1500, 450, QString());
    const QImage img = Picture(panel);
    EXPECT_EQ(img.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu) << "light top left";
    EXPECT_EQ(img.pixel(img.width() - 1, img.height() - 1) & 0xFFFFFF, 0x808080u) << "dark bottom right";
    EXPECT_EQ(img.pixel(img.width() / 2, img.height() / 2) & 0xFFFFFF, 0xC0C0C0u) << "the face between";
    auto* button = add<SSCommand>(1500, 450, QString());
    const QImage b = Picture(button);
    EXPECT_EQ(b.pixel(b.width() - 1, b.height() - 1) & 0xFFFFFF, 0u) << "a button's dark shadow";
    QApplication::setPalette(before);
}

// A button's picture is drawn by the button; disabled it shows embossed in the shadow colour,
// with nothing left of its own colours.
TEST_F(DesignLook, ADisabledButtonsPictureIsEmbossed) {
    QPixmap triangle(12, 8);
    triangle.fill(Qt::transparent);
    {
        QPainter p(&triangle);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawPolygon(QPolygon({QPoint(0, 8), QPoint(12, 8), QPoint(6, 0)}));
    }
    auto* button = add<SSCommand>(1140, 375, QString());
    button->setPicture(triangle);
    const QRgb black = qRgb(0, 0, 0);
    const QRect inside = button->rect().adjusted(3, 3, -3, -3);  // within the frame's dark edges
    auto inner = [&](const QImage& img) { return img.copy(inside); };
    EXPECT_GT(Count(inner(Picture(button)), black), 20) << "enabled: the picture as it is";
    button->setEnabled(false);
    const QImage disabled = inner(Picture(button));
    int darker = 0;  // than the shadow colour
    for (int y = 0; y < disabled.height(); ++y)
        for (int x = 0; x < disabled.width(); ++x) darker += qGray(disabled.pixel(x, y)) < 128;
    EXPECT_EQ(darker, 0);
    EXPECT_GT(Count(disabled, VbColorToQColor(SystemColour(16)).rgb()), 20)
        << "the shape in the shadow colour";
    EXPECT_GT(Count(disabled, VbColorToQColor(SystemColour(20)).rgb()), 5) << "lit below and right";
}

}  // namespace
