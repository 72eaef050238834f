/*
 * Lets the user set one alarm's date, time and reminder and writes them as one row into the
 * caller's grid; the settings store is not touched here. The controls start out as for a new
 * alarm, and EditRow turns the same dialog into one that changes an existing row. The chosen time
 * is held twice, as text in SSHr and SSMin, which timeText() saves, and as numbers in state_, from
 * which the arrows step, so code that sets one has to set the other. Saving and cancelling both
 * end in unload().
 */
#include "alarms/frmSetTimeDate.h"
#include "alarms/AlarmState.h"
#include "alarms/AlarmStore.h"
#include "common/CommonDialog.h"
#include "common/DesignHelpers.h"
#include "common/DialogChrome.h"
#include "common/SettingsStore.h"
#include "common/SystemHelpers.h"
#include "controls/Calendar.h"
#include "controls/Grid.h"
#include "controls/SSControls.h"
#include "controls/Twips.h"
#include "platform/Platform.h"
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <functional>
#include <optional>

namespace {
constexpr qint32 kBlue = 16711680;
constexpr int kHelpContext = 8;
// Shown at the start and again for a part of a stored time that cannot be read. The numbers 12 and
// 0 given to EditHour and EditMinute must stay in step with these texts.
const QString kDesignHour = QStringLiteral("12");
const QString kDesignMinute = QStringLiteral("00");

const QString kPastDate = QStringLiteral(
    "The date for the alarm you set has passed! This alarm is not saved. Please set another alarm.");
const QString kPastDateTitle = QStringLiteral("vantaStrip42");
const QString kNoReminder = QStringLiteral("You must enter a valid reminder before this alarm can be set.");

// A small arrow for the four step buttons, pointing up or down.
QPixmap ArrowPicture(bool up) {
    QPixmap pm(9, 5);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    const QPolygon tip = up ? QPolygon({QPoint(0, 5), QPoint(9, 5), QPoint(4, 0)})
                            : QPolygon({QPoint(0, 0), QPoint(9, 0), QPoint(4, 5)});
    p.drawPolygon(tip);
    return pm;
}

SSCommand* MakeArrow(QWidget* parent, const char* name, double left, double top, bool up) {
    auto* button = MakeControl<SSCommand>(parent, name, left, top, 300, 240);
    button->setPicture(ArrowPicture(up));
    return button;
}

// Hour or minute characters of a time text, when they are a number within its range.
std::optional<int> FieldNumber(const QString& characters, int low, int high) {
    // An empty text would pass the digit test below and convert to 0, a valid minute. The digit
    // test refuses signs and blanks that toInt() would accept, such as "+5". With limits 1 and 12,
    // "7" gives 7 and "13" gives nothing.
    if (characters.isEmpty()) return std::nullopt;
    for (const QChar c : characters)
        if (!c.isDigit()) return std::nullopt;
    const int n = characters.toInt();
    return n >= low && n <= high ? std::optional<int>(n) : std::nullopt;
}

QString TwoDigits(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QChar CharAt(const QString& s, int position) {  // 1-based; a blank past the end
    // Without this test, a short or empty time text from the grid would make at() read out of
    // range.
    return position <= s.size() ? s.at(position - 1) : QLatin1Char(' ');
}
}  // namespace

frmSetTimeDate::frmSetTimeDate(Platform& platform, AlarmState& state, Grid& list, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint), platform_(platform), state_(state), list_(list) {
    setObjectName(QStringLiteral("frmSetTimeDate"));
    setWindowTitle(kAppName);
    setModal(true);
    createControls();
    CommonDialog1 = new CommonDialog(this, *platform_.dialogs, *platform_.help);
    CommonDialog1->setObjectName(QStringLiteral("CommonDialog1"));
    timer1_ = platform_.clock->makeTimer(true, 1000);
    wireEvents();
}

frmSetTimeDate::~frmSetTimeDate() {
    timer1_->onTimer({});
}

// --- design -------------------------------------------------------------------------------

void frmSetTimeDate::createControls() {
    SetFormFont(this);
    Twips(this).Move(0, 0, 4230, 6060);
    // This caption is also the mode: Adding() compares it with "add alarm", and EditRow replaces
    // it. Rewording it here alone would make saveAlarm overwrite the selected row instead of
    // adding one.
    SSPanel1 = AddTitleStrip(this, QStringLiteral("SSPanel1"), QStringLiteral("add alarm"), 4230, 285);
    SSPanel1->setFontName(QStringLiteral("MS Sans Serif"));
    SSPanel1->setFontSize(8.25);
    SSPanel1->setFontBold(true);
    SSPanel8 = AddCloseBox(SSPanel1, QStringLiteral("SSPanel8"), [this] { unload(); });

    SSPanel2 = MakeControl<SSPanel>(this, "SSPanel2", 0, 285, 4230, 5775);
    SSPanel4 =
        MakeControl<SSPanel>(SSPanel2, "SSPanel4", 120, 120, 1350, 270, QStringLiteral("System Time:"));
    SSPanel7 = MakeControl<SSPanel>(SSPanel2, "SSPanel7", 1470, 120, 2640, 270);
    SSPanel7->setForeColor(kBlue);
    SSPanel7->setFontName(QStringLiteral("Arial"));
    SSPanel7->setFontSize(9);
    SSPanel7->setFontBold(true);

    Calendar1 = new Calendar(SSPanel2);
    Calendar1->setObjectName(QStringLiteral("Calendar1"));
    Twips(Calendar1).Move(120, 480, 3990, 2160);

    SSCommand2 = MakeArrow(SSPanel2, "SSCommand2", 120, 2760, true);
    SSCommand3 = MakeArrow(SSPanel2, "SSCommand3", 120, 3000, false);
    SSHr = MakeControl<SSPanel>(SSPanel2, "SSHr", 450, 2760, 600, 480, kDesignHour);
    SSPanel5 = MakeControl<SSPanel>(SSPanel2, "SSPanel5", 1080, 2760, 240, 480, QStringLiteral(":"));
    SSPanel5->setBevelOuter(0);
    SSMin = MakeControl<SSPanel>(SSPanel2, "SSMin", 1350, 2760, 600, 480, kDesignMinute);
    for (SSPanel* field : {SSHr, SSPanel5, SSMin}) {
        field->setFontSize(13.5);
        field->setFontBold(true);
    }
    for (SSPanel* field : {SSHr, SSMin}) field->setBevelOuter(1);
    SSCommand4 = MakeArrow(SSPanel2, "SSCommand4", 1980, 2760, true);
    SSCommand7 = MakeArrow(SSPanel2, "SSCommand7", 1980, 3000, false);
    optAM = MakeControl<SSOption>(SSPanel2, "optAM", 2460, 2760, 855, 240, QStringLiteral("AM"));
    optPM = MakeControl<SSOption>(SSPanel2, "optPM", 2460, 3000, 855, 240, QStringLiteral("PM"));
    optAM->setValue(true);

    SSCommand1 = MakeControl<SSCommand>(SSPanel2, "SSCommand1", 120, 3330, 2160, 300,
                                        QStringLiteral("Set to current time"));
    SSCheck1 = MakeControl<SSCheck>(SSPanel2, "SSCheck1", 120, 3720, 3990, 420,
                                    QStringLiteral("Activate alarm at first possible instance for the day"));
    SSPanel3 =
        MakeControl<SSPanel>(SSPanel2, "SSPanel3", 120, 4230, 3990, 270, QStringLiteral("Alarm Reminder:"));
    SSPanel3->setAlignment(0);
    SSPanel3->setBevelOuter(0);

    txtReminder = new QPlainTextEdit(SSPanel2);
    txtReminder->setObjectName(QStringLiteral("txtReminder"));
    Twips(txtReminder).Move(120, 4500, 3990, 600);
    QFont textFont(QStringLiteral("MS Sans Serif"));
    textFont.setPointSizeF(8.25);
    txtReminder->setFont(textFont);
    txtReminder->setTabChangesFocus(true);
    txtReminder->setStyleSheet(QStringLiteral("QPlainTextEdit { background: white; color: black; }"));

    SSCommand6 = MakeControl<SSCommand>(SSPanel2, "SSCommand6", 120, 5220, 2010, 330,
                                        QStringLiteral("save and add this alarm"));
    SSCommand8 =
        MakeControl<SSCommand>(SSPanel2, "SSCommand8", 2190, 5220, 930, 330, QStringLiteral("cancel"));
    SSCommand5 = MakeControl<SSCommand>(SSPanel2, "SSCommand5", 3180, 5220, 930, 330, QStringLiteral("help"));
}

// --- wiring -------------------------------------------------------------------------------

void frmSetTimeDate::wireEvents() {
    timer1_->onTimer([this] { Timer1_Timer(); });
    MakeDragSurface(SSPanel2, this);
    MakeDragSurface(SSPanel3, this);

    connect(SSCommand2, &SSControl::Click, this, [this] { stepHour(1); });
    connect(SSCommand3, &SSControl::Click, this, [this] { stepHour(-1); });
    connect(SSCommand4, &SSControl::Click, this, [this] { stepMinute(1); });
    connect(SSCommand7, &SSControl::Click, this, [this] { stepMinute(-1); });
    connect(SSCheck1, &SSControl::Click, this, [this] { SSCheck1_Click(); });

    // These act when a mouse button is released on them and when a key is pressed on them.
    const std::pair<SSCommand*, std::function<void()>> actions[] = {
        {SSCommand1, [this] { setToCurrentTime(); }},
        {SSCommand6, [this] { saveAlarm(); }},
        {SSCommand8, [this] { unload(); }},
        {SSCommand5, [this] { ShowHelpTopic(*CommonDialog1, kHelpContext); }},
    };
    for (const auto& [button, action] : actions) OnReleaseOrKey(button, action);
}

void frmSetTimeDate::keyPressEvent(QKeyEvent* event) {
    // Only the buttons close the editor: Escape and Enter do nothing here.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmSetTimeDate::closeEvent(QCloseEvent* event) {
    // Closed by the window manager: as "cancel".
    if (!unloading_) {
        unloading_ = true;
        timer1_->setEnabled(false);
    }
    // unload() is not called because QDialog::closeEvent rejects the dialog itself and so ends
    // exec(); the steps above are the rest of what unload() does.
    QDialog::closeEvent(event);
}

// --- behaviour ----------------------------------------------------------------------------

void frmSetTimeDate::Form_Load() {
    CentreOnScreen(this, *platform_.screen);
    if (!TahomaInstalled(*platform_.system)) return;
    const QString tahoma = QStringLiteral("Tahoma");
    for (SSControl* c : std::initializer_list<SSControl*>{SSPanel5, SSCheck1, SSCommand1, optAM, optPM})
        c->setFontName(tahoma);
    QFont f = txtReminder->font();
    f.setFamily(tahoma);
    txtReminder->setFont(f);
    for (auto [get, set] : {std::pair{&Calendar::TitleFont, &Calendar::setTitleFont},
                            std::pair{&Calendar::DayFont, &Calendar::setDayFont},
                            std::pair{&Calendar::GridFont, &Calendar::setGridFont}}) {
        QFont font = (Calendar1->*get)();
        font.setFamily(tahoma);
        (Calendar1->*set)(font);
    }
}

bool frmSetTimeDate::Adding() const {
    return SSPanel1->Caption().trimmed() == QStringLiteral("add alarm");
}

// Call it after Form_Load and before the editor is shown, with n a row that holds an alarm. It
// copies the row into the controls and changes nothing in the grid.
void frmSetTimeDate::EditRow(int n) {
    SSPanel1->setCaption(QStringLiteral(" editing alarm ") + QString::number(n));
    SSCommand6->setCaption(QStringLiteral("save these changes"));
    // A date that does not convert leaves the calendar on today.
    const QDate today = platform_.clock->now().date();
    Calendar1->setValue(today);
    Calendar1->setValue(ToDate(list_.TextMatrix(n, 1), today.year()).value_or(QDate()));

    // The time text is read by position: a two-digit hour when its third character is ":".
    const QString t = list_.TextMatrix(n, 2);
    if (t == kFirstPossibleInstance) {
        SSCheck1->setValue(true);  // its Click disables the time controls
        state_.EditHour = 12;
        state_.EditMinute = 0;
    } else {
        // "12:30 AM" has the colon in third place: hour "12", minute "30" from offset 3, and the
        // letter of the half at position 7. "7:05 PM" has "0" there: hour "7", minute "05" from
        // offset 2, letter at position 6.
        const bool twoDigitHour = CharAt(t, 3) == QLatin1Char(':');
        const int hourLength = twoDigitHour ? 2 : 1;
        const QString hour = t.left(hourLength);
        const QString minute = t.mid(hourLength + 1, 2);
        // Characters that are no hour or minute show the design time instead.
        const std::optional<int> h = FieldNumber(hour, 1, 12);
        const std::optional<int> m = FieldNumber(minute, 0, 59);
        SSHr->setCaption(h ? hour : kDesignHour);
        // A minute needs both digits: "5" alone is within range, yet it falls back to "00" here
        // and to 0 in EditMinute, so that caption and number agree.
        SSMin->setCaption(m && minute.size() == 2 ? minute : kDesignMinute);
        state_.EditHour = qint16(h.value_or(12));
        state_.EditMinute = qint16(m && minute.size() == 2 ? *m : 0);
        showHalf(CharAt(t, hourLength + 5) == QLatin1Char('A'));
    }
    txtReminder->setPlainText(list_.TextMatrix(n, 3));
}

void frmSetTimeDate::stepHour(int step) {
    // The hour is moved to 0..11 for the remainder and back to 1..12. Adding 12 keeps the sum from
    // going negative, since % keeps the sign: up from 12 is (11 + 1 + 12) % 12 + 1 = 1, down from
    // 1 is (0 - 1 + 12) % 12 + 1 = 12. AM and PM stay as they are.
    state_.EditHour = qint16((state_.EditHour - 1 + step + 12) % 12 + 1);
    SSHr->setCaption(QString::number(state_.EditHour));
}

void frmSetTimeDate::stepMinute(int step) {
    // Wraps without touching the hour: 59 up gives 120 % 60 = 0, shown as "00", and 0 down gives
    // 59.
    state_.EditMinute = qint16((state_.EditMinute + step + 60) % 60);
    SSMin->setCaption(TwoDigits(state_.EditMinute));
}

void frmSetTimeDate::setToCurrentTime() {
    const QTime now = platform_.clock->now().time();
    // On the 12-hour clock both 0 and 12 read as 12: 00:15 becomes 12:15 AM, 12:15 becomes 12:15
    // PM and 13:15 becomes 1:15 PM. The calendar's date is not changed.
    const int hour = now.hour() % 12 == 0 ? 12 : now.hour() % 12;
    state_.EditHour = qint16(hour);
    SSHr->setCaption(QString::number(hour));
    state_.EditMinute = qint16(now.minute());
    SSMin->setCaption(TwoDigits(now.minute()));
    showHalf(now.hour() < 12);
}

// One option is set and the other is not cleared here, while timeText() looks at optAM alone. The
// two therefore have to exclude each other, or choosing PM after the initial AM would still be
// saved as AM.
void frmSetTimeDate::showHalf(bool am) {
    (am ? optAM : optPM)->setValue(true);
}

void frmSetTimeDate::SSCheck1_Click() {
    // The captions are kept while the controls are disabled, so unticking the box brings the
    // earlier time back.
    const bool on = !SSCheck1->Value();
    for (SSControl* c : std::initializer_list<SSControl*>{SSCommand1, SSCommand2, SSCommand3, SSCommand4,
                                                          SSCommand7, SSMin, SSHr, SSPanel5, optAM, optPM})
        c->setEnabled(on);
}

// EditRow reads this layout by position: one or two hour digits, a colon, two minute digits, a
// blank and AM or PM. A change to one needs the same change in the other. With the box ticked, the
// time controls are ignored and the marker text is stored.
QString frmSetTimeDate::timeText() const {
    if (SSCheck1->Value()) return kFirstPossibleInstance;
    return SSHr->Caption() + QLatin1Char(':') + SSMin->Caption() +
           (optAM->Value() ? QStringLiteral(" AM") : QStringLiteral(" PM"));
}

// Both checks come before the first change to the grid, so a refused alarm leaves the list as it
// was and the editor open with its input.
void frmSetTimeDate::saveAlarm() {
    if (unloading_) return;
    UserDialogs& dialogs = *platform_.dialogs;
    // Dates are compared without the time, so today passes even when the chosen hour has gone by.
    if (Calendar1->Value() < platform_.clock->now().date()) {
        dialogs.beep();
        dialogs.messageBox(kPastDate, vbExclamation, kPastDateTitle);
        Calendar1->setFocus();
        return;
    }
    const QString reminder = txtReminder->toPlainText();
    if (QString(reminder).remove(QLatin1Char(' ')).isEmpty()) {
        dialogs.beep();
        dialogs.messageBox(kNoReminder, vbExclamation, kAppName);
        txtReminder->setFocus();
        return;
    }
    const QString time = timeText();
    if (Adding()) {
        // With five rows the blank one is row 4. The grid grows to six, r is 6 - 2 = 4, and row 4
        // becomes alarm 4 while the new row 5 is the blank one that the list relies on.
        list_.setRows(list_.Rows() + 1);
        const int r = list_.Rows() - 2;  // the former blank row
        list_.setRow(r);
        list_.setCol(0);
        list_.setText(QString::number(r));
    } else {
        // Editing goes back to the selected row, which is still the one given to EditRow because
        // the modal editor keeps the user off the grid.
        list_.setRow(list_.SelStartRow());
    }
    const QString texts[] = {DateToText(Calendar1->Value()), time, reminder};
    for (int col = 1; col <= 3; ++col) {
        list_.setCol(col);
        list_.setText(texts[col - 1]);
    }
    unload();
}

void frmSetTimeDate::Timer1_Timer() {
    SSPanel7->setCaption(AlarmClockText(platform_.clock->now()));
}

// Serves saving and cancelling alike, so the dialog's result does not tell them apart; addAlarm
// goes by the number of rows. The flag is set before done(), so that a close event raised by it
// finds the work done.
void frmSetTimeDate::unload() {
    if (unloading_) return;
    unloading_ = true;
    timer1_->setEnabled(false);
    done(QDialog::Rejected);
}
