// The dialog's pages as designed: the quick-launch controls in the right half below the
// secondary styles, a picture at the left of every accessory box, the pictures of the warning
// and tray frames.
#include "PreferencesFixture.h"
#include "controls/SSControls.h"
#include "controls/Twips.h"
#include "preferences/PreferenceTables.h"
#include <QLabel>

namespace {

// Measures the loaded dialog's layout in twips by comparing the rectangles of its controls, and
// checks that the pictures are in place. Each test calls loaded() on the panel that SetUp()
// started and commits nothing.
class PreferencesDesign : public PreferencesFixture {
protected:
    void SetUp() override { start(); }
    // A control's place within its page, in twips.
    static QRectF onPage(QWidget* w, QWidget* page) {
        // Controls sit in different frames and their own coordinates are relative to those;
        // mapping to one page makes them comparable.
        const QPoint at = w->mapTo(page, QPoint(0, 0));
        return QRectF(PixelsToTwips(at.x()), PixelsToTwips(at.y()), Twips(w).Width(), Twips(w).Height());
    }
};

TEST_F(PreferencesDesign, TheQuickLaunchFrameStandsInTheRightHalfBelowTheStyles) {
    frmPreference& d = loaded();
    QWidget* page = d.SSSecondary;
    const QRectF quickLaunch = onPage(d.Frame(8), page);
    const QRectF styles = onPage(d.Frame(6), page);
    const QRectF fontAndColour = onPage(d.Frame(5), page);
    // QRectF's bottom() is top plus height, so frames that just touch still pass.
    EXPECT_GE(quickLaunch.top(), styles.bottom());
    EXPECT_EQ(quickLaunch.left(), styles.left());
    EXPECT_GE(quickLaunch.left(), fontAndColour.right()) << "the font and colours stand left of it";
    EXPECT_GT(quickLaunch.center().x(), Twips(page).Width() / 2);
    EXPECT_GE(onPage(d.Check(33), page).top(), styles.bottom()) << "its box above it";
    EXPECT_LE(onPage(d.Check(33), page).bottom(), quickLaunch.top());
}

TEST_F(PreferencesDesign, EveryAccessoryBoxHasAPictureAtItsLeft) {
    frmPreference& d = loaded();
    QWidget* frame = d.Frame(9);
    for (const prefs::AccessoryBox& a : prefs::kAccessoryBoxes) {
        SCOPED_TRACE(a.key);
        // The picture is found by object name, Image followed by the table's key, so a label and
        // its key have to be renamed together.
        auto* picture = frame->findChild<QLabel*>(QStringLiteral("Image") + QString::fromLatin1(a.key));
        ASSERT_NE(picture, nullptr);
        EXPECT_FALSE(picture->pixmap().isNull());
        const QRectF box = onPage(d.Check(a.box), frame);
        const QRectF at = onPage(picture, frame);
        EXPECT_LE(at.right(), box.left());
        // At 15 twips to the pixel the gap stays under 20 pixels, and the centres below are less
        // than 4 pixels apart.
        EXPECT_GT(at.right(), box.left() - 300) << "right beside the box";
        EXPECT_LT(std::abs(at.center().y() - box.center().y()), 60);
    }
}

TEST_F(PreferencesDesign, TheWarningAndTrayFramesCarryTheirPictures) {
    frmPreference& d = loaded();
    const struct { int image, frame; } pictures[] = {{43, 7}, {44, 7}, {45, 11}};
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.image);
        QLabel* image = d.Image(p.image);
        ASSERT_NE(image, nullptr);
        // geometry() is given in the parent's coordinates, so the containment check below needs
        // the frame as the direct parent.
        EXPECT_EQ(image->parentWidget(), d.Frame(p.frame));
        EXPECT_FALSE(image->pixmap().isNull());
        EXPECT_TRUE(d.Frame(p.frame)->rect().contains(image->geometry()));
        // isHidden() asks for the label's own flag, so it works with the page not in front.
        EXPECT_FALSE(image->isHidden());
    }
    // Clear of the frames' other controls.
    EXPECT_FALSE(d.Image(43)->geometry().intersects(d.Panel(5)->geometry()));
    EXPECT_FALSE(d.Image(45)->geometry().intersects(d.Check(37)->geometry()));
}

}  // namespace
