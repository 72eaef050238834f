// The notification-area icon: its two arrow pictures, and the tip of a hidden panel, which
// follows the primary row a tick behind and is left alone while the panel shows.
#include "PanelFixture.h"

namespace {
const QString kActive = QStringLiteral("vantaSTRIP42 is active");

class TrayIcon : public PanelFixture {
protected:
    // The panel shown with its icon; the primary row shows the seconds, so every tick differs.
    void shownWithIcon() {
        stored("Warn", "Tray", "Yes");
        stored("Primary", "PStyle", "14");
        load();
        fp.clock->advance(2000);
    }
    // The mouse messages the icon's callback gets.
    void leftRelease() { fp.tray->release(1); }

    // Which way the icon's arrow points: its tip is the narrower of its first and last drawn rows.
    static QString pointing(const QIcon& icon) {
        const QImage image = icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
        std::vector<int> widths;
        for (int y = 0; y < image.height(); ++y) {
            int drawn = 0;
            for (int x = 0; x < image.width(); ++x) drawn += qAlpha(image.pixel(x, y)) > 127;
            if (drawn) widths.push_back(drawn);
        }
        if (widths.empty() || widths.front() == widths.back()) return QStringLiteral("nowhere");
        return widths.front() > widths.back() ? QStringLiteral("down") : QStringLiteral("up");
    }
    QString caption() const { return panel->SSPanel1->Caption(); }
};
}  // namespace

TEST_F(TrayIcon, TheArrowFollowsWhetherThePanelShows) {
    shownWithIcon();
    ASSERT_TRUE(fp.tray->present());
    EXPECT_EQ(pointing(fp.tray->icon), QStringLiteral("down"));
    EXPECT_EQ(fp.tray->tip, kActive);
    const struct {
        bool panelShown;
        const char* arrow;
    } afterEachLeftRelease[] = {{false, "up"}, {true, "down"}, {false, "up"}, {true, "down"}};
    for (const auto& step : afterEachLeftRelease) {
        fp.clock->advance(1000);
        const QString row = caption();
        leftRelease();
        EXPECT_EQ(panel->isVisible(), step.panelShown);
        EXPECT_EQ(pointing(fp.tray->icon), QString::fromLatin1(step.arrow));
        EXPECT_EQ(fp.tray->tip, step.panelShown ? kActive : row);
    }
}

TEST_F(TrayIcon, TheTipOfAHiddenPanelIsTheRowOfTwoTicksBefore) {
    shownWithIcon();
    fp.clock->advance(1000);
    std::vector<QString> rows{caption()};  // the row after each tick, from the hiding on
    leftRelease();
    ASSERT_FALSE(panel->isVisible());
    ASSERT_EQ(fp.tray->tip, rows[0]);
    for (int tick = 1; tick <= 5; ++tick) {
        const int changes = fp.tray->tipChanges;
        fp.clock->advance(1000);
        rows.push_back(caption());
        ASSERT_NE(rows[tick], rows[tick - 1]);
        EXPECT_EQ(fp.tray->tipChanges, changes + 1) << tick;  // one change a tick
        // Each tick sends what the one before stored: the row before that tick formatted it.
        EXPECT_EQ(fp.tray->tip, rows[std::max(tick - 2, 0)]) << tick;
    }
}

TEST_F(TrayIcon, NoTipRefreshWhileThePanelShows) {
    shownWithIcon();
    fp.clock->advance(1000);
    leftRelease();
    leftRelease();  // shown again
    ASSERT_TRUE(panel->isVisible());
    const int changes = fp.tray->tipChanges;
    fp.clock->advance(5000);
    EXPECT_EQ(fp.tray->tipChanges, changes);
    EXPECT_EQ(fp.tray->tip, kActive);
}
