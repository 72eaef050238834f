// A panel whose caption changes in a digit or two of the same width paints only those glyphs'
// pixels again; any other change of caption paints the whole panel, as before.
#include "controls/SSControls.h"
#include "support/PaintRects.h"
#include "support/ShownOnScreen.h"
#include "support/FakePlatform.h"  // readable QString failures
#include <QFontMetrics>
#include <QImage>
#include <QScreen>
#include <QPaintEvent>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct RowPanel {
    QWidget window;
    SSPanel* panel = new SSPanel(&window);
    PaintRects paints;

    RowPanel() {
        window.resize(160, 60);
        panel->setGeometry(10, 10, 129, 20);  // the panel's first row
        panel->setFontName(QStringLiteral("Arial"));
        panel->setFontSize(8.25);
        panel->setFont3D(3);
    }
    void show() {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        panel->installEventFilter(&paints);
    }
    // The rectangle painted for the change, or an empty one when nothing was.
    QRect change(const QString& caption) {
        paints.rects.clear();
        panel->setCaption(caption);
        QCoreApplication::processEvents();
        QRect all;
        for (const QRect& r : paints.rects) all |= r;
        return all;
    }
};

TEST(CaptionRepaint, ADigitThatChangesRepaintsOnlyItsGlyphOtherChangesTheWholePanel) {
    enum Expect { Glyphs, Whole, Nothing };
    const struct {
        const char* what;
        QString before, after;
        Expect expect;
        int glyphs = 0;  // that changed, for Glyphs
        std::function<void(SSPanel&)> setUp = {};
    } cases[] = {
        {"a second on", QStringLiteral("9:41:06 AM 30Sep26"), QStringLiteral("9:41:07 AM 30Sep26"), Glyphs,
         1},
        {"ten seconds on", QStringLiteral("9:41:09 AM 30Sep26"), QStringLiteral("9:41:20 AM 30Sep26"), Glyphs,
         2},
        {"a figure", QStringLiteral("Drive C: 1,234.33Mb free"), QStringLiteral("Drive C: 1,234.38Mb free"),
         Glyphs, 1},
        {"left aligned", QStringLiteral("9:41:06 AM"), QStringLiteral("9:41:07 AM"), Glyphs, 1,
         [](SSPanel& p) { p.setAlignment(0); }},
        {"right aligned, raised heavy", QStringLiteral("9:41:06 AM"), QStringLiteral("9:41:07 AM"), Glyphs, 1,
         [](SSPanel& p) {
             p.setAlignment(1);
             p.setFont3D(2);
         }},
        {"plain", QStringLiteral("9:41:06 AM"), QStringLiteral("9:41:07 AM"), Glyphs, 1,
         [](SSPanel& p) { p.setFont3D(0); }},
        {"disabled", QStringLiteral("9:41:06 AM"), QStringLiteral("9:41:07 AM"), Glyphs, 1,
         [](SSPanel& p) { p.setEnabled(false); }},
        {"a longer caption", QStringLiteral("9:59:59 AM"), QStringLiteral("10:00:00 AM"), Whole},
        {"a shorter caption", QStringLiteral("12:59:59 PM"), QStringLiteral("1:00:00 PM"), Whole},
        {"a caption of another width", QStringLiteral("Mem: 37%"), QStringLiteral("Mem: 3i%"), Whole},
        {"from nothing", QString(), QStringLiteral("9:41:07 AM"), Whole},
        {"to nothing", QStringLiteral("9:41:07 AM"), QString(), Whole},
        {"a caption wider than the panel", QStringLiteral("Wednesday, 30 September 2026 9:41:06 AM"),
         QStringLiteral("Wednesday, 30 September 2026 9:41:07 AM"), Whole},
        {"a mnemonic", QStringLiteral("&9:41:06 AM"), QStringLiteral("&9:41:07 AM"), Whole},
        {"the flood bar", QStringLiteral("37%"), QStringLiteral("38%"), Whole, 0,
         [](SSPanel& p) { p.setFloodType(1); }},
        {"a room of two lines", QStringLiteral("9:41:06 AM"), QStringLiteral("9:41:07 AM"), Whole, 0,
         [](SSPanel& p) { p.resize(129, 40); }},
        {"the same glyphs", QStringLiteral("9:41\r\n06"), QStringLiteral("9:41\r06"), Nothing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RowPanel row;
        if (c.setUp) c.setUp(*row.panel);
        row.panel->setCaption(c.before);
        row.show();
        const QRect painted = row.change(c.after);
        const QRect whole = row.panel->rect();
        switch (c.expect) {
        case Whole: EXPECT_EQ(painted, whole); break;
        case Nothing: EXPECT_TRUE(painted.isEmpty()) << painted.width() << "x" << painted.height(); break;
        case Glyphs: {
            // A digit's cell, two pixels either side, the echoes' reach, a pixel of rounding.
            const int digit = row.panel->fontMetrics().horizontalAdvance(QLatin1Char('0'));
            EXPECT_FALSE(painted.isEmpty());
            EXPECT_LE(painted.width(), c.glyphs * digit + 2 * 2 + 3 + 1) << "of " << whole.width();
            EXPECT_LE(painted.height(), row.panel->fontMetrics().height() + 3 + 1) << "of " << whole.height();
            break;
        }
        }
    }
}

TEST(CaptionRepaint, ChangesBeforeAPaintAddUpAndAPendingChangeOfLookPaintsTheWholePanel) {
    RowPanel row;
    row.panel->setCaption(QStringLiteral("9:41:06 AM"));
    row.show();
    // Two ticks before the paint: both digits' places are painted.
    row.paints.rects.clear();
    row.panel->setCaption(QStringLiteral("9:41:07 AM"));
    row.panel->setCaption(QStringLiteral("9:41:17 AM"));
    QCoreApplication::processEvents();
    QRect painted;
    for (const QRect& r : row.paints.rects) painted |= r;
    const int digit = row.panel->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    EXPECT_GE(painted.width(), 2 * digit);
    EXPECT_LT(painted.width(), row.panel->width() / 2);
    // A new size of font not yet painted: the caption set after it cannot be compared.
    row.paints.rects.clear();
    row.panel->setFontSize(9);
    row.panel->setCaption(QStringLiteral("9:41:18 AM"));
    QCoreApplication::processEvents();
    ASSERT_FALSE(row.paints.rects.empty());
    EXPECT_EQ(row.paints.rects.back(), row.panel->rect());
    // Laid out once per change, ahead of the paint or in it.
    const int layouts = row.panel->CaptionLayouts();
    row.change(QStringLiteral("9:41:19 AM"));
    EXPECT_EQ(row.panel->CaptionLayouts(), layouts + 1);
}

// Ticks repainted from the pixels kept of an earlier tick show what a fresh full paint shows;
// a change of colour or look draws afresh until its own pixels are kept.
TEST(CaptionRepaint, PixelsKeptOfAnEarlierTickShowAsAFreshPaintAndAChangeOfLookDrawsAfresh) {
    RowPanel row;
    row.panel->setCaption(QStringLiteral("9:41:09 AM"));
    row.show();
    const auto tick = [&](int second) {
        row.change(QStringLiteral("9:41:%1 AM").arg(second, 2, 10, QLatin1Char('0')));
        return ShownOnScreen(row.panel);
    };
    const auto afresh = [&] {
        row.panel->repaint();  // the whole panel, drawn without the kept pixels
        return ShownOnScreen(row.panel);
    };
    const struct {
        const char* what;
        std::function<void(SSPanel&)> change;
    } looks[] = {
        {"as it is", [](SSPanel&) {}},
        {"another text colour", [](SSPanel& p) { p.setForeColor(0x0000FF); }},
        {"another background", [](SSPanel& p) { p.setBackColor(0xFFFFFF); }},
        {"raised heavy", [](SSPanel& p) { p.setFont3D(2); }},
        {"plain", [](SSPanel& p) { p.setFont3D(0); }},
        {"disabled", [](SSPanel& p) { p.setEnabled(false); }},
    };
    for (const auto& look : looks) {
        SCOPED_TRACE(look.what);
        look.change(*row.panel);
        // Twice round the same seconds: the first draws (nothing of this look was kept), the second copies.
        int kept = 0;
        for (int round = 0; round < 2; ++round) {
            row.change(QStringLiteral("9:41:09 AM"));
            const int hits = ss3d::CaptionLayout::pixelHits(), misses = ss3d::CaptionLayout::pixelMisses();
            for (int second = 10; second < 20; ++second) {
                const QImage shown = tick(second);
                EXPECT_EQ(shown, afresh()) << "round " << round << ", second " << second;
            }
            if (round == 0) {
                EXPECT_EQ(ss3d::CaptionLayout::pixelHits(), hits) << "kept pixels of another look";
                kept = ss3d::CaptionLayout::pixelMisses() - misses;
                EXPECT_GE(kept, 5) << "ticks painted in part";
            } else {
                EXPECT_EQ(ss3d::CaptionLayout::pixelHits(), hits + kept);
                EXPECT_EQ(ss3d::CaptionLayout::pixelMisses(), misses);
            }
        }
    }
}

}  // namespace
