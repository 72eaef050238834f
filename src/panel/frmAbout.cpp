/*
 * Builds the modal About box and runs its moving and switching parts. The constructor makes the
 * controls, then the timer, then the connections, and Form_Load sets the starting state before the
 * box is shown. Double-clicks swap the picture for the credits, swap the version line for a design
 * credit, or count on a small spot over the picture. While the credits show, each timer tick moves
 * them up by one step inside their viewport.
 */
#include "panel/frmAbout.h"
#include "common/DesignHelpers.h"
#include "common/DialogChrome.h"
#include "common/SettingsStore.h"
#include "common/SystemHelpers.h"
#include "controls/SSControls.h"
#include "controls/Twips.h"
#include "panel/frmClock.h"
#include "platform/Platform.h"
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

namespace {
// In twips, relative to the viewport, which is 3495 high. From 3400 down to -6840 in steps of 25
// takes 410 ticks, about 41 seconds at the timer's 100 ms.
constexpr double kCreditsStart = 3400;  // the viewport's lower edge
constexpr double kCreditsEnd = -6840;   // the credits' top once they have all gone by
constexpr double kCreditsStep = 25;
// Counts double-clicks, not single ones.
constexpr int kMaintenanceClicks = 5;

const QString kDesignCredit = QStringLiteral("picture and design: the vantaSTRIP42 team");

// Headings and names, with room between the groups so the lines fill the credits' height.
const char* const kCredits[] = {
    "vantaSTRIP42",
    "the caption-bar strip",
    "",
    "",
    "Programming",
    "the vantaSTRIP42 developers",
    "",
    "",
    "Design and pictures",
    "the vantaSTRIP42 designers",
    "",
    "",
    "Help pages",
    "the vantaSTRIP42 writers",
    "",
    "",
    "Testing",
    "the vantaSTRIP42 testers",
    "",
    "",
    "Thanks to",
    "everyone who keeps",
    "vantaSTRIP42 on their desktop",
};

QString CreditsText() {
    QStringList lines;
    for (const char* line : kCredits) lines << QString::fromLatin1(line);
    // The empty strings in the list become blank lines in the joined caption.
    return lines.join(QLatin1Char('\r'));
}

// The program's picture: the strip on a caption bar, over the name.
QPixmap AboutPicture(QSize size) {
    QPixmap pm(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(0, 0, 128));
    sky.setColorAt(1, QColor(16, 132, 208));
    // A new pixmap has undefined contents, so this fill must cover all of it before anything else
    // is drawn.
    p.fillRect(pm.rect(), sky);
    const int w = size.width();
    // A caption bar with the strip near its right end.
    const QRect bar(16, 24, w - 32, 22);
    p.fillRect(bar, QColor(0, 0, 96));
    p.setPen(QColor(192, 192, 192));
    // A one-pixel outline reaches one pixel beyond the rectangle's width and height, hence the -1
    // on both.
    p.drawRect(bar.adjusted(0, 0, -1, -1));
    // The strip ends 12 pixels before the bar's right edge, with 3 pixels of the bar left above
    // and below it.
    const QRect strip(bar.right() - 140, bar.top() + 3, 129, 16);
    p.fillRect(strip, QColor(192, 192, 192));
    // Light on the top and left and dark on the bottom and right make the strip look raised.
    p.setPen(Qt::white);
    p.drawLine(strip.topLeft(), strip.topRight());
    p.drawLine(strip.topLeft(), strip.bottomLeft());
    p.setPen(QColor(128, 128, 128));
    p.drawLine(strip.bottomLeft(), strip.bottomRight());
    p.drawLine(strip.topRight(), strip.bottomRight());
    QFont small(QStringLiteral("Arial"));
    small.setPixelSize(10);
    p.setFont(small);
    p.setPen(Qt::black);
    p.drawText(strip, Qt::AlignCenter, QStringLiteral("12:00 PM  Fri 22"));
    // The name.
    QFont big(QStringLiteral("Arial"));
    // The name scales with the picture: a height of 240 gives 40-pixel letters in a box from 80 to
    // 160, centred on the middle.
    big.setPixelSize(size.height() / 6);
    big.setBold(true);
    p.setFont(big);
    const QRect name(0, size.height() / 2 - big.pixelSize(), w, big.pixelSize() * 2);
    // The dark copy, two pixels down and right, is the shadow and must be drawn before the white
    // text.
    p.setPen(QColor(0, 0, 48));
    p.drawText(name.translated(2, 2), Qt::AlignCenter, kAppName);
    p.setPen(Qt::white);
    p.drawText(name, Qt::AlignCenter, kAppName);
    return pm;
}
}  // namespace

frmAbout::frmAbout(frmClock& panel) : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint), panel_(panel) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(kAppName);
    setModal(true);
    // The order matters: wireEvents uses both the controls and the timer. The timer starts
    // disabled, since the picture shows first.
    createControls();
    timer1_ = panel_.platform().clock->makeTimer(false, 100);
    wireEvents();
}

frmAbout::~frmAbout() {
    // The callback captures this dialog, so it is dropped before the members go.
    timer1_->onTimer({});
}

// --- design -------------------------------------------------------------------------------

void frmAbout::createControls() {
    SetFormFont(this);
    Twips(this).Move(0, 0, 5415, 4485);
    SSPanel1 = MakeControl<SSPanel>(this, "SSPanel1", 0, 0, 5415, 4485);

    // The texts the program's start copies into the store.
    SSVersion = MakeControl<SSPanel>(SSPanel1, "SSVersion", 0, 0, 1000, 255, kVersionText);
    SSBuild = MakeControl<SSPanel>(SSPanel1, "SSBuild", 0, 0, 1000, 255, kBuildText);
    SSPanel40_1 = MakeControl<SSPanel>(SSPanel1, "SSPanel40(1)", 0, 0, 2000, 255,
                                       QStringLiteral("version %1 - Build").arg(kVersionText));
    // These panels only hold texts; VersionLine reads the captions of two of them.
    for (SSPanel* hidden : {SSVersion, SSBuild, SSPanel40_1}) hidden->setVisible(false);

    Image1 = new QLabel(SSPanel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Twips(Image1).Move(120, 120, 5175, 3495);
    Image1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Image1->setScaledContents(true);
    // The picture is painted at the label's current size, so the Move above has to come first.
    Image1->setPixmap(AboutPicture(Image1->size()));

    // Made after Image1, so it lies above the picture and receives the double-clicks there. It has
    // no text, so nothing shows.
    Label7 = new QLabel(SSPanel1);
    Label7->setObjectName(QStringLiteral("Label7"));
    Twips(Label7).Move(560, 2820, 255, 255);

    // The credits' viewport lies over the picture's area, and over the hidden spot.
    SSPanel5 = MakeControl<SSPanel>(SSPanel1, "SSPanel5", 120, 120, 5175, 3495);
    SSPanel5->setBevelOuter(1);
    SSPanel5->setVisible(false);
    // As a child of the viewport the text is clipped to it, and is shown and hidden with it.
    SSPanel4 = MakeControl<SSPanel>(SSPanel5, "SSPanel4", 720, kCreditsStart, 3735, 6975, CreditsText());
    SSPanel4->setBevelOuter(0);
    SSPanel4->setFontSize(9.75);
    const QString rule(49, QLatin1Char('_'));
    // The two rules lie along the viewport's top and bottom edges: 3315 + 300 is 3615, as is 120 +
    // 3495. Made after the viewport, they stay above it and the credits pass beneath them.
    SSPanel9 = MakeControl<SSPanel>(SSPanel1, "SSPanel9", 120, 120, 5175, 300, rule);
    SSPanel8 = MakeControl<SSPanel>(SSPanel1, "SSPanel8", 120, 3315, 5175, 300, rule);
    for (SSPanel* r : {SSPanel9, SSPanel8}) {
        r->setBevelOuter(0);
        r->setVisible(false);
    }

    SSPanel40_2 = MakeControl<SSPanel>(SSPanel1, "SSPanel40(2)", 120, 3675, 5175, 255);
    SSPanel40_2->setBevelOuter(0);
    SSPanel40_2->setAlignment(0);
    SSPanel7 = MakeControl<SSPanel>(SSPanel1, "SSPanel7", 120, 3990, 3855, 375,
                                    QStringLiteral("double-click here for the people behind it"));
    SSPanel7->setBevelOuter(1);
    SSCommand5 = MakeControl<SSCommand>(SSPanel1, "SSCommand5", 4095, 3990, 1200, 375, QStringLiteral("ok"));
}

// --- wiring -------------------------------------------------------------------------------

void frmAbout::wireEvents() {
    timer1_->onTimer([this] { Timer1_Timer(); });
    MakeDragSurface(SSPanel1, this);
    connect(SSPanel7, &SSControl::DblClick, this, [this] { toggleCredits(); });
    connect(SSPanel40_2, &SSControl::DblClick, this, [this] { toggleVersionLine(); });
    // QLabel has no double-click signal, so the spot is watched through eventFilter.
    Label7->installEventFilter(this);
    connect(SSCommand5, &SSControl::Click, this, [this] { accept(); });
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label7 && event->type() == QEvent::MouseButtonDblClick) {
        hiddenSpotDblClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmAbout::keyPressEvent(QKeyEvent* event) {
    // "ok" is the only way out: Escape and Enter do nothing here.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // QDialog would reject the box on Escape and could press a default button on Enter, so
        // these keys must not reach it.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// --- behaviour ----------------------------------------------------------------------------

void frmAbout::Form_Load() {
    CentreOnScreen(this, *panel_.platform().screen);
    Twips(SSPanel4).setTop(kCreditsStart);
    spotCount_ = 0;
    // The line is created without a caption and gets its first text here.
    SSPanel40_2->setCaption(VersionLine());
}

QString frmAbout::VersionLine() const {
    return SSPanel40_1->Caption() + QLatin1Char(' ') + SSBuild->Caption();
}

void frmAbout::toggleCredits() {
    // isHidden tells the label's own state, whereas isVisible would also be false while the dialog
    // itself is not shown.
    const bool toCredits = !Image1->isHidden();
    Image1->setVisible(!toCredits);
    SSPanel5->setVisible(toCredits);
    SSPanel9->setVisible(toCredits);
    SSPanel8->setVisible(toCredits);
    // The credits stop with the picture's return but keep their place, so the next switch goes on
    // from there.
    timer1_->setEnabled(toCredits);
}

void frmAbout::Timer1_Timer() {
    TwipsGeometry& g = Twips(SSPanel4);
    // The test comes before the step: from -6825 the text moves to -6850, and the next tick puts
    // it back at 3400.
    if (g.Top() <= kCreditsEnd)
        g.setTop(kCreditsStart);
    else
        g.setTop(g.Top() - kCreditsStep);
}

void frmAbout::toggleVersionLine() {
    // The caption itself is the state: if it is not the version line, the version line comes back.
    SSPanel40_2->setCaption(SSPanel40_2->Caption() == VersionLine() ? kDesignCredit : VersionLine());
}

void frmAbout::hiddenSpotDblClick() {
    // The first four double-clicks only count. The fifth calls the hook, if one is set, and the
    // count restarts either way once it has returned.
    if (++spotCount_ < kMaintenanceClicks) return;
    if (panel_.hooks().ShowMaintenance) panel_.hooks().ShowMaintenance(this);
    spotCount_ = 0;
}
