#pragma once
// The About box open on the real desktop: modal, in its own event loop, as the menu opens it.
#include "DesktopX11.h"
#include "panel/frmAbout.h"
#include "panel/frmClock.h"
#include "panel/frmMenu.h"
#include <QAction>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace desktop {

// Runs body once the box is on the screen, then closes the box.
inline void WithAboutBox(frmClock& panel, const std::function<void(frmAbout&)>& body) {
    bool ran = false;
    QTimer::singleShot(0, &panel, [&] {
        frmAbout* about = panel.About();
        if (!about) return;
        ran = true;
        EXPECT_TRUE(QTest::qWaitFor([&] { return Viewable(Id(about->windowHandle())); }, 3000));
        Settle();
        body(*about);
        about->reject();
    });
    panel.menu().entry(QStringLiteral("mnuVersion"))->trigger();
    EXPECT_TRUE(ran) << "the About box did not open";
}

}  // namespace desktop
