// The notification-area icon in a real tray host (trayer), clicked with the X server's pointer:
// it acts on the release, a double-click is two releases, and a modal dialog blocks the
// program's windows but never the icon.
#include "AboutBoxOpen.h"
#include "DesktopX11.h"
#include "PanelFixture.h"
#include "app/Program.h"
#include "panel/frmAbout.h"
#include "platform/TrayIconX11.h"
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QToolTip>

using namespace desktop;

namespace {

// Counts the panel's hides and shows.
class Toggles : public QObject {
public:
    int hides = 0, shows = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Hide) ++hides;
        if (e->type() == QEvent::Show) ++shows;
        return QObject::eventFilter(o, e);
    }
};

class TrayOnTheDesktop : public PanelFixture {
protected:
    void SetUp() override {
        fp.platform.tray = MakeDesktopTray();
        tray = dynamic_cast<TrayIconX11*>(fp.platform.tray.get());
        ASSERT_NE(tray, nullptr) << "not the X11 tray icon";
        stored("Warn", "Tray", "Yes");
        program = std::make_unique<Program>(fp.platform);
        program->Start();
        fp.clock->advance(2000);  // the panel shows
        ASSERT_TRUE(QTest::qWaitFor([&] { return tray->docked() && Viewable(tray->windowId()); }, 5000))
            << "the icon is not in the tray";
        // The host sizes the icon from its size hints: a window it mapped too early gets one pixel.
        Settle(300);
        EXPECT_GE(ScreenRect(tray->windowId()).width(), 16) << "the icon's width in pixels";
        ASSERT_TRUE(QTest::qWaitFor([&] { return panelOnScreen(); }, 5000));
        panel().installEventFilter(&toggles);
        Settle();
        MoveTo(ScreenRect(tray->windowId()).center());
        Settle();
    }
    void TearDown() override {
        if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
        MoveTo(QPoint(500, 400));  // away from the icon for the next test
    }

    frmClock& panel() { return program->clock(); }
    bool panelOnScreen() { return Viewable(Id(panel().windowHandle())); }
    static QWidget* openMenu() { return QApplication::activePopupWidget(); }
    void expectPanel(bool onScreen, const char* after) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return panelOnScreen() == onScreen; }, 3000))
            << "the panel is " << (panelOnScreen() ? "shown" : "hidden") << " after " << after;
    }
    // An open menu goes before the box does.
    void withAboutBox(const std::function<void()>& body) {
        WithAboutBox(panel(), [&](frmAbout&) {
            body();
            if (QWidget* menu = openMenu()) menu->close();
        });
    }

    TrayIconX11* tray = nullptr;
    std::unique_ptr<Program> program;
    Toggles toggles;
};

}  // namespace

TEST_F(TrayOnTheDesktop, APressAloneDoesNothingTheReleaseActs) {
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 3000)) << "no tip over the icon";
    EXPECT_EQ(QToolTip::text(), "vantaSTRIP42 is active");
    Press(1);
    Settle(300);
    EXPECT_TRUE(panelOnScreen()) << "the left press hid the panel";
    Release(1);
    expectPanel(false, "the left release");
    Click(1);
    expectPanel(true, "a second left click");

    Press(3);
    Settle(300);
    EXPECT_EQ(openMenu(), nullptr) << "the right press opened the menu";
    Release(3);
    EXPECT_TRUE(QTest::qWaitFor([&] { return openMenu() != nullptr; }, 3000))
        << "the right release opened no menu";
    // The icon's form of the main menu: no configuration entries.
    EXPECT_FALSE(panel().menu().entry(QStringLiteral("mnuPreference"))->isVisible());
    EXPECT_TRUE(panelOnScreen());
}

namespace {

// A button report of the input extension as the X server sends it to the icon: device is the
// pointer (2) or the physical device behind it (4), which is the source of both.
void SendButton(quint32 window, bool press, int button, quint16 device, quint32 time) {
    xcb_query_extension_reply_t* ext =
        xcb_query_extension_reply(X(), xcb_query_extension(X(), 15, "XInputExtension"), nullptr);
    ASSERT_TRUE(ext && ext->present) << "no input extension";
    alignas(8) unsigned char raw[96] = {};
    raw[0] = XCB_GE_GENERIC;
    raw[1] = ext->major_opcode;
    std::free(ext);
    const quint16 type = press ? 4 : 5, source = 4;
    const quint32 detail = quint32(button), root = Root();
    std::memcpy(raw + 8, &type, 2);
    std::memcpy(raw + 10, &device, 2);
    std::memcpy(raw + 12, &time, 4);
    std::memcpy(raw + 16, &detail, 4);
    std::memcpy(raw + 20, &root, 4);
    std::memcpy(raw + 24, &window, 4);
    std::memcpy(raw + 56, &source, 2);
    qintptr result = 0;
    QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", raw, &result);
}

}  // namespace

// A click comes from the pointer and from the device behind it, their times a millisecond apart
// at times, in the order a busy server sent them: each click acts once and never sticks.
TEST_F(TrayOnTheDesktop, EachClickActsOnceWhateverItsDuplicatesTimes) {
    const quint32 w = tray->windowId();
    const auto click = [&](int button, quint32 t) {
        SendButton(w, true, button, 4, t);
        SendButton(w, false, button, 4, t + 1);
        SendButton(w, true, button, 2, t + 1);
        SendButton(w, false, button, 2, t + 1);
        QTest::qWait(50);
    };
    click(1, 1000);
    expectPanel(false, "one left click");
    click(1, 2000);
    expectPanel(true, "a second left click");
    EXPECT_EQ(toggles.hides, 1);
    EXPECT_EQ(toggles.shows, 1);
    click(3, 3000);
    EXPECT_TRUE(QTest::qWaitFor([&] { return openMenu() != nullptr; }, 3000))
        << "the right click opened no menu";
}

TEST_F(TrayOnTheDesktop, ADoubleClickIsTwoReleases) {
    Click(1, 2);
    Settle(300);
    EXPECT_TRUE(QTest::qWaitFor([&] { return toggles.hides == 1 && toggles.shows == 1; }, 3000))
        << toggles.hides << " hides, " << toggles.shows << " shows";
    expectPanel(true, "a double-click");
    Click(1, 2);
    Settle(300);
    EXPECT_EQ(toggles.hides, 2);
    EXPECT_EQ(toggles.shows, 2);
}

// The About box blocks the panel (a double-click on its row opens no menu) but not the icon.
TEST_F(TrayOnTheDesktop, UnderAModalDialogTheIconStillWorksAndThePanelIsBlocked) {
    withAboutBox([&] {
        ASSERT_NE(QGuiApplication::modalWindow(), nullptr);
        const QRect panelRect = ScreenRect(Id(panel().windowHandle()));
        MoveTo(panelRect.topLeft() + QPoint(20, panelRect.height() / 2));
        Click(1, 2);
        Settle(300);
        EXPECT_EQ(openMenu(), nullptr) << "the panel took a double-click through the modal dialog";

        MoveTo(ScreenRect(tray->windowId()).center());
        Click(1);
        expectPanel(false, "a left click under the About box");
        Click(1);
        expectPanel(true, "a second left click under the About box");
        Click(3);
        EXPECT_TRUE(QTest::qWaitFor([&] { return openMenu() != nullptr; }, 3000))
            << "the right click under the About box opened no menu";
    });
}
