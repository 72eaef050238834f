// The About box: opened modally from the menu with the alarm scan paused, its version line, the
// scrolling credits, the hidden spot and its one way out.
#include "PanelFixture.h"
#include "panel/frmAbout.h"
#include "platform/Clock.h"
#include <QTest>
#include <QTimer>
#include <functional>

namespace {
class AboutBox : public PanelFixture {
protected:
    AboutBox() {
        load();
        panel->hooks().AlarmScan = [this] { ++scans; };
        panel->hooks().ShowMaintenance = [this](QWidget* over) {
            ++maintenance;
            EXPECT_EQ(over, panel->About());
        };
        fp.clock->advance(2000);  // shown
    }

    // Chooses "&About vantaSTRIP42...", runs `body` inside the box's own event loop, then
    // presses "ok" (unless the body has closed it).
    void withAbout(const std::function<void(frmAbout&)>& body) {
        bool ran = false;
        QTimer::singleShot(0, panel.get(), [&] {
            frmAbout* about = panel->About();
            if (!about) return;
            ran = true;
            body(*about);
            if (about->isVisible()) QTest::mouseClick(about->SSCommand5, Qt::LeftButton);
            if (about->isVisible()) {
                ADD_FAILURE() << "\"ok\" did not close the About box";
                about->done(0);
            }
        });
        menu().entry("mnuVersion")->trigger();
        QCoreApplication::processEvents();  // had the box not opened, the body would run here
        EXPECT_TRUE(ran) << "the About box did not open modally";
        EXPECT_EQ(panel->About(), nullptr);
    }

    static void dblClick(QWidget* w) { QTest::mouseDClick(w, Qt::LeftButton); }
    // A double-click where the hidden spot lies, on whatever is on top there.
    static void dblClickSpot(frmAbout& a) {
        const QPoint centre = Twips(a.Label7).pixelRect().center();
        QWidget* target = a.SSPanel1->childAt(centre);
        ASSERT_NE(target, nullptr);
        QTest::mouseDClick(target, Qt::LeftButton, {}, target->mapFrom(a.SSPanel1, centre));
    }
    static double creditsTop(frmAbout& a) { return Twips(a.SSPanel4).Top(); }

    int scans = 0;
    int maintenance = 0;
};
}  // namespace

TEST_F(AboutBox, OpensModalWithThePictureAndTheVersionLine) {
    withAbout([&](frmAbout& a) {
        EXPECT_TRUE(a.isVisible());
        EXPECT_TRUE(a.isModal());
        EXPECT_TRUE(a.windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(Twips(&a).Left(), (1024 * 15 - Twips(&a).Width()) / 2);
        EXPECT_EQ(Twips(&a).Top(), (768 * 15 - Twips(&a).Height()) / 2);
        EXPECT_TRUE(a.Image1->isVisible());
        for (QWidget* hidden : std::initializer_list<QWidget*>{a.SSPanel5, a.SSPanel9, a.SSPanel8,
                                                               a.SSVersion, a.SSBuild, a.SSPanel40_1})
            EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
        EXPECT_FALSE(a.Timer1().running());
        EXPECT_EQ(a.SSPanel40_2->Caption(), "version 5.1 - Build 5.1.97.3.24");
        // The texts the start copied into the store are the box's own.
        EXPECT_EQ(read("Version", "Version"), a.SSVersion->Caption());
        EXPECT_EQ(read("Version", "Build"), a.SSBuild->Caption());
        EXPECT_EQ(a.findChild<SSPanel*>("SSPanel40(2)"), a.SSPanel40_2);
    });
}

TEST_F(AboutBox, PausesTheAlarmScanWhileOpenAndResumesWithAFreshPeriod) {
    fp.clock->advance(2000);  // 4 s into a period
    scans = 0;
    withAbout([&](frmAbout&) {
        EXPECT_EQ(panel->Timer3().interval(), 0);
        fp.clock->advance(20000);
        EXPECT_EQ(scans, 0);
        // The other timers go on under the box.
        EXPECT_TRUE(panel->Timer1().running());
    });
    EXPECT_EQ(panel->Timer3().interval(), 5000);
    fp.clock->advance(4999);
    EXPECT_EQ(scans, 0);
    fp.clock->advance(1);
    EXPECT_EQ(scans, 1);
}

TEST_F(AboutBox, AScanSwitchedOffStaysOff) {
    panel->SetAlarmCheckEnabled(false);
    withAbout([](frmAbout&) {});
    EXPECT_FALSE(panel->AlarmCheckEnabled());
    EXPECT_FALSE(panel->Timer3().running());
    fp.clock->advance(10000);
    EXPECT_EQ(scans, 0);
}

TEST_F(AboutBox, ChosenAgainWhileOpenItOpensNoSecondBox) {
    withAbout([&](frmAbout& a) {
        // A second box would wait for its own "ok": close it, and fail.
        QTimer::singleShot(0, panel.get(), [&] {
            if (panel->About() == &a) return;
            ADD_FAILURE() << "a second About box opened";
            panel->About()->done(0);
        });
        panel->ShowAbout();  // returns at once
        QCoreApplication::processEvents();
        EXPECT_EQ(panel->About(), &a);
        EXPECT_EQ(panel->Timer3().interval(), 0);
    });
    EXPECT_EQ(panel->Timer3().interval(), 5000);
}

TEST_F(AboutBox, OnlyOkClosesIt) {
    withAbout([&](frmAbout& a) {
        for (auto key : {Qt::Key_Escape, Qt::Key_Return}) {
            QTest::keyClick(&a, key);
            QTest::keyClick(a.SSCommand5, key);
        }
        EXPECT_TRUE(a.isVisible());
        QTest::mouseClick(a.SSCommand5, Qt::RightButton);
        EXPECT_TRUE(a.isVisible());
    });
}

TEST_F(AboutBox, TheBottomLineSwitchesToTheScrollingCredits) {
    withAbout([&](frmAbout& a) {
        EXPECT_EQ(creditsTop(a), 3400);
        dblClick(a.SSPanel7);
        EXPECT_FALSE(a.Image1->isVisible());
        for (QWidget* w : std::initializer_list<QWidget*>{a.SSPanel5, a.SSPanel9, a.SSPanel8})
            EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
        EXPECT_EQ(a.SSPanel9->Caption(), QString(49, '_'));
        fp.clock->advance(100);
        EXPECT_EQ(creditsTop(a), 3375);
        fp.clock->advance(900);
        EXPECT_EQ(creditsTop(a), 3150);

        // Back to the picture: the credits stop where they are, and go on from there.
        dblClick(a.SSPanel7);
        EXPECT_TRUE(a.Image1->isVisible());
        EXPECT_FALSE(a.SSPanel5->isVisible());
        EXPECT_FALSE(a.SSPanel9->isVisible());
        fp.clock->advance(1000);
        EXPECT_EQ(creditsTop(a), 3150);
        dblClick(a.SSPanel7);
        fp.clock->advance(100);
        EXPECT_EQ(creditsTop(a), 3125);

        // 399 more steps bring the top to -6850; the next tick starts them again from below.
        fp.clock->advance(399 * 100);
        EXPECT_EQ(creditsTop(a), -6850);
        fp.clock->advance(100);
        EXPECT_EQ(creditsTop(a), 3400);
        fp.clock->advance(100);
        EXPECT_EQ(creditsTop(a), 3375);
    });
    // A new loading puts them back, with the picture shown.
    withAbout([&](frmAbout& a) {
        EXPECT_EQ(creditsTop(a), 3400);
        EXPECT_TRUE(a.Image1->isVisible());
        EXPECT_FALSE(a.SSPanel5->isVisible());
        EXPECT_FALSE(a.Timer1().running());
    });
}

TEST_F(AboutBox, TheVersionLineSwitchesWithTheDesignCredit) {
    withAbout([&](frmAbout& a) {
        dblClick(a.SSPanel40_2);
        const QString credit = a.SSPanel40_2->Caption();
        EXPECT_NE(credit, "version 5.1 - Build 5.1.97.3.24");
        EXPECT_FALSE(credit.isEmpty());
        dblClick(a.SSPanel40_2);
        EXPECT_EQ(a.SSPanel40_2->Caption(), "version 5.1 - Build 5.1.97.3.24");
        dblClick(a.SSPanel40_2);
        EXPECT_EQ(a.SSPanel40_2->Caption(), credit);
    });
}

TEST_F(AboutBox, TheFifthDoubleClickOnTheHiddenSpotOpensMaintenance) {
    withAbout([&](frmAbout& a) {
        for (int i = 0; i < 4; ++i) dblClickSpot(a);
        EXPECT_EQ(maintenance, 0);
    });
    // The count lived with that showing.
    withAbout([&](frmAbout& a) {
        dblClickSpot(a);
        EXPECT_EQ(maintenance, 0);
        for (int i = 0; i < 3; ++i) dblClickSpot(a);
        EXPECT_EQ(maintenance, 0);
        dblClickSpot(a);
        EXPECT_EQ(maintenance, 1);
        for (int i = 0; i < 5; ++i) dblClickSpot(a);
        EXPECT_EQ(maintenance, 2);
    });
}

TEST_F(AboutBox, TheCreditsCoverTheHiddenSpot) {
    withAbout([&](frmAbout& a) {
        dblClick(a.SSPanel7);
        for (int i = 0; i < 5; ++i) dblClickSpot(a);
        EXPECT_EQ(maintenance, 0);
        dblClick(a.SSPanel7);
        for (int i = 0; i < 5; ++i) dblClickSpot(a);
        EXPECT_EQ(maintenance, 1);
    });
}

TEST_F(AboutBox, WithoutAMaintenanceDialogTheSpotDoesNothing) {
    panel->hooks().ShowMaintenance = {};
    withAbout([&](frmAbout& a) {
        for (int i = 0; i < 6; ++i) dblClickSpot(a);
        EXPECT_TRUE(a.isVisible());
    });
}
