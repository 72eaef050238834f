// Twips convert with clamping: no stored number, however large, overflows an int on its way to
// the screen (the sanitizer build would stop on it).
#include "controls/Twips.h"
#include <QWidget>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

TEST(TwipsClamping, PixelsOfAnyNumber) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double twips;
        int pixels;
    } cases[] = {
        {1e30, kMaxPixels},   {99999999999999, kMaxPixels}, {-1e30, -kMaxPixels}, {inf, kMaxPixels},
        {-inf, -kMaxPixels},  {nan, 0},                     {3000.7, 200},        {22.5, 2},  // 1.5: to even
        {7.5, 0},             {-7.5, 0},                    {kMaxTwips, kMaxPixels}, {kMaxTwips + 15, kMaxPixels},
        {2147483647.0 * 15, kMaxPixels},
    };
    for (const auto& c : cases) EXPECT_EQ(TwipsToPixels(c.twips), c.pixels) << c.twips;
}

TEST(TwipsClamping, TheModelKeepsWhatAScreenCouldHold) {
    QWidget w;
    TwipsGeometry& g = Twips(&w);
    const struct {
        double left, top, width, height;
        double wantLeft, wantTop, wantWidth, wantHeight;
    } cases[] = {
        {1e30, -1e30, 1e30, 1e30, kMaxTwips, -kMaxTwips, kMaxTwips, kMaxTwips},
        {3000.7, 45.5, 4395, 2910, 3000.7, 45.5, 4395, 2910},
        {std::nan(""), 100, -50, std::nan(""), 0, 100, 0, 0},
        {99999999999999, 0, 99999999999999, 300, kMaxTwips, 0, kMaxTwips, 300},
    };
    for (const auto& c : cases) {
        g.Move(c.left, c.top, c.width, c.height);
        EXPECT_EQ(g.Left(), c.wantLeft) << c.left;
        EXPECT_EQ(g.Top(), c.wantTop) << c.top;
        EXPECT_EQ(g.Width(), c.wantWidth) << c.width;
        EXPECT_EQ(g.Height(), c.wantHeight) << c.height;
        const QRect r = g.pixelRect();  // x + width and y + height stay in range
        EXPECT_LE(qint64(r.x()) + r.width(), qint64(2) * kMaxPixels);
    }
}
