#include "panel/frmClock.h"
#include "common/DesignHelpers.h"
#include "common/DragSurface.h"
#include "common/SystemHelpers.h"
#include "controls/SSControls.h"
#include "controls/SSControlsDraw.h"
#include "controls/Twips.h"
#include "controls/VbColor.h"
#include "panel/LabelLook.h"
#include "panel/QuickLaunchKinds.h"
#include "panel/DisplayStyles.h"
#include "panel/MenuTree.h"
#include "panel/Pictures.h"
#include "panel/frmAbout.h"
#include "panel/frmMenu.h"
#include "panel/frmResetWarning.h"
#include "platform/Platform.h"
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QFontMetricsF>
#include <QLabel>
#include <QMenu>
#include <QWindow>
#include <algorithm>
#include <vector>

namespace {
constexpr double kRowHeight = 300;
constexpr double kPanelWidth = 1935;
// A widened panel grows in steps of this, so that a figure moving by a digit does not resize it.
constexpr double kWidthStep = 150;
constexpr double kDesignLeft = 9915;
constexpr double kDesignTop = 870;

const QString kPrimary = QStringLiteral("Primary");
const QString kSecondary = QStringLiteral("Secondary");
const QString kWarn = QStringLiteral("Warn");

// The label lies over a panel that takes the clicks and drags, so it lets mouse events through;
// otherwise it would swallow them while visible. It starts hidden, and Timer4_Timer shows it while
// the row's flood is on.
QLabel* overlayLabel(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignCenter);
    l->setAttribute(Qt::WA_TranslucentBackground);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    l->setFont(f);
    l->hide();
    return l;
}

}  // namespace

// The pictures and help pages live in the panel's library; keep the linker from dropping them.
static void initResources() { Q_INIT_RESOURCE(resources); }

// The order matters: wireEvents dereferences the controls and the timers, so both must exist
// before it runs. The slots follow Timer1() to Timer5(), so timers_[2] is Timer3, the alarm scan.
frmClock::frmClock(Platform& platform, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      platform_(platform), store_(*platform.settings), menu_(std::make_unique<frmMenu>(platform)) {
    initResources();
    setObjectName(QStringLiteral("frmClock"));
    setWindowTitle(kAppName);
    setAttribute(Qt::WA_ShowWithoutActivating);
    createControls();
    timers_[0] = platform_.clock->makeTimer(true, 1000);
    timers_[1] = platform_.clock->makeTimer(false, 25000);
    timers_[2] = platform_.clock->makeTimer(true, 5000);
    timers_[3] = platform_.clock->makeTimer(true, 1000);
    timers_[4] = platform_.clock->makeTimer(false, 2000);
    for (auto& t : timers_) t->setEnabled(false);  // nothing runs before the load
    wireEvents();
    wireMenuCommands();
    platform_.tray->onButtonUp([this](int button) { TrayButtonUp(button); });
}

// The handlers capture this, and the tray is reached through the platform, which the panel does
// not own. Emptying them first keeps a late tick or click from reaching a panel that is being
// destroyed.
frmClock::~frmClock() {
    for (auto& t : timers_) t->onTimer({});
    platform_.tray->onButtonUp({});
}

// --- design -------------------------------------------------------------------------------

void frmClock::createControls() {
    SetFormFont(this);
    Twips(this).Move(kDesignLeft, kDesignTop, kPanelWidth, kRowHeight);
    panelWidth_ = kPanelWidth;
    designLeft_ = leftSet_ = kDesignLeft;

    SSPanel3 = new SSPanel(this);
    SSPanel3->setObjectName(QStringLiteral("SSPanel3"));
    Twips(SSPanel3).Move(0, 0, 1935, 300);
    Image1 = new QLabel(SSPanel3);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    Image1->setPixmap(PanelPicture(QStringLiteral("Image1")));
    Twips(Image1).Move(60, 40, 240, 240);

    SSPanel2 = new SSPanel(this);
    SSPanel2->setObjectName(QStringLiteral("SSPanel2"));
    Twips(SSPanel2).Move(315, 0, 1620, 300);
    SSPanel2->setCaption(kAppName);
    Label2 = overlayLabel(SSPanel2, "Label2");
    Twips(Label2).Move(30, 40, 1575, 255);

    SSPanel1 = new SSPanel(this);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    Twips(SSPanel1).Move(0, 0, 1935, 300);
    SSPanel1->setCaption(kAppName);
    Label1 = overlayLabel(SSPanel1, "Label1");
    Twips(Label1).Move(30, 40, 1860, 255);

    // The hidden sources of the icon's and the tray's pictures.
    for (const char* name : {"DownArrow", "UpArrow", "Image41", "Image40", "Image4", "Image2", "Image3"}) {
        auto* image = new QLabel(this);
        image->setObjectName(QString::fromLatin1(name));
        image->setPixmap(PanelPicture(image->objectName()));
        image->hide();
    }
    SSPanel3->lower();
    SSPanel1->raise();
}

// --- wiring -------------------------------------------------------------------------------

void frmClock::wireEvents() {
    Timer1().onTimer([this] { Timer1_Timer(); });
    Timer2().onTimer([this] { LowDiskCheck(); });
    // The hook is tested at the tick, not here, so it can be wired after the panel is built.
    Timer3().onTimer([this] {
        if (hooks_.AlarmScan) hooks_.AlarmScan();
    });
    Timer4().onTimer([this] { Timer4_Timer(); });
    Timer5().onTimer([this] { Timer5_Timer(); });

    DragSurface::Attach(SSPanel1, this);
    DragSurface::Attach(SSPanel2, this);
    // Bit 1 of the button mask is the left button and bit 2 the right. A value of 2 toggles the
    // second row; 3, with both set, does nothing.
    connect(SSPanel1, &SSControl::MouseDown, this, [this](const VbMouse& m) {
        if (!(m.button & 1) && (m.button & 2)) ToggleSecondRow();
    });
    connect(SSPanel1, &SSControl::DblClick, this, [this] { PopupMainMenu(true); });
    connect(SSPanel2, &SSControl::MouseDown, this, [this](const VbMouse& m) {
        if (!(m.button & 1) && (m.button & 2)) menu_->Popup(QStringLiteral("mnuPrimary2"), QCursor::pos());
    });
    // A plain QLabel has no MouseDown or DblClick signal, so the icon's mouse events are taken in
    // eventFilter.
    Image1->installEventFilter(this);
}

void frmClock::wireMenuCommands() {
    frmMenu& m = *menu_;
    // The handlers capture i by value, since a reference would dangle once the loop ends. The
    // names count from 1, so mnuPStyle1 calls SetPStyle(1).
    for (int i = 1; i <= kPrimaryStyles; ++i)
        m.onCommand(QStringLiteral("mnuPStyle%1").arg(i), [this, i] { SetPStyle(i); });
    for (int i = 1; i <= kSecondaryStyles; ++i)
        m.onCommand(QStringLiteral("mnuSStyle%1").arg(i), [this, i] { SetSStyle(i); });
    // The order must match the table in anchorPlace, whose anchors count from 1: mnuRightOn is
    // index 0 and anchor 1, mnuCentreOn index 5 and anchor 6.
    const char* anchors[] = {"mnuRightOn", "mnuRightBelow", "mnuRightPartial",
                             "mnuLeftOn",  "mnuLeftPartial", "mnuCentreOn"};
    for (int i = 0; i < 6; ++i) m.onCommand(QString::fromLatin1(anchors[i]), [this, i] { AutoPosition(i + 1); });
    m.onCommand(QStringLiteral("mnuAlways"), [this] { ToggleAlwaysOnTop(); });
    m.onCommand(QStringLiteral("mnuHelpContents"), [this] { ShowHelpTopic(*menu_->CommonDialog1, std::nullopt); });
    m.onCommand(QStringLiteral("mnuVersion"), [this] { ShowAbout(); });
    m.onCommand(QStringLiteral("mnuExit"), [this] { ExitProgram(); });
}

// --- start-up, placement and exit ---------------------------------------------------------

void frmClock::Form_Load() {
    const QString version = QStringLiteral("Version");
    SettingsStore::Batch batch(store_, SettingsFile::Lock::Throughout);  // four keys, one replace, no lost count
    // 1. The start count; the first start records the install folder.
    const QString runtimeText = store_.Read(version, QStringLiteral("Runtime"), QStringLiteral("0"));
    const std::optional<double> runtime = ToDouble(runtimeText);
    if (runtime && *runtime != 0) {
        store_.Write(version, QStringLiteral("Runtime"), FormatNumber(*runtime + 1));
    } else {
        store_.Write(version, QStringLiteral("Runtime"), QStringLiteral("1"));
        // A count that does not convert is a first start, but an install folder stays.
        const bool keepFolder = !runtime && platform_.settings->value(kAppName, version, QStringLiteral("InstallPath"));
        if (!keepFolder) store_.Write(version, QStringLiteral("InstallPath"), platform_.paths->installFolder());
    }
    // 2. The About box's texts.
    store_.Write(version, QStringLiteral("Version"), kVersionText);
    store_.Write(version, QStringLiteral("Build"), kBuildText);
    batch.commit();
    // 3 and 4.
    PlacePanel();
    placed_ = true;
    GetSaved();
    // 5. The low-disk check.
    if (ReadSwitch(store_, kWarn, QStringLiteral("Warn"), QStringLiteral("No")))
        StartLowDiskCheck(ReadDriveRoot(store_, kWarn, QStringLiteral("WarnDrive"), QStringLiteral("C")).left(1),
                          ReadInteger(store_, kWarn, QStringLiteral("WarnCapacity"), 20));
    // 6. The note.
    if (hooks_.RestoreQuickNote) hooks_.RestoreQuickNote();
    // 7. The notification-area icon.
    if (ReadSwitch(store_, kWarn, QStringLiteral("Tray"), QStringLiteral("No"))) CreateTray();
    // 8 and 9: one row, the width its texts need (the designed 1935 twips before any tick).
    Twips(this).setHeight(kRowHeight);
    applyPanelWidth();
    Timer1().setEnabled(true);
    Timer3().setEnabled(alarmCheckEnabled_);
    Timer4().setEnabled(true);
    Timer5().setEnabled(true);
}

// Places are measured from the primary screen's corner, W being its width in twips.
QPoint frmClock::anchorPlace(int anchor) const {
    // The result is a QPoint in twips, not pixels. With W = 15360 and the screen's corner at 0, 0,
    // anchor 3 gives 15360 - 2035 = 13325, 100, and anchor 6 gives 7680 - 967 = 6713, 0, which
    // centres a panel 1935 wide.
    const double w = screenWidthTwips();
    static const struct {
        double fromRight, left, top;  // left = fromRight x W + left
    } anchors[] = {{1, -2720, 0}, {1, -1935, 280}, {1, -2035, 100}, {0, 280, 0}, {0, 100, 100}, {0.5, -967, 0}};
    // PlacePanel checks the range before it asks for a place, and the menu commands pass 1 to 6,
    // so neither moves the window to this marker.
    if (anchor < 1 || anchor > 6) return QPoint(-1, -1);
    const auto& a = anchors[anchor - 1];
    const QPoint origin = platform_.screen->origin();
    return QPoint(int(PixelsToTwips(origin.x()) + a.fromRight * w + a.left), int(PixelsToTwips(origin.y()) + a.top));
}

double frmClock::screenWidthTwips() const { return PixelsToTwips(platform_.screen->size().width()); }

void frmClock::PlacePanel() {
    TwipsGeometry& g = Twips(this);
    if (!ReadSwitch(store_, kWarn, QStringLiteral("Adjust"), QStringLiteral("No"))) {
        const QString pos = QStringLiteral("Position");
        const QPoint fallback = anchorPlace(3);  // the default place: W - 2035, 100
        double left = ReadTwips(store_, pos, QStringLiteral("Left"), float(fallback.x()));
        double top = ReadTwips(store_, pos, QStringLiteral("Top"), float(fallback.y()));
        // A place where the panel would meet no screen would lose it: take the default.
        const QRect px(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(g.Width()), TwipsToPixels(g.Height()));
        if (!platform_.screen->meetsAny(px)) {
            left = fallback.x();
            top = fallback.y();
        }
        // The default place keeps the panel's right edge; a stored one is where the user left it.
        placeAt(left, top, left == fallback.x() ? anchorGiveWay(3) : 0);
        return;
    }
    const int anchor = ReadInteger(store_, kWarn, QStringLiteral("AdjustStyle"), 1);
    if (anchor >= 1 && anchor <= 6) {
        const QPoint p = anchorPlace(anchor);
        placeAt(p.x(), p.y(), anchorGiveWay(anchor));
    }
}

// How much of a widened panel's extra width goes to the left of the anchor's place: the right
// anchors keep the right edge, the centre one the centre, the left ones the left edge.
double frmClock::anchorGiveWay(int anchor) { return anchor <= 3 ? 1 : anchor == 6 ? 0.5 : 0; }

// The anchors' and the store's places are for the designed width.
void frmClock::placeAt(double left, double top, double giveWay) {
    designLeft_ = left;
    giveWay_ = giveWay;
    Twips(this).setTop(top);
    leftSet_ = Twips(this).Left();  // not the user's drag
    applyPanelWidth();
}

// Sizes the window and the rows to panelWidth_ and places the window for it: the anchor's edge
// stays, and a panel that was on its screen at the designed width stays on it.
void frmClock::applyPanelWidth() {
    TwipsGeometry& g = Twips(this);
    if (g.Left() != leftSet_) {  // dragged since: its left edge stays where the user put it
        designLeft_ = g.Left();
        giveWay_ = 0;
    }
    const double extra = panelWidth_ - kPanelWidth;
    double left = designLeft_ - giveWay_ * extra;
    if (extra > 0) {
        // The screen the panel stands on at the designed width, else the primary one.
        const QPoint corner(TwipsToPixels(designLeft_), TwipsToPixels(g.Top()));
        QRect screen = platform_.screen->geometry();
        for (const QRect& s : platform_.screen->all())
            if (s.contains(corner)) screen = s;
        const double right = PixelsToTwips(screen.x() + screen.width());
        if (left + panelWidth_ > right) left = std::min(left, std::max(right - panelWidth_, designLeft_ - extra));
    }
    g.Move(left, g.Top(), panelWidth_, g.Height());
    leftSet_ = g.Left();
    sizeRows();
}

// The rows as designed, each wider by what the panel is wider than 1935 twips; the secondary
// text panel 1935 wide (its label 1860) alone, 1620 (1575) beside the icon.
void frmClock::sizeRows() {
    const double extra = panelWidth_ - kPanelWidth;
    const bool icon = Twips(SSPanel2).Left() != 0;
    Twips(SSPanel1).setWidth(panelWidth_);
    Twips(Label1).setWidth(1860 + extra);
    Twips(SSPanel3).setWidth(panelWidth_);
    Twips(SSPanel2).setWidth((icon ? 1620 : 1935) + extra);
    Twips(Label2).setWidth((icon ? 1575 : 1860) + extra);
}

// What the rows' texts need, in twips: each text on one line in the room it is drawn in (the
// row's caption room, or its overlay label while the flood bar shows), at least the designed width.
double frmClock::neededPanelWidth(bool secondRowSeen) {
    const auto need = [](SSPanel* row, QLabel* overlay, bool flooded) {
        const QString text = row->Caption();
        if (flooded) {
            const double px = std::ceil(QFontMetricsF(overlay->font()).horizontalAdvance(text));
            return Twips(row).Left() + px * kTwipsPerPixel + (Twips(row).Width() - Twips(overlay).Width());
        }
        const double px = std::ceil(QFontMetricsF(row->font()).horizontalAdvance(ss3d::ShownCaption(text).trimmed()));
        const int margin = row->width() - row->CaptionRoom().width();
        return Twips(row).Left() + (px + margin) * kTwipsPerPixel;
    };
    double needed = need(SSPanel1, Label1, PrimaryFloods(state_.CurrentPStyle) && state_.CurrentPFlood);
    if (secondRowSeen)
        needed = std::max(needed, need(SSPanel2, Label2, SecondaryFloods(state_.CurrentSStyle) && state_.CurrentSFlood));
    if (needed <= kPanelWidth) return kPanelWidth;
    return kPanelWidth + std::ceil((needed - kPanelWidth) / kWidthStep) * kWidthStep;
}

namespace {
// A text as far as its width goes: where the row's face draws its ten digits equally wide (as
// the faces of the designs do), each digit stands for any other, so a clock that only counts on
// is not measured again every second.
QString widthShape(const QString& text, const QFont& font) {
    // Each row's face, remembered as a font (its key is built anew each time it is asked for):
    // with both rows shown every tick asks for two.
    struct Face {
        QFont font;
        bool equalDigits;
    };
    static std::vector<Face> faces;
    const auto same = [&](const Face& f) { return f.font == font && f.font.resolveMask() == font.resolveMask(); };
    auto face = std::find_if(faces.begin(), faces.end(), same);
    if (face == faces.end()) {
        if (faces.size() >= 8) faces.clear();  // the rows' faces changed often: start again
        const QFontMetricsF m(font);
        bool equal = true;
        for (char16_t d = u'1'; d <= u'9'; ++d)
            equal = equal && m.horizontalAdvance(QChar(d)) == m.horizontalAdvance(QChar(u'0'));
        faces.push_back({font, equal});
        face = faces.end() - 1;
    }
    if (!face->equalDigits) return text;
    QString shape = text;
    for (QChar& c : shape)
        if (c >= u'1' && c <= u'9') c = u'0';
    return shape;
}
}  // namespace

// Widens as the texts need; narrows only when what the rows show changes (styles, drives, faces,
// the icon, the flood bars), so that the panel keeps its width while the figures move.
void frmClock::fitPanelWidth(bool secondRowSeen) {
    WidthKey key{state_.CurrentPStyle,     state_.CurrentSStyle, state_.CurrentPFlood,
                 state_.CurrentSFlood,     Twips(SSPanel2).Left(), state_.SDriveRoot,
                 SSPanel1->FontName(),     SSPanel2->FontName(),  state_.PDriveRoots};
    const QString caption1 = widthShape(SSPanel1->Caption(), SSPanel1->font());
    const QString caption2 = secondRowSeen ? widthShape(SSPanel2->Caption(), SSPanel2->font()) : QString();
    const bool same = widthFittedFor_ == key;
    if (same && measuredSecondRow_ == secondRowSeen && measuredCaption1_ == caption1 &&
        measuredCaption2_ == caption2)
        return;  // nothing the width depends on has changed
    measuredCaption1_ = caption1;
    measuredCaption2_ = caption2;
    measuredSecondRow_ = secondRowSeen;
    double width = neededPanelWidth(secondRowSeen);
    if (same)
        width = std::max(width, panelWidth_);
    else
        widthFittedFor_ = std::move(key);
    if (width == panelWidth_) return;
    panelWidth_ = width;
    applyPanelWidth();
}

void frmClock::Timer5_Timer() {
    PlacePanel();
    Twips(this).setHeight(kRowHeight);
    applyPanelWidth();
    setWindowPos(true);
    menu_->SetChecked(QStringLiteral("mnuAlways"), true);
    Timer5().setEnabled(false);
    shownOnce_ = true;
}

void frmClock::stopTimers() {
    for (auto& t : timers_) t->setEnabled(false);
}

// Saving first, every step whatever the one before did; the icon goes; only then is anything told,
// so that no box stands between a step and the next.
void frmClock::exitSteps() {
    if (exited_) return;
    exited_ = true;
    if (placed_) {
        const QString pos = QStringLiteral("Position");
        // The place is a Single: "3000.7" goes back as it came, not as its double's 16 digits.
        SettingsStore::Batch batch(store_);
        bool saved = store_.Write(pos, QStringLiteral("Left"), FormatSingle(float(Twips(this).Left()))) &&
                     store_.Write(pos, QStringLiteral("Top"), FormatSingle(float(Twips(this).Top())));
        saved = batch.commit() && saved;
        if (!saved)
            ReportExitFailure(QStringLiteral("The panel's position could not be saved.\r\r") + store_.lastError());
        if (hooks_.SaveQuickNote) hooks_.SaveQuickNote();
    }
    if (platform_.tray->present()) platform_.tray->remove();
    tellExitFailures();
}

void frmClock::ReportExitFailure(const QString& text) {
    exitFailed_ = true;
    exitFailures_ << text;
}

// Each failure leaves the list only once it has been told, so that an end coming while its box
// is open still reports it.
void frmClock::tellExitFailures() {
    while (!exitFailures_.isEmpty()) {
        const QString text = exitFailures_.first();
        if (unattended_) {
            if (hooks_.ReportUnsaved)
                hooks_.ReportUnsaved(text);
            else
                qWarning("%s: %s", qPrintable(kAppName), qPrintable(QString(text).replace(u'\r', u' ')));
        } else {
            platform_.dialogs->beep();
            platform_.dialogs->messageBox(text, vbExclamation, kAppName);
        }
        if (!exitFailures_.isEmpty() && exitFailures_.first() == text) exitFailures_.removeFirst();
    }
}

void frmClock::endProgram() {
    if (ended_) return;
    ended_ = true;
    if (hooks_.EndProgram)
        hooks_.EndProgram();
    else
        QCoreApplication::exit(exitFailed_ ? 1 : 0);
}

void frmClock::ExitProgram() {
    // Nothing fires behind the exit's boxes.
    stopTimers();
    exitSteps();
    endProgram();
}

void frmClock::EndUnattended() {
    if (!unattended_ && hooks_.EndingUnattended) hooks_.EndingUnattended();
    unattended_ = true;
    stopTimers();
    exitSteps();
    tellExitFailures();  // an E&xit box still open: nobody has read it
    endProgram();
}

void frmClock::closeEvent(QCloseEvent* event) {
    // The window system closing the panel ends the program after the same saving steps.
    event->accept();
    EndUnattended();
}

void frmClock::BringForward() {
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->show();
        modal->raise();
        modal->activateWindow();
        return;
    }
    if (!shownOnce_ || ended_) return;  // the 2-second show is still to come
    if (state_.TrayState == QLatin1String("On") && !panelShown_)
        TrayButtonUp(1);  // hidden by the icon: shown as the icon shows it
    setWindowPos(Topmost());
    raise();
}

// --- topmost ------------------------------------------------------------------------------

void frmClock::setWindowPos(bool topmost) {
    const QRect px = Twips(this).pixelRect();
    move(px.topLeft());
    resize(px.size());
    // windowHandle() is null until the native window exists, so it is created before the flag is
    // set. The flag goes to the QWindow because QWidget::setWindowFlag would hide a visible panel.
    if (!windowHandle()) create();
    windowHandle()->setFlag(Qt::WindowStaysOnTopHint, topmost);
    show();
    if (topmost) raise();
}

void frmClock::ReassertPanelTopmost() { setWindowPos(true); }

bool frmClock::Topmost() const {
    return windowHandle() && (windowHandle()->flags() & Qt::WindowStaysOnTopHint);
}

// Works from the menu's tick, not from the window's flag: a ticked entry gives a normal window and
// loses its tick.
void frmClock::ToggleAlwaysOnTop() {
    const bool on = menu_->Checked(QStringLiteral("mnuAlways"));
    setWindowPos(!on);
    menu_->SetChecked(QStringLiteral("mnuAlways"), !on);
}

void frmClock::AutoPosition(int anchor) {
    const QPoint p = anchorPlace(anchor);
    placeAt(p.x(), p.y(), anchorGiveWay(anchor));
}

// --- the alarm scan's switches ------------------------------------------------------------

void frmClock::PauseAlarmCheck() { Timer3().setInterval(0); }
// Pausing works on the interval and SetAlarmCheckEnabled on the enabled switch, so a pause and
// resume leave a switched-off scan off. The 5000 repeats the constructor's interval for this
// timer; the two must change together.
void frmClock::ResumeAlarmCheck() { Timer3().setInterval(5000); }
void frmClock::SetAlarmCheckEnabled(bool on) {
    alarmCheckEnabled_ = on;
    Timer3().setEnabled(on);
}

// --- the low-disk check's switches --------------------------------------------------------

void frmClock::StartLowDiskCheck(const QString& driveLetter, int thresholdMb) {
    // The letter becomes a root, "C" giving "C:\". Nothing is checked here: LowDiskCheck runs at
    // the ticks of Timer2.
    state_.WarnDriveRoot = driveLetter.left(1) + QStringLiteral(":\\");
    state_.WarnThreshold = thresholdMb;
    Timer2().setEnabled(true);
}

void frmClock::StopLowDiskCheck() { Timer2().setEnabled(false); }

// --- the About box ------------------------------------------------------------------------

void frmClock::ShowAbout() {
    // Shown already (the tray's menu still opens under a modal window): bring it forward.
    if (about_) {
        about_->raise();
        return;
    }
    PauseAlarmCheck();
    frmAbout about(*this);
    about.Form_Load();
    // Points at a local object, so it must be cleared before this method returns. While exec()
    // runs its own event loop, About() can reach the box and a second call takes the early return
    // above.
    about_ = &about;
    about.exec();
    about_ = nullptr;
    ResumeAlarmCheck();
}
