/*
 * Shows one ringing alarm, with a flashing banner, a beep and a live clock, and carries out the
 * button the user picks. The owner calls Form_Load once, then Fill, then ShowAlarm. The buttons
 * work on the copy kept by Fill, change the stored alarm and end in closeByButton, the one path
 * that lets closeEvent go through to Form_Unload. That step undoes what loading and ringing
 * switched off and tells the owner to drop the window.
 */
#include "alarms/frmAlarm.h"
#include "common/ModalStacking.h"
#include "alarms/AlarmState.h"
#include "alarms/AlarmStore.h"
#include "common/DesignHelpers.h"
#include "common/DialogChrome.h"
#include "common/Formats.h"
#include "common/SettingsStore.h"
#include "common/SystemHelpers.h"
#include "controls/SSControls.h"
#include "controls/Twips.h"
#include "panel/frmClock.h"
#include "panel/frmMenu.h"
#include "platform/Platform.h"
#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QWindow>

namespace {
// Red sits in the lowest byte and blue in the third: 255 is full red, 255 * 65536 = 16711680 full
// blue, and 128 * 65536 = 8388608 the half-bright navy.
constexpr qint32 kRed = 255;
constexpr qint32 kBlack = 0;
constexpr qint32 kBlue = 16711680;
constexpr qint32 kNavy = 8388608;

const QString kDate = QStringLiteral("Date");
const QString kTime = QStringLiteral("Time");
const QString kReminder = QStringLiteral("Reminder");

// An alarm bell, for the two icons.
QPixmap BellPicture() {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath bell;
    bell.moveTo(5, 24);
    bell.cubicTo(9, 21, 8, 6, 16, 5);
    bell.cubicTo(24, 6, 23, 21, 27, 24);
    bell.closeSubpath();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(255, 200, 0));
    p.drawPath(bell);
    // Drawn after the bell, so the clapper covers the middle of its lower edge.
    p.drawEllipse(QPointF(16, 26), 3, 3);
    p.drawLine(QPointF(16, 2), QPointF(16, 5));
    return pm;
}
}  // namespace

frmAlarm::frmAlarm(frmClock& panel, const AlarmState& state)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), panel_(panel),
      state_(state) {
    setObjectName(QStringLiteral("frmAlarm"));
    setWindowTitle(kAppName);
    // The alarm must not take the keyboard from the window the user is typing in: the buttons also
    // act on a key press.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The controls and the timer must both exist before wireEvents attaches handlers to them.
    createControls();
    timer1_ = panel_.platform().clock->makeTimer(true, 1000);
    wireEvents();
}

frmAlarm::~frmAlarm() {
    // The handler set in wireEvents captures this window, so an empty one replaces it before the
    // window is gone.
    timer1_->onTimer({});
}

// --- design -------------------------------------------------------------------------------

void frmAlarm::createControls() {
    SetFormFont(this);
    // Positions and sizes are in twips, 1440 to the inch: at 96 dots per inch 15 make a pixel, so
    // the window is 343 by 233 pixels.
    Twips(this).Move(0, 0, 5145, 3495);

    Background =
        MakeControl<SSPanel>(this, "frmAlarm", 0, 0, 5145, 3495, QStringLiteral("v a n t a S T R I P 4 2"));
    SetDesignFont(Background, "Arial", 14.25, false);

    Image1 = new QLabel(Background);
    Image1->setObjectName(QStringLiteral("Image1"));
    Twips(Image1).Move(120, 120, 480, 480);
    Image1->setPixmap(BellPicture());
    Image2 = new QLabel(Background);
    Image2->setObjectName(QStringLiteral("Image2"));
    Twips(Image2).Move(4545, 120, 480, 480);
    Image2->setPixmap(BellPicture());

    SSPanel2 = MakeControl<SSPanel>(Background, "SSPanel2", 720, 120, 3705, 480, QStringLiteral("Alarm !!!"));
    SSPanel2->setForeColor(kRed);
    SetDesignFont(SSPanel2, "Times New Roman", 20.25, true);

    SSPanel4 =
        MakeControl<SSPanel>(Background, "SSPanel4", 720, 660, 1350, 270, QStringLiteral("System Time:"));
    SSPanel7 = MakeControl<SSPanel>(Background, "SSPanel7", 2070, 660, 2355, 270, QString());
    SSPanel7->setForeColor(kBlue);
    SetDesignFont(SSPanel7, "Arial", 9, true);

    SSPanel1 = MakeControl<SSPanel>(Background, "SSPanel1", 120, 990, 4905, 630, QStringLiteral("SSPanel1"));
    SSPanel1->setForeColor(kNavy);
    SetDesignFont(SSPanel1, "MS Sans Serif", 8.25, true);

    Text1 = new QPlainTextEdit(Background);
    Text1->setObjectName(QStringLiteral("Text1"));
    Twips(Text1).Move(120, 1890, 2745, 1485);
    QFont textFont(QStringLiteral("MS Sans Serif"));  // not the background's large caption font
    textFont.setPointSizeF(8.25);
    Text1->setFont(textFont);
    // Placeholder text, like the caption of SSPanel1; Fill replaces both before the window is
    // shown.
    Text1->setPlainText(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setStyleSheet(QStringLiteral("QPlainTextEdit { background: white; color: black; }"));

    SSPanel3 = MakeControl<SSPanel>(Background, "SSPanel3", 2985, 1890, 2040, 1485, QString());
    struct ButtonRow {
        SSCommand* frmAlarm::*button;
        const char* name;
        const char* caption;
    };
    // Order in this table is the order on screen from top to bottom. The member pointers let the
    // loop below store each new button in its own field.
    static constexpr ButtonRow kButtons[] = {
        {&frmAlarm::SSCommand2, "SSCommand2", "ok... delete this alarm"},
        {&frmAlarm::SSCommand5, "SSCommand5", "remind me in 5 mins"},
        {&frmAlarm::SSCommand4, "SSCommand4", "remind me in 10 mins"},
        {&frmAlarm::SSCommand1, "SSCommand1", "remind me in 15 mins"},
        {&frmAlarm::SSCommand6, "SSCommand6", "remind me in 20 mins"},
    };
    double top = 30;
    for (const ButtonRow& row : kButtons) {
        this->*row.button = MakeControl<SSCommand>(SSPanel3, QString::fromLatin1(row.name), 30, top, 1980,
                                                   270, QString::fromLatin1(row.caption));
        // A button's height of 270 plus a gap of 15. The tops run 30, 315, 600, 885, 1170, and the
        // last button ends at 1440, inside the panel's 1485.
        top += 285;
    }
}

// --- wiring -------------------------------------------------------------------------------

void frmAlarm::wireEvents() {
    timer1_->onTimer([this] { Timer1_Timer(); });
    MakeDragSurface(Background, this);

    // Each button acts when a mouse button is released on it and when a key is pressed on it;
    // its Click does nothing, so a click acts once.
    const std::pair<SSCommand*, std::function<void()>> actions[] = {
        {SSCommand2, [this] { deleteAlarm(); }},   {SSCommand5, [this] { RemindLater(5); }},
        {SSCommand4, [this] { RemindLater(10); }}, {SSCommand1, [this] { RemindLater(15); }},
        {SSCommand6, [this] { RemindLater(20); }},
    };
    for (const auto& [button, action] : actions) OnReleaseOrKey(button, action);
}

// --- behaviour ----------------------------------------------------------------------------

void frmAlarm::Form_Load() {
    // On top of every window but an open modal dialog; the show comes with the fill and does not
    // activate it.
    SetOnTop(this, true);
    // Keeps the alarm list from being opened from the menu while a button here may renumber the
    // alarms; Form_Unload enables the entry again.
    panel_.menu().SetEnabled(QStringLiteral("mnuSet"), false);
    CentreOnScreen(this, *panel_.platform().screen);
    if (TahomaInstalled(*panel_.platform().system)) {
        // Changing a copy of the font keeps its size and swaps the family alone.
        QFont f = Text1->font();
        f.setFamily(QStringLiteral("Tahoma"));
        Text1->setFont(f);
    }
}

void frmAlarm::Fill(const AlarmFill& fill) {
    // The buttons later need the number, date and time of this very alarm, so they use this copy
    // and not the shared fields that the scan overwrites.
    shown_ = fill;
    SSPanel1->setCaption(fill.message);
    Text1->setPlainText(fill.reminder);
    SSPanel2->setCaption(fill.banner);
    // SSCommand2 is left out because deleting must stay possible for every kind of alarm; without
    // it an overdue alarm could not be closed.
    for (SSCommand* button : {SSCommand5, SSCommand1, SSCommand4, SSCommand6})
        button->setEnabled(fill.putOffs);
}

void frmAlarm::ShowAlarm() {
    show();
    if (ModalDialogOpen())
        RaiseModalDialog();  // blocked by it, so under it until it closes
    else
        raise();
}

void frmAlarm::Timer1_Timer() {
    // The banner starts red, so the first tick turns it black and the next one red again.
    SSPanel2->setForeColor(SSPanel2->ForeColor() == kBlack ? kRed : kBlack);
    panel_.platform().dialogs->beep();
    SSPanel7->setCaption(AlarmClockText(panel_.platform().clock->now()));
}

// Removes the shown alarm and moves the later ones down a number. With 3 alarms and number 2
// shown, triple 3 is copied over 2 and the count becomes 2; the scan stops at the count, so it no
// longer reaches the old triple 3. Deleting the last alarm copies nothing.
void frmAlarm::deleteAlarm() {
    // The window lives on for a moment after closing. A second press would then delete the alarm
    // that has just moved into this number.
    if (unloading_) return;
    SettingsStore& store = panel_.store();
    const int k = shown_.number;
    const int count = state_.AlarmCount;
    // A key already missing (after an edit by hand) is no reason to keep the list from closing up.
    for (const QString& stem : {kDate, kTime, kReminder})
        store.RemoveSetting(kAppName, kAlarmSection, AlarmKey(stem, k));
    // Must run upwards: each triple is read before the next round overwrites it. Running down
    // would copy the last alarm into every place.
    for (int i = k + 1; i <= count; ++i)
        for (const QString& stem : {kDate, kTime, kReminder})
            store.Write(kAlarmSection, AlarmKey(stem, i - 1),
                        store.Read(kAlarmSection, AlarmKey(stem, i), QStringLiteral("none")));
    // An alarm above the count is outside the list: taking one off the count would drop the last.
    if (k >= 1 && k <= count) store.Write(kAlarmSection, kNumAlarm, QString::number(count - 1));
    closeByButton();
}

// Moves the stored time on and closes. An 8:00 AM alarm put off by 5 minutes at 8:07 is stored as
// 8:05 AM, already past, so the scan shows it next as overdue. A time text that does not parse
// leaves the store unchanged and the window still closes.
void frmAlarm::RemindLater(int minutes) {
    if (unloading_) return;
    // Counted from the set time, not from the press.
    if (const std::optional<PutOff> later = PutOffTime(shown_.time, minutes)) {
        SettingsStore& store = panel_.store();
        // 11:50 PM put off by 20 minutes becomes 12:10 AM, which needs the following day;
        // otherwise the stored date stays as it is.
        if (later->nextDay)
            store.Write(kAlarmSection, AlarmKey(kDate, shown_.number), DateToText(shown_.date.addDays(1)));
        store.Write(kAlarmSection, AlarmKey(kTime, shown_.number), later->time);
    }
    closeByButton();
}

void frmAlarm::closeByButton() {
    if (panel_.menu().Checked(QStringLiteral("mnuAlways"))) panel_.ReassertPanelTopmost();
    // Must be set before close(), because closeEvent refuses any close while it is false. It also
    // turns further button presses into no-ops.
    unloading_ = true;
    close();
}

void frmAlarm::closeEvent(QCloseEvent* event) {
    // The window manager's close is refused: only the buttons close the window.
    if (!unloading_) {
        event->ignore();
        return;
    }
    event->accept();
    Form_Unload();
}

void frmAlarm::Form_Unload() {
    timer1_->setEnabled(false);
    // Ends the pause that showAlarm began; without it no further alarm would be looked for.
    panel_.ResumeAlarmCheck();
    panel_.menu().SetEnabled(QStringLiteral("mnuSet"), true);
    // Comes last, since the receiver lets go of this window and queues its deletion.
    emit Unloaded();
}
