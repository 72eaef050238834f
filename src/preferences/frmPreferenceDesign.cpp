// The dialog's design: every control with its name, place (twips), caption and font, page by
// page, in the order the dialog lists them.
#include "common/CommonDialog.h"
#include "common/DesignHelpers.h"
#include "common/DialogChrome.h"
#include "controls/SSControls.h"
#include "controls/SSControlsDraw.h"
#include "controls/TabStrip.h"
#include "controls/Twips.h"
#include "controls/VbColor.h"
#include "panel/Pictures.h"
#include "panel/frmClock.h"
#include "platform/Platform.h"
#include "preferences/PreferencePictures.h"
#include "preferences/PreferenceTables.h"
#include "preferences/frmPreference.h"
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

using namespace prefs;

namespace {
// Sizes are in twips, 1440 to the inch, which makes 15 to the pixel at 96 dpi: the dialog's 8700
// by 6150 is 580 by 410 pixels there.
constexpr double kWidth = 8700;
constexpr double kHeight = 6150;
// A page starts at 150 and ends at 8550, 60 inside either edge of the tab strip, which runs from
// 90 to 8610.
constexpr double kPageWidth = 8400;
// The strip ends at 5460 in the body, so a page of this height fits as long as its top is at 510
// or less.
constexpr double kPageHeight = 4950;

// A panel that only carries a caption.
SSPanel* CaptionPanel(QWidget* parent, const QString& name, double left, double top, double width, double height,
                      const QString& caption) {
    // Made as an ordinary panel and then stripped of its bevel, so that the text seems to stand
    // directly on the frame.
    SSPanel* p = MakeControl<SSPanel>(parent, name, left, top, width, height, caption);
    p->setBevelOuter(0);
    p->setAlignment(0);
    return p;
}

// The list is made empty, with the one height of 315 that the callers count on when they centre it
// on an option's line.
QComboBox* MakeList(QWidget* parent, const QString& name, double left, double top, double width) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    SetDesignFont(c, "MS Sans Serif", 8.25);
    Twips(c).Move(left, top, width, 315);
    return c;
}

QLabel* OverlayLabel(QWidget* parent, const char* name, double width) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    // Plain text keeps Qt from reading a caption with angle brackets as rich text.
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignCenter);
    l->setAttribute(Qt::WA_TranslucentBackground);
    // The label covers nearly the whole preview panel, so mouse events are let through to what
    // lies under it.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    SetDesignFont(l, "Arial", 8.25);
    Twips(l).Move(37, 22, width, 255);
    // Starts hidden; the panel's own caption shows until the label is needed.
    l->hide();
    return l;
}

QLabel* Picture(QWidget* parent, int n, double left, double top, double width, double height, const QPixmap& pm) {
    auto* l = new QLabel(parent);
    l->setObjectName(QStringLiteral("Image%1").arg(n));
    l->setPixmap(pm);
    // The picture is stretched to the label, so the label's size and not the pixmap's decides what
    // is seen. The anchor pictures of 80 by 32 pixels meet labels of 1200 by 480 twips, which is
    // the same size at 96 dpi.
    l->setScaledContents(true);
    Twips(l).Move(left, top, width, height);
    return l;
}

// A caption bar across the top of a screen with the panel at one of the six anchors; the
// lower part (a window below the bar) shows only at the design height.
QPixmap AnchorPicture(int anchor) {
    QPixmap pm(80, 32);
    pm.fill(QColor(0, 128, 128));
    QPainter p(&pm);
    p.fillRect(QRect(0, 0, 80, 8), QColor(0, 0, 128));
    p.fillRect(QRect(4, 12, 72, 18), QColor(192, 192, 192));
    // One strip for each anchor, in anchor order: three to the right, two to the left and one in
    // the middle, where 27 pixels on either side of a width of 26 make up the 80.
    const QRect strips[] = {{50, 1, 26, 6}, {54, 8, 26, 6}, {52, 4, 26, 6},
                            {4, 1, 26, 6},  {2, 4, 26, 6},  {27, 1, 26, 6}};
    // Anchors count from 1, so anchor 1 takes index 0. The number must lie between 1 and 6, as
    // nothing here checks it.
    const QRect s = strips[anchor - 1];
    p.fillRect(s, QColor(192, 192, 192));
    p.setPen(Qt::black);
    // A one-pixel pen draws an outline one pixel wider and higher than the rectangle it is given;
    // taking one off keeps the outline on the edge of the 26 by 6 strip.
    p.drawRect(s.adjusted(0, 0, -1, -1));
    return pm;
}
}  // namespace

void frmPreference::createControls() {
    SetFormFont(this);
    Twips(this).Move(0, 0, kWidth, kHeight);
    setFixedSize(Twips(this).pixelRect().size());

    panels_[18] = AddTitleStrip(this, QStringLiteral("SSPanel18"), QStringLiteral("Preferences"), kWidth, 285);
    panels_[24] = AddCloseBox(panels_[18], QStringLiteral("SSPanel24"), [this] { closeWithoutApplying(); });
    panels_[22] = MakeControl<SSPanel>(this, QStringLiteral("SSPanel22"), 0, 285, kWidth, kHeight - 285);
    SSPanel* body = panels_[22];

    TabStrip1 = new TabStrip(body);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    SetDesignFont(TabStrip1, "MS Sans Serif", 8.25);
    for (const char* tab : {"Primary Panel", "Secondary Panel", "Low Disk Space and Position", "Accessories"})
        TabStrip1->addTab(QString::fromLatin1(tab));
    Twips(TabStrip1).Move(90, 60, 8520, 5400);

    // The pages lie over the strip's client area, all at one place.
    const double pageTop = 60 + PixelsToTwips(TabStrip1->ClientArea().top()) + 15;
    SSPrimary =
        MakeControl<SSPanel>(body, QStringLiteral("SSPrimary"), 150, pageTop, kPageWidth, kPageHeight);
    SSSecondary =
        MakeControl<SSPanel>(body, QStringLiteral("SSSecondary"), 150, pageTop, kPageWidth, kPageHeight);
    SSLow = MakeControl<SSPanel>(body, QStringLiteral("SSLow"), 150, pageTop, kPageWidth, kPageHeight);
    SSAccessories =
        MakeControl<SSPanel>(body, QStringLiteral("SSAccessories"), 150, pageTop, kPageWidth, kPageHeight);
    for (SSPanel* page : {SSPrimary, SSSecondary, SSLow, SSAccessories}) page->setBevelOuter(0);
    createPrimaryPage();
    createSecondaryPage();
    createLowPage();
    createAccessoriesPage();
    SSSecondary->setVisible(false);
    SSLow->setVisible(false);
    SSAccessories->setVisible(false);

    panels_[1] = MakeControl<SSPanel>(body, QStringLiteral("SSPanel1"), 90, 5505, 8520, 330);
    panels_[1]->setBevelOuter(0);
    const struct {
        int n;
        double left, width;
        const char* caption;
    } buttons[] = {{6, 0, 2640, "apply settings but don't save"},
                   {7, 2700, 2340, "apply and save settings"},
                   {8, 5100, 1680, "cancel"},
                   {5, 6840, 1680, "help"}};
    for (const auto& b : buttons)
        commands_[b.n] = MakeControl<SSCommand>(panels_[1], QStringLiteral("SSCommand%1").arg(b.n), b.left, 0,
                                                b.width, 330, QString::fromLatin1(b.caption));

    CommonDialog1 = new CommonDialog(this, *panel_.platform().dialogs, *panel_.platform().help);
    CommonDialog1->setObjectName(QStringLiteral("CommonDialog1"));
    placeListsInCaptions();
}

// Font && Colour of one row: three colour buttons, the font attribute and the font type.
static void FontAndColour(QWidget* frame, const int (&buttons)[3], int captionPanel, const int (&attributes)[3],
                          int typePanel, const int (&types)[3], int systemBox, std::array<SSCommand*, 13>& commands,
                          std::array<SSPanel*, 29>& panels, std::array<SSOption*, 37>& options,
                          std::array<SSCheck*, 38>& checks) {
    // The order of the captions is the order of the numbers in the buttons argument, so the first
    // number is the font colour, the second the panel colour and the third the flood colour. The
    // buttons stand 420 apart, at 270, 690 and 1110.
    const char* colourCaptions[] = {"Font Colour", "Panel Colour", "Flood Colour"};
    for (int i = 0; i < 3; ++i)
        commands[buttons[i]] =
            MakeControl<SSCommand>(frame, QStringLiteral("SSCommand%1").arg(buttons[i]), 120, 270 + i * 420,
                                   2400, 360, QString::fromLatin1(colourCaptions[i]));
    panels[captionPanel] = CaptionPanel(frame, QStringLiteral("SSPanel%1").arg(captionPanel), 120, 1590, 2400, 255,
                                        QStringLiteral("Font Attribute:"));
    // The attributes argument must name its options in this order: sunken, normal, raised. The
    // primary page passes 1, 23 and 2, which makes 23 its normal font.
    const char* attributeCaptions[] = {"Sunken Font", "Normal Font", "Raised Font"};
    for (int i = 0; i < 3; ++i)
        options[attributes[i]] =
            MakeControl<SSOption>(frame, QStringLiteral("SSOption%1").arg(attributes[i]), 360, 1875 + i * 270,
                                  2100, 255, QString::fromLatin1(attributeCaptions[i]));
    // The font types are children of this panel and not of the frame, which keeps them apart from
    // the three attribute options. Their places are therefore counted from the panel; the last
    // ends at 15 + 540 + 255 = 810, inside its height of 840.
    SSPanel* type = CaptionPanel(frame, QStringLiteral("SSPanel%1").arg(typePanel), 120, 2760, 2400, 840,
                                 QStringLiteral(" Font Type:"));
    panels[typePanel] = type;
    const char* typeCaptions[] = {"Arial", "Times N R", "Tahoma"};
    for (int i = 0; i < 3; ++i)
        options[types[i]] =
            MakeControl<SSOption>(type, QStringLiteral("SSOption%1").arg(types[i]), 1080, 15 + i * 270, 1260,
                                  255, QString::fromLatin1(typeCaptions[i]));
    // The new controls are stored through the array references, since a free function cannot reach
    // the dialog's private members. The arrays must be large enough for the highest number passed
    // in.
    checks[systemBox] = MakeControl<SSCheck>(frame, QStringLiteral("SSCheck%1").arg(systemBox), 120, 3780,
                                             2400, 285, QStringLiteral("Use System Colour"));
}

// The preview stands above the choices, with fonts and colours in a column to the right. The left
// frames end at 5520 and the right one starts at 5640.
void frmPreference::createPrimaryPage() {
    QWidget* page = SSPrimary;
    frames_[1] =
        MakeControl<SSFrame>(page, QStringLiteral("SSFrame1"), 120, 60, 5400, 600, QStringLiteral("Preview"));
    // The caption is more than a sample: primaryStyleNumber reads it to tell which format of a
    // list is chosen.
    panels_[2] = MakeControl<SSPanel>(frames_[1], QStringLiteral("SSPanel2"), 480, 210, 1935, 300,
                                      QStringLiteral("7:59:45 PM 22Nov96"), QStringLiteral("Arial"));
    Label1 = OverlayLabel(panels_[2], "Label1", 1860);

    frames_[2] =
        MakeControl<SSFrame>(page, QStringLiteral("SSFrame2"), 120, 720, 5400, 4110, QStringLiteral("Show"));
    // One entry a line, from top to bottom. A list of 0 means the option has none, and a null
    // caption stands for the text with three drives, which is put together below.
    const struct {
        int option;
        const char* caption;
        double width;
        int list;
        double listLeft, listWidth;
    } rows[] = {
        {3, "Time and Date", 1500, 1, 1700, 2400},
        {4, "Time only", 1500, 2, 1700, 1500},
        {5, "Date only", 1500, 3, 1700, 2100},
        {6, "Free Disk Space on drive", 2500, 6, 2700, 600},
        {7, "Time and Free Disk Space on drive", 3400, 13, 3600, 600},
        {8, nullptr, 5100, 0, 0, 0},
        {26, "Time and Memory Load", 3300, 0, 0, 0},
        {27, "Time and Free Physical Memory", 3300, 0, 0, 0},
        {28, "Time and Free Virtual Memory", 3300, 0, 0, 0},
    };
    // The blanks leave room for lists that are laid over the caption. placeListsInCaptions repeats
    // the lengths 18, 18 and 9 and looks for the two commas, so a change to this text has to be
    // made there as well.
    const QString blanks18(18, QLatin1Char(' '));
    const QString threeDrives = QStringLiteral("Free Disk Space on drive") + blanks18 + QLatin1Char(',') + blanks18 +
                                QLatin1Char(',') + QString(9, QLatin1Char(' '));
    double top = 270;
    for (const auto& r : rows) {
        options_[r.option] =
            MakeControl<SSOption>(frames_[2], QStringLiteral("SSOption%1").arg(r.option), 150, top, r.width,
                                  285, r.caption ? QString::fromLatin1(r.caption) : threeDrives);
        // A list is 315 high and an option 285, so starting it 15 higher puts both on the same
        // centre line.
        if (r.list)
            combos_[r.list] = MakeList(frames_[2], QStringLiteral("Combo%1").arg(r.list), r.listLeft, top - 15,
                                       r.listWidth);
        top += 390;
    }
    // Lists 7, 8 and 9 get only a size here; their place depends on the font and is worked out by
    // placeListsInCaptions.
    for (int list : {7, 8, 9}) combos_[list] = MakeList(frames_[2], QStringLiteral("Combo%1").arg(list), 0, 0, 600);
    // Nine rows of 390 from 270 bring top to 3780, so the box ends at 4065 in a frame of 4110.
    // Another row would push it out.
    checks_[34] = MakeControl<SSCheck>(frames_[2], QStringLiteral("SSCheck34"), 150, top, 2400, 285,
                                       QStringLiteral("Show Percent Flood"));

    frames_[3] = MakeControl<SSFrame>(page, QStringLiteral("SSFrame3"), 5640, 60, 2640, 4770,
                                      QStringLiteral("Font && Colour"));
    // The numbers run in the order of the helper's captions: colour buttons, attribute caption,
    // attributes, type panel, types and the system colour box.
    FontAndColour(frames_[3], {1, 2, 9}, 26, {1, 23, 2}, 25, {31, 32, 33}, 1, commands_, panels_, options_, checks_);
}

void frmPreference::createSecondaryPage() {
    QWidget* page = SSSecondary;
    // The right half holds the preview, the styles and below them the quick-launch icon; the
    // font and colours stand at the left.
    constexpr double right = 2880;
    frames_[4] =
        MakeControl<SSFrame>(page, QStringLiteral("SSFrame4"), right, 60, 5400, 600, QStringLiteral("Preview"));
    panels_[4] = MakeControl<SSPanel>(frames_[4], QStringLiteral("SSPanel4"), 480, 210, 1935, 300);
    images_[3] = Picture(panels_[4], 3, 45, 30, 240, 240, PanelPicture(QStringLiteral("Image41")));
    panels_[3] = MakeControl<SSPanel>(frames_[4], QStringLiteral("SSPanel3"), 795, 210, 1620, 300,
                                      QStringLiteral("Friday, 22 Nov"), QStringLiteral("Arial"));
    Label2 = OverlayLabel(panels_[3], "Label2", 1575);

    frames_[6] =
        MakeControl<SSFrame>(page, QStringLiteral("SSFrame6"), right, 720, 5400, 2040, QStringLiteral("Show"));
    const struct {
        int option;
        const char* caption;
        int list;
        double listLeft, listWidth;
    } rows[] = {
        {16, "Day and Date", 0, 0, 0},      {15, "Day only", 0, 0, 0},
        {14, "Date only", 4, 1700, 2100},   {13, "Time only", 5, 1700, 1500},
        {12, "Free Disk Space on drive", 10, 2700, 600}, {30, "Memory Load", 0, 0, 0},
    };
    double top = 240;
    for (const auto& r : rows) {
        options_[r.option] =
            MakeControl<SSOption>(frames_[6], QStringLiteral("SSOption%1").arg(r.option), 150, top,
                                  r.list == 10 ? 2500 : 1500, 255, QString::fromLatin1(r.caption));
        if (r.list)
            combos_[r.list] = MakeList(frames_[6], QStringLiteral("Combo%1").arg(r.list), r.listLeft, top - 30,
                                       r.listWidth);
        top += 285;
    }
    checks_[35] = MakeControl<SSCheck>(frames_[6], QStringLiteral("SSCheck35"), 3300, 1665, 1950, 255,
                                       QStringLiteral("Show Percent Flood"));

    // The quick-launch icon.
    checks_[33] = MakeControl<SSCheck>(page, QStringLiteral("SSCheck33"), right, 2820, 3000, 255,
                                       QStringLiteral("Show Quick Launch icon"));
    frames_[8] = MakeControl<SSFrame>(page, QStringLiteral("SSFrame8"), right, 3090, 5400, 1800,
                                      QStringLiteral("Show Quick Launch icon for"));
    QWidget* ql = frames_[8];
    options_[11] = MakeControl<SSOption>(ql, QStringLiteral("SSOption11"), 150, 240, 2100, 255,
                                         QStringLiteral("Windows Explorer"));
    options_[17] = MakeControl<SSOption>(ql, QStringLiteral("SSOption17"), 2400, 240, 2000, 255,
                                         QStringLiteral("Control Panel"));
    options_[29] = MakeControl<SSOption>(ql, QStringLiteral("SSOption29"), 150, 510, 4000, 255,
                                         QStringLiteral("Custom File Management Application"));
    panels_[23] = CaptionPanel(ql, QStringLiteral("SSPanel23"), 150, 840, 600, 315, QStringLiteral("App:"));
    lstApp = new QComboBox(ql);
    lstApp->setObjectName(QStringLiteral("lstApp"));
    lstApp->setEditable(true);
    lstApp->setInsertPolicy(QComboBox::NoInsert);
    // The box holds what is typed, letter by letter: no completion from the list.
    lstApp->setCompleter(nullptr);
    SetDesignFont(lstApp, "MS Sans Serif", 8.25);
    for (const char* name : {"MicroHelp ExplorerPlus", "Mijenix ExplorerPlus 2.0", "Norton File Manager"})
        lstApp->addItem(QString::fromLatin1(name));
    lstApp->setEditText(QString());
    Twips(lstApp).Move(780, 840, 3000, 315);
    panels_[21] = CaptionPanel(ql, QStringLiteral("SSPanel21"), 150, 1200, 600, 315, QStringLiteral("Path:"));
    txtPath = new QLineEdit(ql);
    txtPath->setObjectName(QStringLiteral("txtPath"));
    SetDesignFont(txtPath, "MS Sans Serif", 8.25);
    Twips(txtPath).Move(780, 1200, 3000, 315);
    panels_[17] = MakeControl<SSPanel>(ql, QStringLiteral("SSPanel17"), 3900, 840, 1380, 675);
    panels_[17]->setBevelOuter(0);
    commands_[12] = MakeControl<SSCommand>(panels_[17], QStringLiteral("SSCommand12"), 60, 0, 1260, 675,
                                           QStringLiteral("Browse..."));
    checks_[36] =
        MakeControl<SSCheck>(ql, QStringLiteral("SSCheck36"), 150, 1530, 5100, 255,
                             QStringLiteral("Replace Windows Explorer on drop-down menu with this App"));

    // The icon's sources: Control Panel, Windows Explorer and the three named file managers.
    const std::pair<int, const char*> sources[] = {
        {40, "Image40"}, {41, "Image41"}, {4, "Image4"}, {1, "Image2"}, {2, "Image3"}};
    for (const auto& [n, panelPicture] : sources) {
        images_[n] = Picture(page, n, 0, 0, 240, 240, PanelPicture(QString::fromLatin1(panelPicture)));
        images_[n]->hide();
    }

    frames_[5] = MakeControl<SSFrame>(page, QStringLiteral("SSFrame5"), 120, 60, 2640, 4770,
                                      QStringLiteral("Font && Colour"));
    FontAndColour(frames_[5], {3, 4, 10}, 27, {9, 24, 10}, 28, {34, 35, 36}, 2, commands_, panels_, options_, checks_);
}

void frmPreference::createLowPage() {
    QWidget* page = SSLow;
    checks_[3] = MakeControl<SSCheck>(page, QStringLiteral("SSCheck3"), 120, 120, 3600, 255,
                                      QStringLiteral("Enable Low Disk Space Warning"));
    frames_[7] = MakeControl<SSFrame>(page, QStringLiteral("SSFrame7"), 120, 420, 5160, 1200,
                                      QStringLiteral("Warning Threshold"));
    panels_[5] = CaptionPanel(frames_[7], QStringLiteral("SSPanel5"), 120, 270, 3900, 810,
                              QStringLiteral("Warn when drive") + QString(16, QLatin1Char(' ')) +
                                  QStringLiteral("has less") + QString(69, QLatin1Char(' ')) + QStringLiteral("than") +
                                  QString(26, QLatin1Char(' ')) + QStringLiteral("Mb free"));
    combos_[11] = MakeList(frames_[7], QStringLiteral("Combo11"), 0, 0, 600);
    combos_[12] = MakeList(frames_[7], QStringLiteral("Combo12"), 0, 0, 735);
    images_[43] = Picture(frames_[7], 43, 4080, 450, 480, 480, WarningFramePicture(43));
    images_[44] = Picture(frames_[7], 44, 4590, 450, 480, 480, WarningFramePicture(44));

    frames_[11] = MakeControl<SSFrame>(page, QStringLiteral("SSFrame11"), 5400, 120, 2880, 1500,
                                       QStringLiteral("Tray Notification"));
    checks_[37] = MakeControl<SSCheck>(frames_[11], QStringLiteral("SSCheck37"), 120, 330, 2640, 480,
                                       QStringLiteral("Show icon in tray notification area"));
    images_[45] = Picture(frames_[11], 45, 1200, 900, 480, 480, WarningFramePicture(45));

    checks_[16] = MakeControl<SSCheck>(page, QStringLiteral("SSCheck16"), 120, 1740, 4000, 255,
                                       QStringLiteral("Automatically adjust position at startup"));
    frames_[10] = MakeControl<SSFrame>(page, QStringLiteral("SSFrame10"), 120, 2040, 8160, 2790,
                                       QStringLiteral("Startup Position"));
    panels_[6] = CaptionPanel(frames_[10], QStringLiteral("SSPanel6"), 120, 270, 7920, 285,
                              QStringLiteral("At Startup, position vantaSTRIP42 at "));
    for (int i = 0; i < int(kAnchors.size()); ++i) {
        const Anchor& a = kAnchors[i];
        // The right column stands a little right of the middle and the options are wide enough
        // for the longest anchor in the mapped face.
        const double left = i < 3 ? 60 : 4140;
        const double top = 660 + (i % 3) * 690;
        images_[a.image] = Picture(frames_[10], a.image, left, top, 1200, 480, AnchorPicture(a.number));
        options_[a.option] =
            MakeControl<SSOption>(frames_[10], QStringLiteral("SSOption%1").arg(a.option), left + 1260, top,
                                  i < 3 ? 2805 : 2730, 255, QString::fromLatin1(a.caption));
    }
}

void frmPreference::createAccessoriesPage() {
    frames_[9] = MakeControl<SSFrame>(SSAccessories, QStringLiteral("SSFrame9"), 120, 60, 8160, 4770,
                                      QStringLiteral("Show Quick Launch for the following Accessories"));
    for (int i = 0; i < int(kAccessoryBoxes.size()); ++i) {
        const AccessoryBox& a = kAccessoryBoxes[i];
        // Each box with its accessory's picture at its left.
        const double column = 240 + (i / 7) * 1980;
        const double top = 360 + (i % 7) * 600;
        const double left = column + 300;
        auto* picture = new QLabel(frames_[9]);
        picture->setObjectName(QStringLiteral("Image") + QString::fromLatin1(a.key));
        picture->setPixmap(AccessoryPicture(QString::fromLatin1(a.key)));
        Twips(picture).Move(column, top, 240, 240);
        checks_[a.box] = MakeControl<SSCheck>(frames_[9], QStringLiteral("SSCheck%1").arg(a.box), left, top,
                                              1620, 255, QString::fromLatin1(a.caption));
        if (a.secondPanel)
            panels_[a.secondPanel] = CaptionPanel(frames_[9], QStringLiteral("SSPanel%1").arg(a.secondPanel),
                                                  left + 255, top + 240, 1365, 240, QString::fromLatin1(a.secondLine));
    }
}

namespace {
// Puts a list over a run of blanks of a caption, as the control draws it: centred on the run
// where the run is wide enough, else at the run's start, so that the text after it shows; and
// clear of the ink of the lines above and below, which stand closer than a list is high.
void IntoGap(QWidget* list, SSControl* control, int gapStart, int gapLength) {
    const QString shown = ss3d::ShownCaption(control->Caption());
    const std::vector<ss3d::CaptionGlyph> glyphs =
        ss3d::CaptionGlyphs(control->font(), control->CaptionRoom(), control->CaptionFlags(), shown);
    QRectF gap = glyphs[gapStart].cell;
    for (int i = gapStart + 1; i < std::min<int>(gapStart + gapLength, int(glyphs.size())); ++i)
        if (qFuzzyCompare(glyphs[i].cell.top() + 1, gap.top() + 1)) gap = gap.united(glyphs[i].cell);
    TwipsGeometry& g = Twips(list);
    const double width = TwipsToPixels(g.Width()), height = TwipsToPixels(g.Height());
    const double left = width <= gap.width() ? gap.center().x() - width / 2 : gap.left() + 1;
    double top = gap.center().y() - height / 2;
    for (const ss3d::CaptionGlyph& c : glyphs) {
        if (c.ink.isEmpty() || c.ink.right() <= left || c.ink.left() >= left + width) continue;
        if (c.cell.bottom() <= gap.top()) top = std::max(top, c.ink.bottom() + 1);
        if (c.cell.top() >= gap.bottom()) top = std::min(top, c.ink.top() - 1 - height);
    }
    g.Move(Twips(control).Left() + PixelsToTwips(int(std::lround(left))),
           Twips(control).Top() + PixelsToTwips(int(std::lround(top))));
    list->raise();
}
}  // namespace

// The lists that stand in runs of blanks of a caption follow the caption's font.
void frmPreference::placeListsInCaptions() {
    SSOption* threeDrives = options_[8];
    const QString c = threeDrives->Caption();
    const int first = c.indexOf(QLatin1Char(' '), 20);  // after "Free Disk Space on drive"
    const int second = c.indexOf(QLatin1Char(','), first) + 1;
    const int third = c.indexOf(QLatin1Char(','), second) + 1;
    IntoGap(combos_[7], threeDrives, first, 18);
    IntoGap(combos_[8], threeDrives, second, 18);
    IntoGap(combos_[9], threeDrives, third, 9);

    SSPanel* sentence = panels_[5];
    const QString s = sentence->Caption();
    IntoGap(combos_[11], sentence, s.indexOf(QStringLiteral("drive")) + 5, 16);
    IntoGap(combos_[12], sentence, s.indexOf(QStringLiteral("than")) + 4, 26);
}
