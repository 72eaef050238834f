/*
 * Builds and runs the low-disk warning window, from its controls to the settings its buttons save.
 * The constructor creates the controls, the blink timer and the event wiring; Form_Load then fills
 * the lists and greys the preferences entry, and ShowWarning puts the window on screen. Each
 * button ends in closeByButton, which sets unloading_ so that closeEvent lets the window go, and
 * Form_Unload undoes what loading changed and emits Unloaded. The choices go to the panel's state
 * and store, which this window shares with frmClock.
 */
#include "panel/frmResetWarning.h"
#include "common/DesignHelpers.h"
#include "common/DialogChrome.h"
#include "common/ModalStacking.h"
#include "common/SettingsStore.h"
#include "common/SystemHelpers.h"
#include "controls/SSControls.h"
#include "controls/Twips.h"
#include "panel/frmClock.h"
#include "panel/frmMenu.h"
#include "platform/Platform.h"
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QWindow>

namespace {
constexpr qint32 kRed = 255;
constexpr qint32 kBlack = 0;

const QString kWarn = QStringLiteral("Warn");
const QString kPreferences = QStringLiteral("mnuPreference");

// The sentence around the two lists; the lists sit in its two runs of blanks.
const QString kSentenceLead = QStringLiteral("Warn when drive");
// The gaps are part of the caption and are also measured by placeLists, so both must use these
// same strings. A gap has to stay wider than its list, or the list covers words.
const QString kSentenceGap1 = QString(17, QLatin1Char(' '));
const QString kSentenceMiddle = QStringLiteral("has less than");
const QString kSentenceGap2 = QString(21, QLatin1Char(' '));
const QString kSentenceTail = QStringLiteral("Mb free.");

// Positions and sizes are in twips, relative to the parent. Plain text is forced because a QLabel
// otherwise treats text that looks like markup as rich text.
QLabel* MakeLabel(QWidget* parent, const char* name, double left, double top, double width, double height) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    Twips(l).Move(left, top, width, height);
    return l;
}

QComboBox* MakeList(QWidget* parent, const char* name, double width) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    SetDesignFont(c, "MS Sans Serif", 8.25);
    // Only the size counts here; placeLists sets the position later.
    Twips(c).Move(0, 0, width, 315);
    return c;
}
}  // namespace

frmResetWarning::frmResetWarning(frmClock& panel)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), panel_(panel) {
    setObjectName(QStringLiteral("frmResetWarning"));
    setWindowTitle(kAppName);
    setAttribute(Qt::WA_ShowWithoutActivating);
    createControls();
    // The timer starts enabled with a period of 1000 ms. It has to exist before wireEvents, which
    // gives it its handler.
    timer1_ = panel_.platform().clock->makeTimer(true, 1000);
    wireEvents();
}

frmResetWarning::~frmResetWarning() {
    // The handler captures this window. An empty one makes fire() do nothing, so no tick can reach
    // a window that is being destroyed.
    timer1_->onTimer({});
}

// --- design -------------------------------------------------------------------------------

void frmResetWarning::createControls() {
    SetFormFont(this);
    Twips(this).Move(0, 0, 5760, 4395);

    // The background's caption shows in the band between the message and the threshold.
    SSPanel1 = MakeRegularControl<SSPanel>(this, "SSPanel1", 0, 0, 5760, 4395,
                                           QStringLiteral("v a n t a S T R I P 4 2"));

    SSPanel2 = MakeRegularControl<SSPanel>(SSPanel1, "SSPanel2", 120, 120, 5520, 600,
                                           QStringLiteral("Low Disk Space Warning"));
    SSPanel2->setForeColor(kRed);
    SetDesignFont(SSPanel2, "Times New Roman", 18, true);

    Label1 = MakeLabel(SSPanel1, "Label1", 120, 840, 5520, 1185);
    Label1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Label2 = MakeLabel(SSPanel1, "Label2", 240, 1085, 5280, 300);
    Label3 = MakeLabel(SSPanel1, "Label3", 240, 1480, 5280, 300);
    for (QLabel* l : {Label2, Label3})
        SetDesignFont(l, "Arial", 9);  // no background of their own: transparent

    SSCheck1 = MakeRegularControl<SSCheck>(SSPanel1, "SSCheck1", 120, 2325, 5520, 270,
                                           QStringLiteral("Set New Warning Threshold"));

    SSFrame1 = MakeRegularControl<SSFrame>(SSPanel1, "SSFrame1", 120, 2640, 5520, 780,
                                           QStringLiteral("Warning Threshold"));
    SSPanel5 = MakeRegularControl<SSPanel>(SSFrame1, "SSPanel5", 120, 300, 5280, 375,
                                           kSentenceLead + kSentenceGap1 + kSentenceMiddle + kSentenceGap2 +
                                               kSentenceTail);
    SSPanel5->setBevelOuter(0);
    SSPanel5->setAlignment(0);
    Combo1 = MakeList(SSFrame1, "Combo1", 495);
    Combo2 = MakeList(SSFrame1, "Combo2", 735);
    // Needs SSPanel5 and both lists, since it measures the panel's font and moves the lists over
    // it.
    placeLists();

    SSCommand5 = MakeRegularControl<SSCommand>(SSPanel1, "SSCommand5", 120, 3510, 2715, 360,
                                               QStringLiteral(" ok... warn me again later"));
    SSCommand2 = MakeRegularControl<SSCommand>(SSPanel1, "SSCommand2", 2925, 3510, 2715, 360,
                                               QStringLiteral("ok... don't warn me again"));
    SSCommand1 =
        MakeRegularControl<SSCommand>(SSPanel1, "SSCommand1", 120, 3915, 5520, 360,
                                      QStringLiteral("set new warning threshold and warn me based on that"));

    // Greyed until the box is ticked.
    for (QWidget* w : std::initializer_list<QWidget*>{SSFrame1, SSPanel5, Combo1, Combo2, SSCommand1})
        w->setEnabled(false);
}

// The lists go into the sentence's two gaps, which move with the sentence's font.
void frmResetWarning::placeLists() {
    // The font's metrics turn the text before a gap, and the gap itself, into widths. Anything
    // that changes the font of SSPanel5 must call placeLists again.
    const QFontMetrics fm(SSPanel5->font());
    const double textLeft = Twips(SSPanel5).Left() + PixelsToTwips(2);  // the panel's caption margin
    auto intoGap = [&](QComboBox* list, const QString& before, const QString& gap) {
        const double gapLeft = textLeft + PixelsToTwips(fm.horizontalAdvance(before));
        const double gapWidth = PixelsToTwips(fm.horizontalAdvance(gap));
        TwipsGeometry& g = Twips(list);
        // Centres the list in its gap both ways. With a gap of 1000 twips and a list of 495, the
        // list starts 252.5 after the gap's left edge; with the panel at 300 and 375 high, a list
        // of 315 gets top 330.
        g.Move(gapLeft + (gapWidth - g.Width()) / 2,
               Twips(SSPanel5).Top() + (Twips(SSPanel5).Height() - g.Height()) / 2);
        // The list and SSPanel5 are siblings in SSFrame1, so the list must be stacked above the
        // panel to be seen and clicked.
        list->raise();
    };
    intoGap(Combo1, kSentenceLead, kSentenceGap1);
    intoGap(Combo2, kSentenceLead + kSentenceGap1 + kSentenceMiddle, kSentenceGap2);
}

// --- wiring -------------------------------------------------------------------------------

void frmResetWarning::wireEvents() {
    timer1_->onTimer([this] { Timer1_Timer(); });
    // The window has no title bar, so these surfaces are what the user can drag it by.
    for (QWidget* surface : std::initializer_list<QWidget*>{SSPanel1, SSPanel2, Label1, Label2, Label3})
        MakeDragSurface(surface, this);
    connect(SSCheck1, &SSControl::Click, this, [this] { SSCheck1_Click(); });

    // Each button acts when a key is pressed on it and when a mouse button is released on it.
    const std::pair<SSCommand*, std::function<void()>> actions[] = {
        {SSCommand5, [this] { warnAgainLater(); }},
        {SSCommand2, [this] { dontWarnAgain(); }},
        {SSCommand1, [this] { setNewThreshold(); }},
    };
    for (const auto& [button, action] : actions) OnReleaseOrKey(button, action);
}

// --- behaviour ----------------------------------------------------------------------------

void frmResetWarning::Form_Load() {
    SetOnTop(this, true);
    // Greyed as long as the warning is loaded; Form_Unload enables it again, so the two must stay
    // paired.
    panel_.menu().SetEnabled(kPreferences, false);
    CentreOnScreen(this, *panel_.platform().screen);

    // Clearing first keeps a repeated load from doubling the entries.
    Combo1->clear();
    for (char letter = 'A'; letter <= 'Z'; ++letter) Combo1->addItem(QString(QLatin1Char(letter)));
    Combo1->setCurrentText(QStringLiteral("C"));
    Combo2->clear();
    for (int mb = 10; mb <= 200; ++mb) Combo2->addItem(QString::number(mb));
    // Selects by text, so the value must be one of the entries: 10 sits at index 0 and 50 at index
    // 40.
    Combo2->setCurrentText(QStringLiteral("50"));

    if (TahomaInstalled(*panel_.platform().system)) {
        const QString tahoma = QStringLiteral("Tahoma");
        SSPanel5->setFontName(tahoma);
        SSCheck1->setFontName(tahoma);
        for (QWidget* w : std::initializer_list<QWidget*>{Combo1, Combo2, Label2, Label3}) {
            QFont f = w->font();
            f.setFamily(tahoma);
            w->setFont(f);
        }
        // Tahoma's letters have other widths, so the gaps have moved since createControls placed
        // the lists.
        placeLists();
    }
}

void frmResetWarning::ShowWarning() {
    show();
    // With a modal dialog open the warning is shown but not raised, so that it does not push
    // itself over the dialog that waits for an answer.
    if (!ModalDialogOpen()) raise();
}

void frmResetWarning::Timer1_Timer() {
    SSPanel2->setForeColor(SSPanel2->ForeColor() == kBlack ? kRed : kBlack);
}

void frmResetWarning::SSCheck1_Click() {
    const bool on = SSCheck1->Value();
    // The same five controls that createControls greys; a control added to one list belongs in the
    // other. Unticking the box greys them again but keeps the chosen values.
    for (QWidget* w : std::initializer_list<QWidget*>{SSFrame1, SSPanel5, Combo1, Combo2, SSCommand1})
        w->setEnabled(on);
}

// Saves nothing and leaves the disk check and its threshold as they are.
void frmResetWarning::warnAgainLater() {
    closeByButton();
}

void frmResetWarning::dontWarnAgain() {
    if (unloading_) return;
    const bool saved = panel_.store().Write(kWarn, QStringLiteral("Warn"), QStringLiteral("No"));
    // Runs whether or not the write succeeded, and before the message box, so the check is already
    // stopped while the user reads about the failure.
    panel_.StopLowDiskCheck();
    if (!saved) reportFailedWrite();
    closeByButton();
}

void frmResetWarning::setNewThreshold() {
    if (unloading_) return;
    PanelState& state = panel_.state();
    const QString letter = Combo1->currentText();
    // The state holds the root and the store the bare letter: choosing D gives "D:\" here and "D"
    // under WarnDrive. The state is set before saving, so the new threshold holds for this session
    // even when the write fails.
    state.WarnDriveRoot = letter + QStringLiteral(":\\");
    state.WarnThreshold = Combo2->currentText().toInt();
    SettingsStore& store = panel_.store();
    // The second write is skipped when the first fails, so the error reported is that of the write
    // that failed first.
    const bool saved = store.Write(kWarn, QStringLiteral("WarnDrive"), letter) &&
                       store.Write(kWarn, QStringLiteral("WarnCapacity"), Combo2->currentText());
    if (!saved) reportFailedWrite();
    closeByButton();
}

// The session goes on with the choice; the user learns that the next start will not know it.
void frmResetWarning::reportFailedWrite() {
    panel_.platform().dialogs->messageBox(QStringLiteral("The warning settings could not be saved.\r\r") +
                                              panel_.store().lastError(),
                                          vbExclamation, kAppName);
}

void frmResetWarning::closeByButton() {
    if (unloading_) return;
    // Must be set before close(), which calls closeEvent at once and would be refused otherwise.
    // It is never reset: an instance closes once, and later button actions return early.
    unloading_ = true;
    close();
}

void frmResetWarning::closeEvent(QCloseEvent* event) {
    // The window manager's close is refused: only the buttons close the window.
    if (!unloading_) {
        event->ignore();
        return;
    }
    event->accept();
    Form_Unload();
}

// Reached only from an accepted close. The signal comes last, when the blinking has stopped and
// the menu entry is back, so a directly connected owner sees the finished state.
void frmResetWarning::Form_Unload() {
    timer1_->setEnabled(false);
    panel_.menu().SetEnabled(kPreferences, true);
    emit Unloaded();
}
