// The low-disk warning and a modal dialog on a real window manager: the warning never lies over
// the About box, whose modality would block its buttons; it waits, and comes up usable after.
#include "AboutBoxOpen.h"
#include "DesktopX11.h"
#include "PanelFixture.h"
#include "app/Program.h"
#include "controls/SSControls.h"
#include "panel/frmAbout.h"
#include "panel/frmResetWarning.h"
#include <QTimer>

using namespace desktop;

namespace {

class LowDiskOnTheDesktop : public PanelFixture {
protected:
    void SetUp() override {
        // Drive Q stands for nothing: it counts as full, so every check warns.
        stored("Warn", "Warn", "Yes");
        stored("Warn", "WarnDrive", "Q");
        stored("Warn", "WarnCapacity", "20");
        program = std::make_unique<Program>(fp.platform);
        program->Start();
        fp.clock->advance(2000);  // the panel shows
        ASSERT_TRUE(QTest::qWaitFor([&] { return Viewable(Id(panel().windowHandle())); }, 5000));
    }
    void TearDown() override { MoveTo(QPoint(500, 400)); }

    frmClock& panel() { return program->clock(); }
    void check() { fp.clock->advance(25000); }
    frmResetWarning* warning() { return panel().ResetWarning(); }
    bool warningOnScreen() { return warning() && Viewable(Id(warning()->windowHandle())); }
    void withAboutBox(const std::function<void(frmAbout&)>& body) {
        WithAboutBox(panel(), body);
        Settle();
    }
    // The warning on top of all windows, above the program's other windows, and taking the mouse:
    // its button, clicked where it is on the screen, closes it.
    void expectUsableWarningClosedBy(SSCommand* frmResetWarning::*button) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return warningOnScreen(); }, 3000)) << "no warning on the screen";
        const xcb_window_t w = Id(warning()->windowHandle());
        EXPECT_TRUE(QTest::qWaitFor([&] { return HasState(w, "_NET_WM_STATE_ABOVE"); }, 3000));
        Settle();
        SSCommand* b = warning()->*button;
        MoveTo(ScreenRect(w).topLeft() + b->mapTo(warning(), b->rect().center()));
        Click(1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return warning() == nullptr; }, 3000)) << "its button did nothing";
    }

    std::unique_ptr<Program> program;
};

}  // namespace

TEST_F(LowDiskOnTheDesktop, AWarningDueUnderTheAboutBoxWaitsAndComesUpUsableAfterIt) {
    withAboutBox([&](frmAbout&) {
        check();
        Settle(300);
        EXPECT_FALSE(warningOnScreen()) << "the warning came up over the About box";
        EXPECT_EQ(fp.dialogs->beeps, 0);
    });
    EXPECT_FALSE(warningOnScreen());
    check();  // the first check after the box has closed
    EXPECT_EQ(fp.dialogs->beeps, 1);
    expectUsableWarningClosedBy(&frmResetWarning::SSCommand5);  // " ok... warn me again later"
}

TEST_F(LowDiskOnTheDesktop, AnOpenWarningStepsDownBelowTheAboutBoxAndBackOnTopAfter) {
    check();
    ASSERT_TRUE(QTest::qWaitFor([&] { return warningOnScreen(); }, 3000));
    const xcb_window_t w = Id(warning()->windowHandle());
    ASSERT_TRUE(QTest::qWaitFor([&] { return HasState(w, "_NET_WM_STATE_ABOVE"); }, 3000));
    withAboutBox([&](frmAbout& about) {
        const xcb_window_t box = Id(about.windowHandle());
        EXPECT_TRUE(QTest::qWaitFor([&] { return StackIndex(box) > StackIndex(w); }, 3000))
            << "the warning lies over the About box";
        EXPECT_FALSE(HasState(w, "_NET_WM_STATE_ABOVE"));
        check();  // a check while the box is open raises nothing over it
        Settle(300);
        EXPECT_GT(StackIndex(box), StackIndex(w)) << "the check raised the warning over the About box";
        EXPECT_TRUE(warningOnScreen());
    });
    expectUsableWarningClosedBy(&frmResetWarning::SSCommand2);  // "ok... don't warn me again"
    EXPECT_EQ(read("Warn", "Warn"), "No");
}
