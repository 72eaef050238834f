// The note window: the resizing rule, the sliding toolbar, the title strip, HIDE and the sizing
// border.
#include "QuickNoteFixture.h"
#include <QMouseEvent>

namespace {
// Each test starts with the note window open and its toolbar hidden. Window sizes are in twips and
// Qt points in pixels, at 15 twips to the pixel.
class NoteWindow : public QuickNoteFixture {
protected:
    void SetUp() override {
        start();
        choose("mnuViewQuickNote");
    }
    SSPanel* toolbar() { return win().SSPanel1; }
    SSPanel* strip() { return win().SSPanel2; }
    // The control seen at a point of the window (twips within the client, below the border).
    QWidget* seenAt(double x, double y) {
        // childAt returns the innermost widget at the point, so the loop climbs to the child lying
        // directly in the client. That shows which of two overlapping panels is in front; where no
        // child lies, the result is null.
        QWidget* client = win().findChild<QWidget*>("client");
        QWidget* w = client->childAt(TwipsToPixels(x), TwipsToPixels(y));
        while (w && w->parentWidget() != client) w = w->parentWidget();
        return w;
    }
    void press(QWidget* w, Qt::MouseButton b) { QTest::mousePress(w, b, {}, QPoint(20, 5)); }
    void release(QWidget* w, Qt::MouseButton b) { QTest::mouseRelease(w, b, {}, QPoint(20, 5)); }
    // Sends to the window itself, not to the widget under the point, so the sizing border answers.
    // The global position is worked out from where the window stands at the call, so it shifts
    // once a drag has moved the window.
    void sendMouse(QEvent::Type type, QPoint local, Qt::MouseButtons held) {
        QMouseEvent e(type, local, win().mapToGlobal(local),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, {});
        QApplication::sendEvent(&win(), &e);
    }
};
}  // namespace

// The rows follow fixed differences from the final size. The note is 180 twips narrower than the
// window, its margin 300 less again, the toolbar 115 narrower: 4395 gives 4215, 3915 and 4280.
// SSPanel14 is 380 lower than the window, the note 440, or 720 with the toolbar out: 4000 gives
// 3620 and 3280. The last row lies one twip under both minimums.
TEST_F(NoteWindow, ResizingRule) {
    struct Case {
        bool toolbar;
        double height, width;  // set by the program
        double expectHeight, expectWidth;
        double noteTop, noteHeight, noteWidth, margin, toolbarWidth, panelHeight;
    } cases[] = {
        {false, 2910, 4395, 2910, 4395, 30, 2470, 4215, 3915, 4280, 2530},
        {false, 1000, 3000, 2000, 4350, 30, 1560, 4170, 3870, 4235, 1620},
        {true, 4000, 6000, 4000, 6000, 310, 3280, 5820, 5520, 5885, 3620},
        {true, 1999, 4349, 2000, 4350, 310, 1280, 4170, 3870, 4235, 1620},
    };
    for (const Case& c : cases) {
        // The toolbar state carries over from row to row, so it is switched only where the row
        // wants the other one.
        if (c.toolbar != win().NoteToolbarShown())
            c.toolbar ? win().ShowNoteToolbar() : win().HideNoteToolbar();
        win().SetSize(c.height, c.width);
        EXPECT_EQ(noteGeometry().Height(), c.expectHeight) << c.height;
        EXPECT_EQ(noteGeometry().Width(), c.expectWidth) << c.width;
        EXPECT_EQ(Twips(win().RTB1).Top(), c.noteTop);
        EXPECT_EQ(Twips(win().RTB1).Height(), c.noteHeight) << c.height;
        EXPECT_EQ(Twips(win().RTB1).Width(), c.noteWidth) << c.width;
        EXPECT_EQ(win().RTB1->RightMargin(), c.margin) << c.width;
        EXPECT_EQ(Twips(toolbar()).Width(), c.toolbarWidth) << c.width;
        EXPECT_EQ(Twips(win().SSPanel14).Height(), c.panelHeight) << c.height;
    }
}

TEST_F(NoteWindow, TheUserCannotMakeItSmallerThanTheMinimum) {
    // 200 by 100 pixels would be 3000 by 1500 twips, below both minimums.
    win().resize(200, 100);  // as the window system would
    EXPECT_EQ(noteGeometry().Width(), 4350);
    EXPECT_EQ(noteGeometry().Height(), 2000);
    win().resize(500, 300);
    EXPECT_EQ(noteGeometry().Width(), 7500);
    EXPECT_EQ(noteGeometry().Height(), 4500);
    EXPECT_EQ(Twips(win().RTB1).Width(), 7320);
    EXPECT_EQ(Twips(win().RTB1).Height(), 4060);
}

TEST_F(NoteWindow, TheSizingBorderResizesFromItsEdge) {
    const QPoint start(win().width() - 1, win().height() / 2);  // the right edge
    sendMouse(QEvent::MouseButtonPress, start, Qt::LeftButton);
    sendMouse(QEvent::MouseMove, start + QPoint(60, 40), Qt::LeftButton);
    sendMouse(QEvent::MouseButtonRelease, start + QPoint(60, 40), Qt::NoButton);
    EXPECT_EQ(noteGeometry().Width(), 4395 + 60 * 15);
    EXPECT_EQ(noteGeometry().Height(), 2910);  // the right edge changes the width alone
    // Dragged far inwards, the left edge stops at the minimum; the right edge stays put.
    const int right = win().x() + win().width();
    sendMouse(QEvent::MouseButtonPress, QPoint(0, 50), Qt::LeftButton);
    // The window is 353 pixels wide by now and the minimum is 290 (4350 / 15), so the left edge
    // can move in by 63 pixels, not 1000.
    sendMouse(QEvent::MouseMove, QPoint(1000, 50), Qt::LeftButton);
    sendMouse(QEvent::MouseButtonRelease, QPoint(1000, 50), Qt::NoButton);
    EXPECT_EQ(noteGeometry().Width(), 4350);
    EXPECT_EQ(win().x() + win().width(), right);
}

TEST_F(NoteWindow, TheToolbarSlidesOutOnAClickAndBackOnlyOnTheStripsRightButton) {
    const double noteHeight = Twips(win().RTB1).Height();
    EXPECT_FALSE(win().NoteToolbarShown());
    EXPECT_EQ(Twips(toolbar()).Top(), 0);
    EXPECT_EQ(seenAt(100, 150), strip());  // behind the title strip
    QTest::mouseClick(win().RTB1->viewport(), Qt::LeftButton);
    EXPECT_TRUE(win().NoteToolbarShown());
    EXPECT_EQ(Twips(toolbar()).Top(), 280);
    // The toolbar takes its 280 twips from the note: the top moves from 30 to 310 and the height
    // shrinks as much, so the bottom edge stays.
    EXPECT_EQ(Twips(win().RTB1).Top(), 310);
    EXPECT_EQ(Twips(win().RTB1).Height(), noteHeight - 280);
    EXPECT_EQ(seenAt(100, 430), toolbar());  // in front of the note's panel
    // A second click, a right click in the note, the strip's left and middle buttons: nothing.
    QTest::mouseClick(win().RTB1->viewport(), Qt::LeftButton);
    QTest::mouseClick(win().RTB1->viewport(), Qt::RightButton);
    QTest::mouseClick(strip(), Qt::LeftButton, {}, QPoint(200, 5));
    QTest::mouseClick(strip(), Qt::MiddleButton, {}, QPoint(200, 5));
    EXPECT_TRUE(win().NoteToolbarShown());
    EXPECT_EQ(Twips(win().RTB1).Height(), noteHeight - 280);
    // It survives hiding and showing.
    choose("mnuHideQuickNote");
    choose("mnuViewQuickNote");
    EXPECT_TRUE(win().NoteToolbarShown());
    // A press alone is enough, with no release: the strip acts as the button goes down, and the
    // same button brings the toolbar out again.
    QTest::mousePress(strip(), Qt::RightButton, {}, QPoint(200, 5));
    EXPECT_FALSE(win().NoteToolbarShown());
    EXPECT_EQ(Twips(toolbar()).Top(), 0);
    EXPECT_EQ(Twips(win().RTB1).Top(), 30);
    EXPECT_EQ(Twips(win().RTB1).Height(), noteHeight);
    QTest::mousePress(strip(), Qt::RightButton, {}, QPoint(200, 5));
    EXPECT_TRUE(win().NoteToolbarShown());
}

TEST_F(NoteWindow, HideWithAnyButtonHidesAndWritesTheGeometry) {
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton}) {
        choose("mnuViewQuickNote");
        noteGeometry().Move(600, 750, 5000, 3300);
        box().setText("kept");
        // The press only sinks the button and leaves the window in view; hiding waits for the
        // release.
        press(win().SSPanel12, b);
        EXPECT_EQ(win().SSPanel12->BevelOuter(), 1);
        EXPECT_TRUE(win().isVisible());
        release(win().SSPanel12, b);
        EXPECT_EQ(win().SSPanel12->BevelOuter(), 0);
        EXPECT_FALSE(win().isVisible());
        EXPECT_EQ(states(), kHiddenStates);
        EXPECT_EQ(read(kQuickNote, "Height"), QStringLiteral("3300"));
        EXPECT_EQ(read(kQuickNote, "Left"), QStringLiteral("600"));
        EXPECT_EQ(box().Text(), QStringLiteral("kept"));
        EXPECT_FALSE(QFile::exists(noteFilePath()));  // the text reaches the file only at exit
    }
}

TEST_F(NoteWindow, TheWindowSystemClosingItHidesIt) {
    box().setText("still here");
    // QWidget::close returns false when the close event is refused. The window refuses it and
    // hides instead, so the note text is still there at the next showing.
    EXPECT_FALSE(win().close());
    EXPECT_FALSE(win().isVisible());
    EXPECT_EQ(states(), kHiddenStates);
    EXPECT_TRUE(read(kQuickNote, "Height").has_value());
    choose("mnuViewQuickNote");
    EXPECT_EQ(box().Text(), QStringLiteral("still here"));
}
