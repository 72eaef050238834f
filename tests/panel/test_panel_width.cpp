// The panel's width: the designed 1935 twips while the rows' texts fit, else the least step
// wider that holds them, with the place keeping the edge its anchor keeps.
#include "PanelFixture.h"
#include "controls/SSControlsDraw.h"
#include <QFontMetricsF>
#include <QTest>

namespace {
constexpr double W = 1024 * 15;  // the fake screen's width in twips
constexpr quint64 kMb = 1048576;
constexpr quint64 kOrdinary = 123456 * kMb / 100;  // 1,234.56 Mb
constexpr quint64 kTerabytes = 2000000000000ULL;   // 1,907,348.63 Mb
constexpr quint64 kSmall = 999 * kMb;              // three of them fit the three-drive style

class PanelWidth : public PanelFixture {
protected:
    frmClock& shown() {
        load();
        fp.clock->advance(2000);
        return *panel;
    }
    // Free space of C (PD1, PD2, SD1) and of D, E and F (the three-drive style).
    void disks(quint64 c, quint64 others) {
        for (QChar letter : {u'C', u'D', u'E', u'F'}) {
            FakeDrives::Drive& d = fp.drives->drives[letter];
            if (d.nativeRoot.isEmpty()) d.nativeRoot = fp.drives->drives[u'C'].nativeRoot;
            d.space = DiskSpace{letter == u'C' ? c : others, 4000000000000ULL};
        }
    }
    void storeDrives() {
        const char* roots[] = {"C", "C", "D", "E", "F"};
        for (int i = 0; i < 5; ++i) stored("Primary", QStringLiteral("PD%1").arg(i + 1), roots[i]);
    }
    void tick() { fp.clock->advance(1000); }
    double width() { return geometry().Width(); }
    double right() { return geometry().Left() + geometry().Width(); }
    // The row's text on one line in the room it is drawn in.
    static double textWidth(SSPanel* row) {
        return QFontMetricsF(row->font()).horizontalAdvance(ss3d::ShownCaption(row->Caption()));
    }
    static bool fits(SSPanel* row) { return textWidth(row) <= row->CaptionRoom().width(); }
    // The rows and their labels follow the panel's width as they follow 1935 twips.
    void expectRowsFollow(bool icon) {
        const double extra = width() - 1935;
        EXPECT_EQ(Twips(panel->SSPanel1).Width(), 1935 + extra);
        EXPECT_EQ(Twips(panel->Label1).Width(), 1860 + extra);
        EXPECT_EQ(Twips(panel->SSPanel3).Width(), 1935 + extra);
        EXPECT_EQ(Twips(panel->SSPanel2).Left(), icon ? 315 : 0);
        EXPECT_EQ(Twips(panel->SSPanel2).Width(), (icon ? 1620 : 1935) + extra);
        EXPECT_EQ(Twips(panel->Label2).Width(), (icon ? 1575 : 1860) + extra);
        bool shownIcon = !icon;
        panel->GetPanelAppearance(PanelRow::Secondary, &shownIcon);
        EXPECT_EQ(shownIcon, icon);
    }
};
}  // namespace

// Styles 20, 21 and 22 on the primary row and 11 on the secondary, on ordinary disks and on
// disks of terabytes, with the icon shown and hidden.
TEST_F(PanelWidth, WidensByTheLeastStepThatFits) {
    struct Case {
        int primary, secondary;
        bool icon;
        quint64 c, others;
        double width;  // 1935: as designed
    } cases[] = {
        {20, 11, true, kOrdinary, kOrdinary, 1935},
        {21, 11, false, kOrdinary, kOrdinary, 1935},
        {22, 11, true, kSmall, kSmall, 1935},                 // the longest three figures that fit
        {20, 1, true, 7889035 * kMb / 100, kOrdinary, 2085},  // "Drive C: 78,890.35Mb free"
        {20, 1, true, kTerabytes, kOrdinary, 2235},           // "Drive C: 1,907,348.63Mb free"
        {21, 1, true, kTerabytes, kOrdinary, 0},
        {22, 1, true, kOrdinary, kTerabytes, 3135},            // three drives of 2 TB
        {1, 11, true, kTerabytes, kOrdinary, 2235},            // "Drive C: 1,907,348.63Mb" by the icon
        {1, 11, false, kTerabytes, kOrdinary, 1935},           // ... without it, in 1935
    };
    storeDrives();
    for (const Case& c : cases) {
        stored("Primary", "PStyle", QString::number(c.primary));
        stored("Secondary", "SStyle", QString::number(c.secondary));
        stored("Secondary", "QuickLaunch", c.icon ? "Yes" : "No");
        disks(c.c, c.others);
        shown();
        panel->ToggleSecondRow();
        tick();
        const QString what = QStringLiteral("styles %1/%2, icon %3: \"%4\" / \"%5\"")
                                 .arg(c.primary)
                                 .arg(c.secondary)
                                 .arg(c.icon)
                                 .arg(panel->SSPanel1->Caption(), panel->SSPanel2->Caption());
        SCOPED_TRACE(what.toStdString());
        if (c.width) {
            EXPECT_EQ(width(), c.width);
        }
        EXPECT_EQ(std::fmod(width() - 1935, 150), 0);
        for (SSPanel* row : {panel->SSPanel1, panel->SSPanel2}) EXPECT_TRUE(fits(row)) << textWidth(row);
        // One step less would clip the widest row.
        if (width() > 1935) {
            const bool primaryShort = textWidth(panel->SSPanel1) > panel->SSPanel1->CaptionRoom().width() - 10;
            const bool secondaryShort = textWidth(panel->SSPanel2) > panel->SSPanel2->CaptionRoom().width() - 10;
            EXPECT_TRUE(primaryShort || secondaryShort);
        }
        expectRowsFollow(c.icon);
        // The default place keeps its right edge.
        EXPECT_EQ(right(), W - 100);
    }
}

// The flood bar's label is the room while the bar shows.
TEST_F(PanelWidth, TheFloodLabelFits) {
    storeDrives();
    stored("Primary", "PStyle", "20");
    stored("Primary", "PFlood", "True");
    disks(kTerabytes, kOrdinary);
    shown();
    tick();
    ASSERT_EQ(panel->SSPanel1->FloodType(), 1);
    ASSERT_EQ(panel->Label1->text(), panel->SSPanel1->Caption());
    EXPECT_GT(width(), 1935);
    EXPECT_LE(QFontMetricsF(panel->Label1->font()).horizontalAdvance(panel->Label1->text()),
              panel->Label1->contentsRect().width());
}

// While the style and drives stay, the width stays as the figures move; a change of them fits
// it afresh, and never below 1935. The closed second row asks for nothing until it opens.
TEST_F(PanelWidth, KeepsItsWidthWhileTheStyleStays) {
    storeDrives();
    stored("Primary", "PStyle", "20");
    stored("Secondary", "SStyle", "11");
    disks(kTerabytes, kOrdinary);
    shown();
    tick();
    EXPECT_EQ(width(), 2235);
    disks(kOrdinary, kOrdinary);
    tick();
    EXPECT_EQ(width(), 2235);  // the figure fell: no narrowing while style 20 stays
    menu().entry("mnuPStyle1")->trigger();
    tick();
    EXPECT_EQ(width(), 1935);
    EXPECT_EQ(geometry().Left(), W - 2035);  // back at the default place as designed
    // The secondary row's text counts once the row is out.
    disks(kTerabytes, kOrdinary);
    tick();
    EXPECT_EQ(width(), 1935);
    panel->ToggleSecondRow();
    EXPECT_EQ(width(), 2235);
    EXPECT_TRUE(fits(panel->SSPanel2));
    panel->CollapseSecondRow();
    tick();
    EXPECT_EQ(width(), 2235);
    // Another drive for the secondary row: fitted afresh.
    panel->ToggleSecondRow();
    panel->state().SDriveRoot = QStringLiteral("D:\\");
    tick();
    EXPECT_EQ(width(), 1935);
    // The icon hidden gives the text its room back.
    panel->state().SDriveRoot = QStringLiteral("C:\\");
    tick();
    EXPECT_EQ(width(), 2235);
    panel->SetQuickLaunch(false, QString());
    expectRowsFollow(false);
    tick();
    EXPECT_EQ(width(), 1935);
    expectRowsFollow(false);
}

// The anchors keep their edge for the widened panel: the right ones their right edge, the
// centre one its centre, the left ones their left edge; the numbers at 1935 are the designed ones.
TEST_F(PanelWidth, AnchorsKeepTheirEdges) {
    const struct {
        const char* entry;
        const char* adjustStyle;
        double left, top;  // at the designed width
        double giveWay;    // of the extra width, to the left
    } anchors[] = {
        {"mnuRightOn", "1", W - 2720, 0, 1},     {"mnuRightBelow", "2", W - 1935, 280, 1},
        {"mnuRightPartial", "3", W - 2035, 100, 1}, {"mnuLeftOn", "4", 280, 0, 0},
        {"mnuLeftPartial", "5", 100, 100, 0},    {"mnuCentreOn", "6", W / 2 - 967, 0, 0.5},
    };
    storeDrives();
    stored("Primary", "PStyle", "22");
    for (quint64 free : {kSmall, kTerabytes}) {
        disks(kOrdinary, free);
        for (const auto& a : anchors) {
            SCOPED_TRACE(a.entry);
            // By the command on a running panel, and by the automatic position at the show.
            shown();
            tick();
            menu().entry(a.entry)->trigger();
            const double extra = width() - 1935;
            EXPECT_EQ(extra > 0, free == kTerabytes);
            EXPECT_EQ(geometry().Left(), a.left - a.giveWay * extra);
            EXPECT_EQ(geometry().Top(), a.top);
            tick();
            EXPECT_EQ(geometry().Left(), a.left - a.giveWay * extra);

            stored("Warn", "Adjust", "Yes");
            stored("Warn", "AdjustStyle", a.adjustStyle);
            shown();
            EXPECT_EQ(width(), 1935 + extra);  // the hidden panel's ticks came before the show
            EXPECT_EQ(geometry().Left(), a.left - a.giveWay * extra);
            EXPECT_EQ(geometry().Top(), a.top);
            fp.settings().removeSection(kAppName, "Warn");
        }
    }
}

// A stored place and a dragged one keep their left edge, unless the wider panel would run off
// the screen's right edge: then it moves left to stay on it, by no more than it grew.
TEST_F(PanelWidth, TheUsersPlaceStaysOnTheScreen) {
    const struct {
        double left;
        double leftAfter;  // with the panel widened from 1935 to 3135
    } places[] = {
        {3000, 3000},
        {W - 3135, W - 3135},  // just room for it
        {W - 1935, W - 3135},  // at the right edge: moves left to stay on the screen
        {W - 1000, W - 2200},  // already off at 1935: moves by its extra width only
    };
    storeDrives();
    stored("Primary", "PStyle", "22");
    for (const auto& p : places) {
        SCOPED_TRACE(p.left);
        disks(kOrdinary, kSmall);
        stored("Position", "Left", QString::number(p.left));
        stored("Position", "Top", "450");
        shown();
        tick();
        ASSERT_EQ(width(), 1935);
        EXPECT_EQ(geometry().Left(), p.left);
        disks(kOrdinary, kTerabytes);
        tick();
        ASSERT_EQ(width(), 3135);
        EXPECT_EQ(geometry().Left(), p.leftAfter);
        EXPECT_EQ(geometry().Top(), 450);
    }

    // Dragged on a running panel at the default place: its left edge stays, the screen allowing.
    fp.settings().removeSection(kAppName, "Position");
    disks(kOrdinary, kSmall);
    shown();
    tick();
    const QPoint before = panel->pos();
    QTest::mousePress(panel->SSPanel1, Qt::LeftButton, {}, QPoint(20, 10));
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 10), panel->SSPanel1->mapToGlobal(QPointF(-280, 30)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(panel->SSPanel1, &move);
    QTest::mouseRelease(panel->SSPanel1, Qt::LeftButton, {}, QPoint(-280, 30));
    ASSERT_EQ(panel->pos(), before + QPoint(-300, 20));
    const double dragged = geometry().Left();
    disks(kOrdinary, kTerabytes);
    tick();
    EXPECT_EQ(width(), 3135);
    EXPECT_EQ(geometry().Left(), dragged);
    // Exit stores the place as it is.
    panel->ExitProgram();
    EXPECT_EQ(read("Position", "Left"), QString::number(dragged));
}
