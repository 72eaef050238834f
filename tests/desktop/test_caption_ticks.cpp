// A tick that changes a digit or two of a caption paints only their glyphs again; what the X
// server then shows is, pixel for pixel, what a fresh full paint shows: over a table of
// captions, fonts, the five raised and sunken looks and a disabled one, and the alignments; and
// on the panel window itself, tick by tick across the hour.
#include "PanelFixture.h"
#include "controls/SSControls.h"
#include "support/PaintRects.h"
#include "support/ShownOnScreen.h"
#include <QGuiApplication>
#include <QImage>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>

namespace {

int Differences(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return a.width() * a.height() + 1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// Paints the panel whole with its caption laid out afresh in the paint, drawn line by line as
// on the first paint: the reference, not drawn from what the ticks laid out.
void RepaintAfresh(SSPanel* panel) {
    const double points = panel->FontSize();
    panel->setFontSize(points + 1);
    panel->repaint();
    panel->setFontSize(points);
    panel->repaint();
}

QFont Font(const char* family, double points, bool bold = false, bool italic = false) {
    QFont f{QString::fromLatin1(family)};
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

TEST(CaptionTicks, AChangedDigitPaintedAloneShowsAsAFreshFullPaint) {
    QWidget window(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window.setAttribute(Qt::WA_ShowWithoutActivating);
    window.setGeometry(200, 150, 129, 20);
    auto* panel = new SSPanel(&window);
    panel->setGeometry(0, 0, 129, 20);  // the panel's first row
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    PaintRects paints;
    panel->installEventFilter(&paints);

    const struct {
        QString before, after;
    } changes[] = {
        {QStringLiteral("9:41:06 AM 30Sep26"), QStringLiteral("9:41:07 AM 30Sep26")},
        {QStringLiteral("9:41:09 AM 30Sep26"), QStringLiteral("9:41:10 AM 30Sep26")},
        {QStringLiteral("9:41:10 AM 30Sep26"), QStringLiteral("9:41:11 AM 30Sep26")},
        {QStringLiteral("1:11:11 PM"), QStringLiteral("7:47:47 PM")},
        {QStringLiteral("9:59:59 AM 30Sep26"), QStringLiteral("10:00:00 AM 30Sep26")},
        {QStringLiteral("12:59:59 PM"), QStringLiteral("1:00:00 PM")},
        {QStringLiteral("Drive C: 1,234.33Mb free"), QStringLiteral("Drive C: 1,234.88Mb free")},
        {QStringLiteral("9:41 AM / Mem:37%"), QStringLiteral("9:41 AM / Mem:100%")},
        {QStringLiteral("Wednesday, 30 September 2026"), QStringLiteral("Thursday, 1 October 2026")},
        {QStringLiteral("&9:41:06"), QStringLiteral("&9:41:07")},
    };
    const QFont fonts[] = {Font("Arial", 8.25), Font("Times New Roman", 10, true),
                           Font("Arial", 10, false, true), Font("MS Sans Serif", 8.25)};
    int compared = 0, partial = 0, faults = 0;
    const int hits = ss3d::CaptionLayout::pixelHits();
    for (const QFont& font : fonts) {
        panel->setFont(font);
        for (int alignment = 0; alignment <= 2; ++alignment) {
            panel->setAlignment(alignment);
            for (int look = 0; look <= 5; ++look) {  // 5: disabled
                panel->setFont3D(look == 5 ? 0 : look);
                panel->setEnabled(look != 5);
                for (int again = 0; again < 2; ++again)  // the second time from the pixels kept
                for (const auto& c : changes) {
                    panel->setCaption(c.before);
                    panel->repaint();
                    paints.rects.clear();
                    panel->setCaption(c.after);
                    const QImage shown = ShownOnScreen(panel);
                    QRect painted;
                    for (const QRect& r : paints.rects) painted |= r;
                    RepaintAfresh(panel);
                    const QImage full = ShownOnScreen(panel);
                    ++compared;
                    if (!painted.isEmpty() && painted != panel->rect()) ++partial;
                    if (Differences(shown, full) != 0 && ++faults <= 10)
                        ADD_FAILURE()
                            << Differences(shown, full) << " pixels differ: \"" << c.before.toStdString()
                            << "\" to \"" << c.after.toStdString() << "\" in " << font.family().toStdString()
                            << " " << font.pointSizeF() << (font.italic() ? " italic" : "") << ", alignment "
                            << alignment << ", look " << look << ", painted " << painted.x() << ","
                            << painted.y() << " " << painted.width() << "x" << painted.height();
                }
            }
        }
    }
    EXPECT_EQ(faults, 0) << "of " << compared;
    EXPECT_GE(partial, compared / 4) << "of " << compared << " painted in part";
    EXPECT_GT(ss3d::CaptionLayout::pixelHits(), hits) << "ticks copied from kept pixels";
}

class PanelTicks : public PanelFixture {
protected:
    // Until the window manager has given the panel its size and the screen stands still.
    void settle() {
        const QSize wanted = Twips(panel.get()).pixelRect().size();
        EXPECT_TRUE(QTest::qWaitFor([&] { return panel->size() == wanted; }, 5000));
        QImage before = ShownOnScreen(panel.get());
        for (int i = 0; i < 100; ++i) {
            QTest::qWait(5);
            const QImage after = ShownOnScreen(panel.get());
            if (after == before) break;
            before = after;
        }
    }
};

// The real tick: the panel's rows as a fresh full paint draws them, after each second across the hour
// (12:59:59 to 1:00:00 shortens the caption), in every look, with the second row closed and open.
TEST_F(PanelTicks, EveryTickShowsAsAFreshFullPaint) {
    fp.clock->set(QDateTime(QDate(2026, 9, 30), QTime(12, 59, 50)));
    load();
    fp.clock->advance(2500);  // the show
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    SSPanel* row = panel->findChild<SSPanel*>(QStringLiteral("SSPanel1"));
    ASSERT_NE(row, nullptr);
    PaintRects paints;
    row->installEventFilter(&paints);
    int ticks = 0, partial = 0, faults = 0;
    for (bool open : {false, true}) {
        if (panel->SecondRowOut() != open) panel->ToggleSecondRow();
        for (int look = 0; look <= 4; ++look) {
            for (PanelRow r : {PanelRow::Primary, PanelRow::Secondary}) {
                PanelAppearance appearance = panel->GetPanelAppearance(r);
                appearance.Font3D = look;
                panel->SetPanelAppearance(r, appearance, 0xC0C0C0);
            }
            fp.clock->set(QDateTime(QDate(2026, 9, 30), QTime(12, 59, 56)));
            fp.clock->advance(1000);
            settle();
            for (int second = 0; second < 6; ++second) {
                paints.rects.clear();
                fp.clock->advance(1000);
                // A caption of another width widens the panel: the window manager answers in its time.
                const QSize wanted = Twips(panel.get()).pixelRect().size();
                if (panel->size() != wanted) settle();
                const QImage shown = ShownOnScreen(panel.get());
                QRect painted;
                for (const QRect& p : paints.rects) painted |= p;
                if (!painted.isEmpty() && painted != row->rect()) ++partial;
                RepaintAfresh(row);
                if (open) RepaintAfresh(panel->findChild<SSPanel*>(QStringLiteral("SSPanel2")));
                const QImage full = ShownOnScreen(panel.get());
                ++ticks;
                if (Differences(shown, full) != 0 && ++faults <= 10)
                    ADD_FAILURE() << Differences(shown, full) << " pixels differ after \""
                                  << row->Caption().toStdString() << "\", look " << look
                                  << (open ? ", open" : "");
            }
        }
    }
    EXPECT_EQ(faults, 0) << "of " << ticks << " ticks";
    EXPECT_GE(partial, ticks / 2) << "of " << ticks << " ticks painted in part";
}

}  // namespace
