// What a tick of the shown panel paints: only the rows that show, once, and only when what
// they show changed.
#include "PanelFixture.h"
#include <QMap>
#include <QTest>

namespace {

constexpr quint64 kMb = 1048576;

// Paint events per widget name.
class PaintCounter : public QObject {
public:
    QMap<QString, int> paints;
    void watch(QWidget* w) { w->installEventFilter(this); }
    QString summary() const {
        QStringList parts;
        for (auto it = paints.begin(); it != paints.end(); ++it)
            if (it.value()) parts << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
        return parts.isEmpty() ? QStringLiteral("nothing") : parts.join(QStringLiteral(", "));
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints[o->objectName()];
        return false;
    }
};

class PanelPainting : public PanelFixture {
protected:
    void SetUp() override {
        stored("Primary", "PD1", "C");
        fp.drives->drives[u'C'].space = DiskSpace{1234 * kMb, 4000 * kMb};
        fp.memory->value = MemoryStatus{37, 3ULL << 30, 1ULL << 30, 6ULL << 30, 5ULL << 30};
        fp.clock->set(QDateTime(QDate(2026, 9, 30), QTime(9, 41, 5)));
        load();
        fp.clock->advance(2500);  // the show
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
        for (QWidget* w : {static_cast<QWidget*>(panel.get()), static_cast<QWidget*>(panel->SSPanel1),
                           static_cast<QWidget*>(panel->SSPanel2), static_cast<QWidget*>(panel->SSPanel3),
                           static_cast<QWidget*>(panel->Image1), static_cast<QWidget*>(panel->Label1),
                           static_cast<QWidget*>(panel->Label2)})
            counter.watch(w);
    }
    // A tick, and whatever it asked to be painted.
    QString tick() {
        counter.paints.clear();
        fp.clock->advance(1000);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return counter.summary();
    }
    void settle(int primary, int secondary, bool flood, bool open) {
        if (panel->SecondRowOut() != open) panel->ToggleSecondRow();
        panel->state().CurrentPFlood = flood;
        panel->state().CurrentSFlood = flood;
        panel->SetPStyle(primary);
        panel->SetSStyle(secondary);
        tick();
        tick();
    }

    PaintCounter counter;
};

TEST_F(PanelPainting, ATickPaintsTheShownRowsThatChangedOnce) {
    const struct {
        const char* what;
        int primary, secondary;
        bool flood, open;
        const char* painted;
    } cases[] = {
        // The seconds change: the first row only; the second row and the icon lie under it.
        {"time with seconds, second row closed", 1, 7, false, false, "SSPanel1 1"},
        {"both rows with seconds, second row open", 1, 7, false, true, "SSPanel1 1, SSPanel2 1"},
        {"seconds above, the date below", 12, 1, false, true, "SSPanel1 1"},
        // Nothing changes within the minute, nor on unchanged drive and memory figures.
        {"hours and minutes", 13, 8, false, true, "nothing"},
        {"a drive's figure with its bar", 20, 11, true, true, "nothing"},
        {"a drive's figure in text", 20, 11, false, false, "nothing"},
        {"three drives", 22, 2, false, false, "nothing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        settle(c.primary, c.secondary, c.flood, c.open);
        EXPECT_EQ(tick(), QString::fromLatin1(c.painted));
    }
}

TEST_F(PanelPainting, ANewFigureRepaintsItsRowOnce) {
    settle(20, 1, true, false);
    fp.drives->drives[u'C'].space = DiskSpace{2000 * kMb, 4000 * kMb};
    // The bar and the text over it, each once; nothing under the row.
    EXPECT_EQ(tick(), QStringLiteral("Label1 1, SSPanel1 1"));
    EXPECT_EQ(panel->SSPanel1->FloodPercent(), 50);
    EXPECT_EQ(tick(), QStringLiteral("nothing"));

    settle(23, 1, false, false);
    fp.memory->value.memoryLoad = 64;
    EXPECT_EQ(tick(), QStringLiteral("SSPanel1 1"));
}

}  // namespace
