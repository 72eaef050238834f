// The pages' controls and the preview they drive: style options and lists, flood boxes, colours,
// fonts, the quick-launch controls, Browse..., the warning and the position.
#include "PreferencesFixture.h"
#include "controls/VbColor.h"

namespace {
// Opens the dialog in the constructor, so each test body begins with a freshly loaded one of its
// own. Panel(2) with its overlay Label1 is the primary preview, and Panel(3) with Label2 the
// secondary; the tests click a control and read the result from these.
class Pages : public PreferencesFixture {
protected:
    Pages() {
        start();
        loaded();
    }
    frmPreference& d() { return *dialog; }
};

// One row for a style option. The numbers in lists are the Combo indexes that must be enabled, all
// others of that row's group being disabled. percent counts only when floods is true, because the
// tests return before reading it otherwise.
struct OptionCase {
    int option;
    std::vector<int> lists;
    const char* sample;
    bool floods;
    int percent;
};
// Pages already derives from a fixture, so the parameter comes in through WithParamInterface and
// not through TestWithParam.
class PrimaryOption : public Pages, public ::testing::WithParamInterface<OptionCase> {};
TEST_P(PrimaryOption, EnablesItsListsAndShowsItsSample) {
    const OptionCase c = GetParam();
    // Cleared first, so that the check for FloodType 0 holds whatever was loaded and the later
    // click is sure to tick the box.
    d().Check(34)->setValue(false);
    click(d().Option(c.option));
    // Goes through the whole primary group, not just the expected lists. For option 8, lists 7, 8
    // and 9 must be enabled and 1, 2, 3, 6 and 13 disabled.
    for (int list : {1, 2, 3, 6, 7, 8, 9, 13})
        EXPECT_EQ(d().Combo(list)->isEnabled(),
                  std::find(c.lists.begin(), c.lists.end(), list) != c.lists.end()) << list;
    EXPECT_EQ(d().Panel(2)->Caption(), c.sample);
    EXPECT_EQ(d().Check(34)->isEnabled(), c.floods);
    EXPECT_EQ(d().Panel(2)->FloodType(), 0);
    // A style without a flood has its box disabled, so there is nothing left to click.
    if (!c.floods) return;
    click(d().Check(34));
    EXPECT_EQ(d().Panel(2)->FloodType(), 1);
    EXPECT_EQ(d().Panel(2)->FloodPercent(), c.percent);
    EXPECT_TRUE(d().Label1->isVisible());
    EXPECT_EQ(d().Label1->text(), c.sample);
}
// For options 26 to 28 the percentage is the one in the sample, such as 17 for "PMem:17%". The
// samples of options 6 and 7 show free space only, so their 60 and 65 appear nowhere in the text.
INSTANTIATE_TEST_SUITE_P(
    Options, PrimaryOption,
    ::testing::Values(OptionCase{3, {1}, "7:59:45 PM 22Nov96", false, 0}, OptionCase{4, {2}, "7:59:45 PM", false, 0},
                      OptionCase{5, {3}, "22 November 1996", false, 0},
                      OptionCase{6, {6}, "Drive C: 385.75Mb free", true, 60},
                      OptionCase{7, {13}, "7:59 PM / C:385.75Mb", true, 65},
                      OptionCase{8, {7, 8, 9}, "C:386 ~ D:150 ~ E:93", false, 0},
                      OptionCase{26, {}, "7:59 PM / Mem:78%", true, 78},
                      OptionCase{27, {}, "7:59 PM / PMem:17%", true, 17},
                      OptionCase{28, {}, "7:59 PM / VMem:90%", true, 90}));

// A class of its own, because the secondary style has other options, lists, preview panel and
// flood box; only the row type is shared.
class SecondaryOption : public Pages, public ::testing::WithParamInterface<OptionCase> {};
TEST_P(SecondaryOption, EnablesItsListsAndShowsItsSample) {
    const OptionCase c = GetParam();
    click(d().Option(c.option));
    for (int list : {4, 5, 10})
        EXPECT_EQ(d().Combo(list)->isEnabled(),
                  std::find(c.lists.begin(), c.lists.end(), list) != c.lists.end()) << list;
    EXPECT_EQ(d().Panel(3)->Caption(), c.sample);
    EXPECT_EQ(d().Check(35)->isEnabled(), c.floods);
    if (!c.floods) return;
    // One click has to tick the box, so these rows count on it being clear after loading.
    click(d().Check(35));
    EXPECT_EQ(d().Panel(3)->FloodPercent(), c.percent);
    EXPECT_EQ(d().Label2->text(), c.sample);
}
// The drive sample differs from the primary one, 385.25Mb and 45 against 385.75Mb and 60, so a
// mix-up of the two previews would show.
INSTANTIATE_TEST_SUITE_P(Options, SecondaryOption,
                         ::testing::Values(OptionCase{16, {}, "Friday, 22 Nov", false, 0},
                                           OptionCase{15, {}, "Friday", false, 0},
                                           OptionCase{14, {4}, "22 November 1996", false, 0},
                                           OptionCase{13, {5}, "7:59:45 PM", false, 0},
                                           OptionCase{12, {10}, "Drive C: 385.25Mb free", true, 45},
                                           OptionCase{30, {}, "Memory Load: 56%", true, 56}));
}  // namespace

TEST_F(Pages, ListsChangeThePreviewAndTheOverlay) {
    // Option 6 comes before the flood box, which is enabled only for styles that have a flood.
    click(d().Option(6));
    click(d().Check(34));
    choose(d().Combo(6), "D");
    EXPECT_EQ(d().Panel(2)->Caption(), "Drive D: 385.75Mb free");
    EXPECT_EQ(d().Label1->text(), "Drive D: 385.75Mb free");
    // The flood box is still ticked, so the overlay has to follow both the new style and the new
    // list choice.
    click(d().Option(7));
    choose(d().Combo(13), "F");
    EXPECT_EQ(d().Label1->text(), "7:59 PM / F:385.75Mb");
    click(d().Option(8));
    // The middle one of this style's three lists: only the second drive changes, from D:150 to
    // Q:150.
    choose(d().Combo(8), "Q");
    EXPECT_EQ(d().Panel(2)->Caption(), "C:386 ~ Q:150 ~ E:93");
    click(d().Option(3));
    choose(d().Combo(1), "19:59:45 11-22-96");
    EXPECT_EQ(d().Panel(2)->Caption(), "19:59:45 11-22-96");
    click(d().Option(14));
    choose(d().Combo(4), "22-11-96");
    EXPECT_EQ(d().Panel(3)->Caption(), "22-11-96");
    click(d().Option(12));
    choose(d().Combo(10), "Z");
    EXPECT_EQ(d().Panel(3)->Caption(), "Drive Z: 385.25Mb free");
    // The overlay text is kept up to date although this test never clicks the secondary flood box.
    EXPECT_EQ(d().Label2->text(), "Drive Z: 385.25Mb free");
}

TEST_F(Pages, AStyleWithoutAFloodHidesTheBarAndKeepsTheTick) {
    click(d().Option(6));
    click(d().Check(34));
    // Option 5 has no flood. The bar and the overlay go and the box is greyed, but its tick stays
    // as the user's choice.
    click(d().Option(5));
    EXPECT_EQ(d().Panel(2)->FloodType(), 0);
    EXPECT_FALSE(d().Label1->isVisible());
    EXPECT_FALSE(d().Check(34)->isEnabled());
    EXPECT_TRUE(d().Check(34)->Value());
    // The kept tick takes effect again as soon as a style with a flood is chosen, without another
    // click on the box.
    click(d().Option(27));
    EXPECT_EQ(d().Panel(2)->FloodType(), 1);
    EXPECT_EQ(d().Label1->text(), "7:59 PM / PMem:17%");
    click(d().Option(27));  // again: the same state
    EXPECT_EQ(d().Panel(2)->FloodType(), 1);
    click(d().Check(34));
    EXPECT_EQ(d().Panel(2)->FloodType(), 0);
    EXPECT_FALSE(d().Label1->isVisible());
}

TEST_F(Pages, ColourButtonsPresetTheDialogAndColourTheirTargets) {
    const struct {
        int button;
        std::function<qint32(frmPreference&)> read;
    } cases[] = {
        {1, [](frmPreference& d) { return d.Panel(2)->ForeColor(); }},
        {2, [](frmPreference& d) { return d.Panel(2)->BackColor(); }},
        {9, [](frmPreference& d) { return d.Panel(2)->FloodColor(); }},
        {3, [](frmPreference& d) { return d.Panel(3)->ForeColor(); }},
        {4, [](frmPreference& d) { return d.Panel(3)->BackColor(); }},
        {10, [](frmPreference& d) { return d.Panel(3)->FloodColor(); }},
    };
    // Raised before each use, so every button gets its own colour in table order: 101 for button
    // 1, 102 for 2, 103 for 9, 104 for 3, 105 for 4 and 106 for 10. A colour sent to the wrong
    // target would be noticed.
    qint32 colour = 100;
    for (const auto& c : cases) {
        const qint32 before = c.read(d());
        // Each click uses one queued answer. The empty one stands for Cancel and must leave the
        // colour as it was.
        fp.dialogs->colourAnswers.push_back(std::nullopt);  // cancelled
        click(d().Command(c.button));
        EXPECT_EQ(c.read(d()), before) << c.button;
        fp.dialogs->colourAnswers.push_back(++colour);
        click(d().Command(c.button));
        // The dialog must open on the target's present colour, which was read before either click.
        EXPECT_EQ(fp.dialogs->colourPresets.back(), before) << c.button;
        EXPECT_EQ(c.read(d()), colour) << c.button;
        EXPECT_EQ(d().CommonDialog1->Flags(), 1);
    }
    // 101 is what button 1 set as the primary text colour; the overlay has to match it. In the
    // same way 104 below comes from button 3, and 105 from button 4.
    EXPECT_EQ(d().Label1->palette().color(QPalette::WindowText), VbColorToQColor(101));
    EXPECT_EQ(d().Label2->palette().color(QPalette::WindowText), VbColorToQColor(104));
    EXPECT_EQ(d().Panel(4)->BackColor(), 105);  // the icon panel with the secondary row
}

TEST_F(Pages, UseSystemColourTakesTheDialogsBackgroundAndLocksPanelColour) {
    for (bool primary : {true, false}) {
        SSCheck* box = d().Check(primary ? 1 : 2);
        SSCommand* panelColour = d().Command(primary ? 2 : 4);
        click(box);
        EXPECT_EQ(d().Panel(primary ? 2 : 3)->BackColor(), kButtonFace);
        EXPECT_FALSE(panelColour->isEnabled());
        // Clearing the box only unlocks the button. The system colour stays, and the colour from
        // before the tick is not brought back.
        click(box);
        EXPECT_EQ(d().Panel(primary ? 2 : 3)->BackColor(), kButtonFace);
        EXPECT_TRUE(panelColour->isEnabled());
    }
    EXPECT_EQ(d().Panel(4)->BackColor(), kButtonFace);
}

TEST_F(Pages, FontAttributeAndTypeSetThePreview) {
    // A row tests one of two things: with a font name it checks the font, and its -1 is never
    // read; with nullptr it checks Font3D.
    const struct {
        int option;
        int panel;
        int font3D;
        const char* font;
    } cases[] = {{23, 2, 0, nullptr},     {2, 2, 1, nullptr},       {1, 2, 3, nullptr},
                 {24, 3, 0, nullptr},     {10, 3, 1, nullptr},      {9, 3, 3, nullptr},
                 {32, 2, -1, "Times New Roman"}, {31, 2, -1, "Arial"}, {35, 3, -1, "Times New Roman"}};
    for (const auto& c : cases) {
        d().Option(c.option)->setValue(true);
        if (c.font) {
            EXPECT_EQ(d().Panel(c.panel)->FontName(), c.font);
            // The overlay has to take the same font as its panel, since it shows the same text.
            EXPECT_EQ((c.panel == 2 ? d().Label1 : d().Label2)->font().family(), c.font);
        } else {
            EXPECT_EQ(d().Panel(c.panel)->Font3D(), c.font3D);
        }
    }
}

TEST_F(Pages, ShowQuickLaunchIconWidensOrNarrowsThePreviewAndGreysTheFrame) {
    // The clicks below toggle, so the sequence makes sense only if the icon is shown at the start.
    ASSERT_TRUE(d().Check(33)->Value());
    // Selects the custom kind, the one for which showing the icon again also enables the list and
    // the check box.
    click(d().Option(29));
    click(d().Check(33));
    EXPECT_EQ(Twips(d().Panel(3)).Left(), 480);
    EXPECT_EQ(Twips(d().Panel(3)).Width(), 1935);
    EXPECT_FALSE(d().Frame(8)->isEnabled());
    EXPECT_FALSE(d().lstApp->isEnabled());
    click(d().Check(33));
    EXPECT_EQ(Twips(d().Panel(3)).Left(), 795);
    EXPECT_EQ(Twips(d().Label2).Width(), 1575);
    EXPECT_TRUE(d().lstApp->isEnabled());
    EXPECT_TRUE(d().Check(36)->isEnabled());
    // With another kind selected, hiding and showing the icon must not enable the custom controls.
    click(d().Option(11));
    click(d().Check(33));
    click(d().Check(33));
    EXPECT_FALSE(d().lstApp->isEnabled());  // only the custom kind enables them
    EXPECT_FALSE(d().Check(36)->isEnabled());
}

TEST_F(Pages, TheAppNamePicksTheIconAndOtherKindsKeepTheTexts) {
    click(d().Option(29));
    // Compares pixels, so it tells which picture is shown without depending on how it was
    // assigned.
    auto icon = [this] { return d().Image(3)->pixmap().toImage(); };
    // All but the last letter: an incomplete name gets the general picture, Image(41), and the
    // single "r" typed next completes the match.
    QTest::keyClicks(d().lstApp->lineEdit(), "Norton File Manage");
    EXPECT_EQ(icon(), d().Image(41)->pixmap().toImage());
    QTest::keyClicks(d().lstApp->lineEdit(), "r");
    EXPECT_EQ(icon(), d().Image(2)->pixmap().toImage());
    // The same name in lower case does not match, so the comparison heeds case.
    d().lstApp->setEditText("norton file manager");
    EXPECT_EQ(icon(), d().Image(41)->pixmap().toImage());
    d().lstApp->setCurrentIndex(1);  // chosen from the list
    EXPECT_EQ(icon(), d().Image(1)->pixmap().toImage());
    d().txtPath->setText("c:\\x.exe");
    click(d().Check(36));
    // The state after the click is remembered instead of assumed, and compared once the custom
    // kind is back.
    const bool tick = d().Check(36)->Value();
    click(d().Option(17));
    EXPECT_EQ(icon(), d().Image(40)->pixmap().toImage());
    EXPECT_FALSE(d().lstApp->isEnabled());
    EXPECT_FALSE(d().txtPath->isEnabled());
    EXPECT_EQ(d().lstApp->currentText(), "Mijenix ExplorerPlus 2.0");
    click(d().Option(29));
    EXPECT_TRUE(d().txtPath->isEnabled());
    EXPECT_EQ(d().txtPath->text(), "c:\\x.exe");
    EXPECT_EQ(d().Check(36)->Value(), tick);
    EXPECT_EQ(icon(), d().Image(1)->pixmap().toImage());
}

TEST_F(Pages, BrowseActsOnAReleaseOfEitherButtonOnly) {
    // Where the keyboard goes while the dialog is active, whether or not it is active here.
    const auto focusIn = [this](QWidget* w) {
        return d().focusWidget() == w || w->isAncestorOf(d().focusWidget());
    };
    click(d().Option(29));
    d().txtPath->setFocus();
    ASSERT_TRUE(focusIn(d().txtPath));
    fp.dialogs->fileAnswers.push_back(QString("C:\\TOOLS\\FM.EXE"));
    click(d().Command(12), Qt::RightButton);
    ASSERT_EQ(fp.dialogs->fileRequests.size(), 1u);
    EXPECT_EQ(fp.dialogs->fileRequests[0].title, "Browse...");
    EXPECT_EQ(fp.dialogs->fileRequests[0].filter, "All Files (*.*)|*.*|Executable Files (*.exe)|*.exe");
    EXPECT_EQ(fp.dialogs->fileRequests[0].filterIndex, 2);
    EXPECT_EQ(d().txtPath->text(), "c:\\tools\\fm.exe");
    EXPECT_TRUE(focusIn(d().lstApp));
    click(d().Command(12));  // cancelled: nothing changes; the focus stays where the click put it
    EXPECT_EQ(d().txtPath->text(), "c:\\tools\\fm.exe");
    EXPECT_TRUE(focusIn(d().Command(12)));
    d().Command(12)->setFocus();
    QTest::keyClick(d().Command(12), Qt::Key_Return);
    QTest::keyClick(d().Command(12), Qt::Key_Space);
    EXPECT_EQ(fp.dialogs->fileRequests.size(), 2u);
}

TEST_F(Pages, WarningAndPositionBoxesGreyTheirControlsKeepingTheChoices) {
    // Ticked first, because the drive can be chosen only while its list is enabled; the second
    // click then greys it with "G" still selected.
    click(d().Check(3));
    choose(d().Combo(11), "G");
    click(d().Check(3));
    EXPECT_FALSE(d().Combo(11)->isEnabled());
    EXPECT_FALSE(d().Panel(5)->isEnabled());
    EXPECT_EQ(d().Combo(11)->currentText(), "G");
    // The same sequence for the position: enable, choose Option(22), disable, and the choice must
    // remain set in the greyed frame.
    click(d().Check(16));
    click(d().Option(22));
    click(d().Check(16));
    EXPECT_FALSE(d().Option(22)->isEnabled());
    EXPECT_FALSE(d().Frame(10)->isEnabled());
    EXPECT_TRUE(d().Option(22)->Value());
}
