// The panel as the X server shows it, pixel for pixel against reference pictures: every
// primary style with a secondary style, the flood bar on and off, the second row open and
// closed, the rows' text plain, raised and sunken, on fixed figures. With VS_WRITE_PIXELS=1 the
// test writes the references instead (from a build whose drawing is the one to keep).
#include "PanelFixture.h"
#include "controls/Twips.h"
#include "panel/DisplayStyles.h"
#include "support/ShownOnScreen.h"
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>

namespace {

const QString kReferences = QStringLiteral(VS_TEST_DATA "/panel-pixels");
constexpr quint64 kMb = 1048576;

struct PixelCase {
    int primary, secondary;
    bool flood, open;
    int primary3D, secondary3D;  // 0 plain, 1 raised, 2 raised heavy, 3 sunken, 4 sunken heavy
    bool coloured;               // other colours than the defaults

    QString name() const {
        return QStringLiteral("p%1-s%2-%3-%4-t%5%6%7")
            .arg(primary, 2, 10, QLatin1Char('0'))
            .arg(secondary, 2, 10, QLatin1Char('0'))
            .arg(flood ? QStringLiteral("flood") : QStringLiteral("text"))
            .arg(open ? QStringLiteral("open") : QStringLiteral("closed"))
            .arg(primary3D)
            .arg(secondary3D)
            .arg(coloured ? QStringLiteral("-colour") : QString());
    }
};

std::vector<PixelCase> Cases() {
    std::vector<PixelCase> cases;
    for (bool open : {false, true})
        for (bool flood : {false, true})
            for (int style = 1; style <= kPrimaryStyles; ++style) {
                const int k = style + (flood ? 1 : 0) + (open ? 2 : 0);
                cases.push_back({style, 1 + (style - 1 + (open ? 5 : 0)) % kSecondaryStyles, flood, open, k % 5,
                                 (k + 2) % 5, style % 4 == 0});
            }
    return cases;
}

// How many pixels differ, and a picture of where (red).
int Differences(const QImage& shown, const QImage& reference, QImage& marks) {
    if (shown.size() != reference.size()) return shown.width() * shown.height() + 1;
    marks = shown.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != reference.pixel(x, y)) {
                ++n;
                marks.setPixel(x, y, qRgb(255, 0, 0));
            }
    return n;
}

class PanelPixels : public PanelFixture {
protected:
    void SetUp() override {
        for (int i = 0; i < 5; ++i) stored("Primary", QStringLiteral("PD%1").arg(i + 1), QStringLiteral("CCDEF").mid(i, 1));
        stored("Secondary", "SD1", "D");
        for (QChar letter : {u'C', u'D', u'E', u'F'}) {
            FakeDrives::Drive& d = fp.drives->drives[letter];
            if (d.nativeRoot.isEmpty()) d.nativeRoot = fp.drives->drives[u'C'].nativeRoot;
        }
        fp.drives->drives[u'C'].space = DiskSpace{1234 * kMb + kMb / 3, 4000 * kMb};
        fp.drives->drives[u'D'].space = DiskSpace{567 * kMb, 1000 * kMb};
        fp.drives->drives[u'E'].space = DiskSpace{89 * kMb, 900 * kMb};
        fp.drives->drives[u'F'].space = DiskSpace{3 * kMb, 100 * kMb};
        fp.memory->value = MemoryStatus{37, 3ULL << 30, 1ULL << 30, 6ULL << 30, 5ULL << 30};
        fp.clock->set(QDateTime(QDate(2026, 9, 30), QTime(9, 41, 7)));
        load();
        fp.clock->advance(2500);  // the show
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    }

    void apply(const PixelCase& c) {
        if (panel->SecondRowOut() != c.open) panel->ToggleSecondRow();
        panel->state().CurrentPFlood = c.flood;
        panel->state().CurrentSFlood = c.flood;
        panel->SetPStyle(c.primary);
        panel->SetSStyle(c.secondary);
        for (PanelRow row : {PanelRow::Primary, PanelRow::Secondary}) {
            PanelAppearance look = panel->GetPanelAppearance(row);
            look.Font3D = row == PanelRow::Primary ? c.primary3D : c.secondary3D;
            look.ForeColor = c.coloured ? (row == PanelRow::Primary ? 0x800000 : 0x008000) : 0;
            look.BackColor = c.coloured ? 0xE0FFFF : 0xC0C0C0;
            look.FloodColor = c.coloured ? 0x0080FF : 0xFF8080;
            panel->SetPanelAppearance(row, look, c.coloured ? 0xFFE0E0 : 0xC0C0C0);
        }
        // The same figures at the same time in every case, two ticks on (the flood switch too).
        fp.clock->set(QDateTime(QDate(2026, 9, 30), QTime(9, 41, 5)));
        fp.clock->advance(1000);
        fp.clock->advance(1000);
        // The window manager answers a resize in its own time; then the rows are painted.
        const QSize wanted = Twips(panel.get()).pixelRect().size();
        EXPECT_TRUE(QTest::qWaitFor([&] { return panel->size() == wanted; }, 5000));
        QCoreApplication::processEvents();
        QImage before = shown();
        for (int i = 0; i < 100; ++i) {
            QTest::qWait(5);
            const QImage after = shown();
            if (after == before) break;
            before = after;
        }
    }

    QImage shown() { return ShownOnScreen(panel.get()); }
};

TEST_F(PanelPixels, EveryStyleLooksAsItsReference) {
    const bool write = qEnvironmentVariableIntValue("VS_WRITE_PIXELS") == 1;
    if (write) QDir().mkpath(kReferences);
    const QString failures = QDir::temp().filePath(QStringLiteral("panel-pixels-failures"));
    int compared = 0;
    for (const PixelCase& c : Cases()) {
        SCOPED_TRACE(c.name().toStdString());
        apply(c);
        const QImage image = shown();
        ASSERT_FALSE(image.isNull());
        const QString file = kReferences + QLatin1Char('/') + c.name() + QStringLiteral(".png");
        if (write) {
            ASSERT_TRUE(image.save(file));
            continue;
        }
        const QImage reference = QImage(file).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(reference.isNull()) << "no reference " << file.toStdString();
        QImage marks;
        const int differ = Differences(image, reference, marks);
        if (differ > 0) {
            QDir().mkpath(failures);
            image.save(failures + QLatin1Char('/') + c.name() + QStringLiteral(".png"));
            if (!marks.isNull()) marks.save(failures + QLatin1Char('/') + c.name() + QStringLiteral("-marks.png"));
        }
        EXPECT_EQ(differ, 0) << image.width() << "x" << image.height() << " against " << reference.width() << "x"
                             << reference.height() << "; saved in " << failures.toStdString();
        ++compared;
    }
    if (!write) {
        EXPECT_EQ(compared, int(Cases().size()));
    }
}

}  // namespace
