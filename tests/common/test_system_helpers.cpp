// The shared helpers: folders, the version test, the Tahoma test, centring, help, and the frame
// of the captionless windows.
#include "FakePlatform.h"
#include "common/CommonDialog.h"
#include "common/DialogChrome.h"
#include "common/SystemHelpers.h"
#include "controls/SSControls.h"
#include "controls/Twips.h"
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

// Runs the shared helpers against fake system, screen and help objects: a test fills in what the
// system reports, calls the helper and compares the answer. The title strip and close box are
// built on a real frameless window and driven by mouse events, the box being added to the strip
// that AddTitleStrip returns. Sizes set through Twips count 15 to the pixel, while window
// positions and mouse points are in pixels. The folder, version and font helpers must also cope
// with a system that reports nothing.
TEST(SystemHelpers, FoldersAlwaysEndInABackslash) {
    FakeSystemInfo sys;
    struct Case {
        std::optional<QString> reported;
        const char* expected;
    } cases[] = {
        {QStringLiteral("C:\\Windows"), "C:\\Windows\\"},
        {QStringLiteral("D:\\"), "D:\\"},
        {QStringLiteral("C:\\WINDOWS\\"), "C:\\WINDOWS\\"},
        {std::nullopt, ""},
    };
    for (const Case& c : cases) {
        sys.windowsDir = c.reported;
        sys.systemDir = c.reported;
        EXPECT_EQ(GetWindowsDir(sys), QString::fromLatin1(c.expected));
        EXPECT_EQ(GetSystemDir(sys), QString::fromLatin1(c.expected));
    }
    sys.windowsDir = QStringLiteral("C:\\Windows");
    EXPECT_EQ(GetWindowsDir(sys).toUpper() + QStringLiteral("notepad.exe"),
              QStringLiteral("C:\\WINDOWS\\notepad.exe"));
}

TEST(SystemHelpers, PlatformIdAndTheBuildsLowWord) {
    FakeSystemInfo sys;
    // The build arrives with other bits in its high word. Only the low 16 bits are kept, so
    // 0x04000000 | 950 reads back as 950.
    sys.os = OsVersion{4, 0, 0x04000000u | 950u, 1};
    ASSERT_TRUE(PlatformId(sys));
    EXPECT_EQ(PlatformId(sys)->platformId, 1u);
    EXPECT_EQ(PlatformId(sys)->build, 950u);
    sys.os = OsVersion{4, 0, 0x04000000u | 1111u, 1};
    EXPECT_EQ(PlatformId(sys)->build, 1111u);
    sys.os = OsVersion{4, 0, 1381, 0};
    EXPECT_EQ(PlatformId(sys)->platformId, 0u);
    sys.os = std::nullopt;
    EXPECT_FALSE(PlatformId(sys));
}

TEST(SystemHelpers, TahomaOnlyForTheExactLowerCaseName) {
    FakeSystemInfo sys;
    sys.windowsDir = QStringLiteral("c:\\windows");
    // The doubled backslash is part of the path looked up: the folder already ends in one and
    // \fonts follows it. The fake keeps its files under upper-case keys.
    const QString pattern = QStringLiteral("C:\\WINDOWS\\\\fonts\\tahoma.ttf");
    for (const auto& [found, expected] :
         {std::pair{"tahoma.ttf", true}, {"TAHOMA.TTF", false}, {"", false}}) {
        sys.files[pattern.toUpper()] = QString::fromLatin1(found);
        EXPECT_EQ(TahomaInstalled(sys), expected) << found;
    }
    sys.windowsDir = std::nullopt;
    EXPECT_FALSE(TahomaInstalled(sys));
}

TEST(SystemHelpers, CentreOnScreenKeepsTheSize) {
    FakeScreen screen;
    QWidget w;
    Twips(&w).Move(0, 0, 4500, 3000);
    CentreOnScreen(&w, screen);
    // The fake screen measures 15360 x 11520 twips, which puts the window at left 5430 and top
    // 4260.
    EXPECT_EQ(Twips(&w).Left(), (15360 - 4500) / 2);
    EXPECT_EQ(Twips(&w).Top(), (11520 - 3000) / 2);
    EXPECT_EQ(Twips(&w).Width(), 4500);
}

TEST(SystemHelpers, HelpAtAContextOrTheContents) {
    FakePlatform fp;
    QWidget w;
    CommonDialog dialog(&w, *fp.platform.dialogs, *fp.platform.help);
    ShowHelpTopic(dialog, 5);
    ShowHelpTopic(dialog, std::nullopt);
    ShowHelpTopic(dialog, 11);
    ASSERT_EQ(fp.help->shown.size(), 3u);
    EXPECT_EQ(fp.help->shown[0], std::optional(5));
    EXPECT_EQ(fp.help->shown[1], std::nullopt);
    EXPECT_EQ(fp.help->shown[2], std::optional(11));
    EXPECT_EQ(dialog.HelpFile(), QStringLiteral("vantaSTRIP42.hlp"));
    EXPECT_TRUE(fp.dialogs->boxes.empty());
}

// Help that cannot be opened says so, once for each attempt, and the window it came from goes on.
TEST(SystemHelpers, HelpThatCannotBeOpenedSaysSoOnce) {
    FakePlatform fp;
    fp.help->fails = QStringLiteral("No program to show web pages was found on this desktop.");
    QWidget w;
    CommonDialog dialog(&w, *fp.platform.dialogs, *fp.platform.help);
    ShowHelpTopic(dialog, 5);
    ASSERT_EQ(fp.dialogs->boxes.size(), 1u);
    EXPECT_EQ(fp.dialogs->events, (std::vector<QString>{"beep", "box"}));
    EXPECT_EQ(fp.dialogs->boxes[0].text, QStringLiteral("The help pages could not be opened.\r\rNo program to show web "
                                                         "pages was found on this desktop."));
    EXPECT_EQ(fp.dialogs->boxes[0].style, 48);
    EXPECT_EQ(fp.dialogs->boxes[0].title, QStringLiteral("vantaSTRIP42"));
    ShowHelpTopic(dialog, std::nullopt);
    EXPECT_EQ(fp.dialogs->boxes.size(), 2u);
}

namespace {
// Drags with whichever button is passed. A drag by (30, 20) presses at (5, 5) and releases at (35,
// 25), both in the surface's own pixels.
void leftDrag(QWidget* surface, Qt::MouseButton button, QPoint by) {
    QTest::mousePress(surface, button, {}, QPoint(5, 5));
    const QPointF to = QPointF(5, 5) + by;
    // A move names no button of its own; the held one travels in the buttons argument, where a
    // drag handler looks for it.
    QMouseEvent move(QEvent::MouseMove, to, surface->mapToGlobal(to), Qt::NoButton, button, Qt::NoModifier);
    QApplication::sendEvent(surface, &move);
    QTest::mouseRelease(surface, button, {}, to.toPoint());
}
}  // namespace

TEST(DialogChrome, TitleStripDragsWithTheLeftButtonOnly) {
    QWidget dialog(nullptr, Qt::FramelessWindowHint);
    Twips(&dialog).Move(1500, 1500, 6000, 4000);
    SSPanel* strip = AddTitleStrip(&dialog, QStringLiteral("SSPanel2"), QStringLiteral("Alarms"), 6000, 285);
    dialog.show();
    EXPECT_EQ(strip->Caption(), QStringLiteral(" alarms"));
    EXPECT_EQ(Twips(strip).Height(), 285);
    EXPECT_EQ(Twips(strip).Width(), 6000);
    const QPoint start = dialog.pos();
    // The right-button drag goes first and must leave the window in place, so that start still
    // holds for the left-button drag.
    leftDrag(strip, Qt::RightButton, QPoint(30, 30));
    EXPECT_EQ(dialog.pos(), start);
    leftDrag(strip, Qt::LeftButton, QPoint(30, 20));
    EXPECT_EQ(dialog.pos(), start + QPoint(30, 20));
}

TEST(DialogChrome, CloseBoxLooksPressedAndClosesOnClick) {
    QWidget dialog(nullptr, Qt::FramelessWindowHint);
    Twips(&dialog).Move(0, 0, 6000, 4000);
    SSPanel* strip =
        AddTitleStrip(&dialog, QStringLiteral("SSPanel1"), QStringLiteral("Add Alarm"), 6000, 285);
    int closes = 0;
    // The callback only counts, so the box outlives its own click and can be checked further.
    SSPanel* box = AddCloseBox(strip, QStringLiteral("SSPanel8"), [&] { ++closes; });
    dialog.show();
    EXPECT_EQ(box->Caption(), QStringLiteral("X"));
    EXPECT_EQ(Twips(box).Top(), 30);
    EXPECT_EQ(Twips(box).Width(), 285);
    EXPECT_EQ(Twips(box).Height(), 240);
    EXPECT_EQ(box->BevelOuter(), 0);
    // The bevel follows the press whichever button is held, going from 0 to 1 and back to 0 on
    // release.
    QTest::mousePress(box, Qt::RightButton, {}, QPoint(3, 3));
    EXPECT_EQ(box->BevelOuter(), 1);
    QTest::mouseRelease(box, Qt::RightButton, {}, QPoint(3, 3));
    EXPECT_EQ(box->BevelOuter(), 0);
    EXPECT_EQ(closes, 0);  // only a click closes
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(closes, 1);
}
