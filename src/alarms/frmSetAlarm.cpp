/*
 * Shows the stored alarms in a grid and lets the user add, change, delete and save them. Form_Load
 * copies the settings store into Grid1; from then on the grid is the working copy, which
 * deleteAlarm changes directly and frmSetTimeDate through the reference it is given. applyAndSave
 * is the one step that writes the rows back. Saving and cancelling both end in unload() and first
 * turn the alarm check back on unless SSCheck1 is ticked. The grid keeps one layout throughout:
 * heading in row 0, alarms from row 1, one blank row last.
 */
#include "alarms/frmSetAlarm.h"
#include "alarms/AlarmState.h"
#include "alarms/AlarmStore.h"
#include "alarms/frmSetTimeDate.h"
#include "common/CommonDialog.h"
#include "common/DesignHelpers.h"
#include "common/DialogChrome.h"
#include "common/Formats.h"
#include "common/SettingsStore.h"
#include "common/SystemHelpers.h"
#include "controls/Calendar.h"
#include "controls/Grid.h"
#include "controls/SSControls.h"
#include "controls/Twips.h"
#include "panel/frmClock.h"
#include "platform/Platform.h"
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <functional>

namespace {
constexpr qint32 kBlue = 16711680;
constexpr int kHelpContext = 8;

const QString kDate = QStringLiteral("Date");
const QString kTime = QStringLiteral("Time");
const QString kReminder = QStringLiteral("Reminder");
// Column col is saved under kStems[col - 1], so column 2 goes to "Time". The array copies the
// three strings above and has to stay below them, because objects in one file are initialised in
// the order they are defined.
const QString kStems[] = {kDate, kTime, kReminder};  // columns 1 to 3

const QString kInstructions = QStringLiteral(
    "Click the 'Add Alarm' buton to add a new alarm. To delete an existing alarm, select that alarm "
    "and then click the 'Delete Alarm' button. To edit an existing alarm, select the alarm and click "
    "the 'Edit Alarm' button.");

// The grid's columns: width in twips and the heading of row 0.
struct Column {
    double width;
    const char* heading;
};
constexpr Column kColumns[] = {{400, ""}, {1000, "Date"}, {900, "Time"}, {5590, "Reminder"}};

// A clock face, for the dialog's icon.
QPixmap ClockPicture() {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(QColor(255, 255, 225));
    p.drawEllipse(QPointF(16, 17), 13, 13);
    p.setBrush(QColor(255, 200, 0));
    p.drawEllipse(QPointF(7, 5), 4, 4);
    p.drawEllipse(QPointF(25, 5), 4, 4);
    p.drawLine(QPointF(16, 17), QPointF(16, 8));
    p.drawLine(QPointF(16, 17), QPointF(22, 20));
    return pm;
}

// The large buttons' pictures: a plus, a cross and a pencil.
enum class ButtonPicture { Add, Delete, Edit };
QPixmap Picture(ButtonPicture kind) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    switch (kind) {
    case ButtonPicture::Add:
        p.setPen(QPen(QColor(0, 128, 0), 3));
        p.drawLine(8, 2, 8, 14);
        p.drawLine(2, 8, 14, 8);
        break;
    case ButtonPicture::Delete:
        p.setPen(QPen(QColor(192, 0, 0), 3));
        p.drawLine(3, 3, 13, 13);
        p.drawLine(13, 3, 3, 13);
        break;
    case ButtonPicture::Edit:
        p.setPen(QPen(QColor(0, 0, 128), 3, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(4, 12, 13, 3);
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(2, 14, 4, 12);
        break;
    }
    return pm;
}

SSCommand* MakeLargeButton(QWidget* parent, const char* name, double left, const QString& caption,
                           ButtonPicture kind) {
    auto* button = MakeControl<SSCommand>(parent, name, left, 840, 1800, 420, caption);
    button->setFontBold(true);
    button->setPicture(Picture(kind), 6);
    return button;
}
}  // namespace

// The controls and the timer have to exist before wireEvents(), which connects to Grid1 and uses
// timer1_ at once. The grid holds no alarms until Form_Load runs. panel and state are held by
// reference and must outlive the dialog.
frmSetAlarm::frmSetAlarm(frmClock& panel, AlarmState& state)
    : QDialog(nullptr, Qt::Tool | Qt::FramelessWindowHint), panel_(panel), state_(state) {
    setObjectName(QStringLiteral("frmSetAlarm"));
    setWindowTitle(kAppName);
    setModal(true);
    createControls();
    Platform& platform = panel_.platform();
    CommonDialog1 = new CommonDialog(this, *platform.dialogs, *platform.help);
    CommonDialog1->setObjectName(QStringLiteral("CommonDialog1"));
    timer1_ = platform.clock->makeTimer(true, 1000);
    wireEvents();
}

frmSetAlarm::~frmSetAlarm() {
    // The handler captures this. It is replaced by an empty one before the members and child
    // controls go, so that no tick runs on a dialog that is being destroyed.
    timer1_->onTimer({});
}

// --- design -------------------------------------------------------------------------------

void frmSetAlarm::createControls() {
    SetFormFont(this);
    Twips(this).Move(0, 0, 8535, 4980);
    SSPanel2 = AddTitleStrip(this, QStringLiteral("SSPanel2"), QStringLiteral("alarms"), 8535, 285);
    SSPanel2->setFontName(QStringLiteral("MS Sans Serif"));
    SSPanel2->setFontSize(8.25);
    SSPanel2->setFontBold(true);
    SSPanel6 = AddCloseBox(SSPanel2, QStringLiteral("SSPanel6"), [this] { closeWithoutSaving(); });

    SSPanel1 = MakeControl<SSPanel>(this, "SSPanel1", 0, 285, 8535, 4695);
    Image1 = new QLabel(SSPanel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Twips(Image1).Move(120, 120, 480, 480);
    Image1->setPixmap(ClockPicture());
    SSPanel5 = MakeControl<SSPanel>(SSPanel1, "SSPanel5", 720, 120, 7695, 660, kInstructions);
    SSPanel5->setAlignment(0);
    SSPanel5->setBevelOuter(1);

    SSCommand1 =
        MakeLargeButton(SSPanel1, "SSCommand1", 720, QStringLiteral("Add Alarm"), ButtonPicture::Add);
    SSCommand2 =
        MakeLargeButton(SSPanel1, "SSCommand2", 2580, QStringLiteral("Delete Alarm"), ButtonPicture::Delete);
    SSCommand3 =
        MakeLargeButton(SSPanel1, "SSCommand3", 4440, QStringLiteral("Edit Alarm"), ButtonPicture::Edit);
    SSCommand2->setEnabled(false);
    SSCommand3->setEnabled(false);

    SSPanel8 = MakeControl<SSPanel>(SSPanel1, "SSPanel8", 120, 1380, 2400, 270,
                                    QStringLiteral("Alarms currently set:"));
    SSPanel8->setAlignment(0);
    SSPanel8->setBevelOuter(0);
    SSPanel9 =
        MakeControl<SSPanel>(SSPanel1, "SSPanel9", 4480, 1380, 1400, 270, QStringLiteral("System Time:"));
    SSPanel10 = MakeControl<SSPanel>(SSPanel1, "SSPanel10", 5880, 1380, 2535, 270);
    SSPanel10->setForeColor(kBlue);
    SSPanel10->setFontName(QStringLiteral("Arial"));
    SSPanel10->setFontSize(9);
    SSPanel10->setFontBold(true);

    SSPanel4 = MakeControl<SSPanel>(SSPanel1, "SSPanel4", 120, 1710, 8295, 2520);
    SSPanel4->setBevelOuter(1);
    Grid1 = new Grid(SSPanel4);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Twips(Grid1).Move(147, 35, 8000, 2450);
    Grid1->setFontName(QStringLiteral("MS Sans Serif"));
    Grid1->setCols(4);

    SSCheck1 = MakeControl<SSCheck>(SSPanel1, "SSCheck1", 120, 4290, 4110, 330,
                                    QStringLiteral("Temporary disabled all alarms for this session"));
    SSCommand6 = MakeControl<SSCommand>(SSPanel1, "SSCommand6", 4290, 4290, 2400, 330,
                                        QStringLiteral("apply and save all alarms"));
    SSCommand8 =
        MakeControl<SSCommand>(SSPanel1, "SSCommand8", 6750, 4290, 780, 330, QStringLiteral("cancel"));
    SSCommand5 = MakeControl<SSCommand>(SSPanel1, "SSCommand5", 7590, 4290, 780, 330, QStringLiteral("help"));
}

// --- wiring -------------------------------------------------------------------------------

void frmSetAlarm::wireEvents() {
    timer1_->onTimer([this] { Timer1_Timer(); });
    connect(Grid1, &Grid::Click, this, [this] { Grid1_Click(); });
    connect(Grid1, &Grid::DblClick, this, [this] { editAlarm(); });

    // These act when a mouse button is released on them and when a key is pressed on them.
    const std::pair<SSCommand*, std::function<void()>> actions[] = {
        {SSCommand1, [this] { addAlarm(); }},
        {SSCommand2, [this] { deleteAlarm(); }},
        {SSCommand3, [this] { editAlarm(); }},
        {SSCommand5, [this] { ShowHelpTopic(*CommonDialog1, kHelpContext); }},
        {SSCommand6, [this] { applyAndSave(); }},
        {SSCommand8, [this] { closeWithoutSaving(); }},
    };
    for (const auto& [button, action] : actions) OnReleaseOrKey(button, action);
}

// QDialog's own handler answers Escape with reject() and Enter with a click on the default button,
// so these keys are accepted here before they reach it.
void frmSetAlarm::keyPressEvent(QKeyEvent* event) {
    // Only the buttons close the list: Escape and Enter do nothing here.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmSetAlarm::closeEvent(QCloseEvent* event) {
    // Closed by the window manager: as "cancel", so the scan does not stay off unasked.
    if (!unloading_) closeWithoutSaving();
    event->accept();
}

// --- behaviour ----------------------------------------------------------------------------

void frmSetAlarm::Form_Load() {
    CentreOnScreen(this, *panel_.platform().screen);
    InitGrid();
    const QDateTime now = panel_.platform().clock->now();
    const SettingsStore& store = panel_.store();
    // A count below 0 (an edit by hand) is an empty list.
    state_.AlarmCount = ReadAlarmCount(store);
    const int count = std::max<int>(state_.AlarmCount, 0);
    // Two rows more than alarms: the heading and the blank row. Three alarms give five rows, with
    // the alarms in 1 to 3 and row 4 blank; an empty list gives two rows, skips the loop and
    // leaves the buttons disabled.
    Grid1->setRows(count + 2);
    if (Grid1->Rows() > 2) setRowButtons(true);
    for (int n = 1; n <= count; ++n) {
        Grid1->setTextMatrix(n, 0, QString::number(n));
        Grid1->setTextMatrix(n, 1, store.Read(kAlarmSection, AlarmKey(kDate, n), DateToText(now.date())));
        Grid1->setTextMatrix(n, 2, store.Read(kAlarmSection, AlarmKey(kTime, n), LongTimeText(now.time())));
        Grid1->setTextMatrix(
            n, 3, store.Read(kAlarmSection, AlarmKey(kReminder, n), QStringLiteral("No reminder")));
    }
    if (TahomaInstalled(*panel_.platform().system)) {
        const QString tahoma = QStringLiteral("Tahoma");
        for (SSControl* c :
             std::initializer_list<SSControl*>{SSPanel5, SSCheck1, SSCommand1, SSCommand2, SSCommand3})
            c->setFontName(tahoma);
        Grid1->setFontName(tahoma);
    }
}

void frmSetAlarm::InitGrid() {
    Grid1->setColWidth(0, kColumns[0].width);
    Grid1->setFixedAlignment(0, 2);
    Grid1->setGridLines(false);
    for (int col = 1; col < 4; ++col) {
        Grid1->setColWidth(col, kColumns[col].width);
        Grid1->setTextMatrix(0, col, QString::fromLatin1(kColumns[col].heading));
    }
}

// True for rows that hold an alarm. With five rows that is 1 to 3; with two rows the upper bound
// is 0 and no row passes.
bool frmSetAlarm::isAlarmRow(int row) const {
    return row >= 1 && row <= Grid1->Rows() - 2;
}

void frmSetAlarm::setRowButtons(bool on) {
    SSCommand2->setEnabled(on);
    SSCommand3->setEnabled(on);
}

// Tests for the blank last row alone. If row 0 is selected the buttons are enabled, and editAlarm
// and deleteAlarm then return without effect through isAlarmRow.
void frmSetAlarm::Grid1_Click() {
    setRowButtons(Grid1->SelStartRow() != Grid1->Rows() - 1);
}

// EditRow comes after Form_Load and before the editor is shown, since it loads the row's values
// into the controls. The editor finds its target again through the grid's selection when it saves,
// so the selection must not move while it is open.
void frmSetAlarm::editAlarm() {
    const int n = Grid1->SelStartRow();
    if (Grid1->Rows() <= 2 || !isAlarmRow(n)) return;
    frmSetTimeDate editor(panel_.platform(), state_, *Grid1, this);
    editor.Form_Load();
    editor.EditRow(n);
    showEditor(editor);
}

void frmSetAlarm::addAlarm() {
    frmSetTimeDate editor(panel_.platform(), state_, *Grid1, this);
    editor.Form_Load();
    // These match the editor's initial captions of 12 and 00. The step buttons count from EditHour
    // and EditMinute, not from what is displayed, so values left over from an earlier edit would
    // make the first step jump.
    state_.EditHour = 12;
    state_.EditMinute = 0;
    editor.Calendar1->setValue(panel_.platform().clock->now().date());
    showEditor(editor);
    // A grown grid is the sign that an alarm was added. If the editor is cancelled on an empty
    // list, the grid still has two rows and the buttons stay disabled.
    if (Grid1->Rows() > 2) setRowButtons(true);
}

// exec() blocks until the editor closes, so editor_ points to the caller's local object just while
// that object is alive. The result is ignored because the editor ends with Rejected after saving
// too.
void frmSetAlarm::showEditor(frmSetTimeDate& editor) {
    editor_ = &editor;
    editor.exec();
    editor_ = nullptr;
}

// Removes the selected alarm from the grid alone; the store keeps it until applyAndSave, so
// "cancel" still leaves it stored.
void frmSetAlarm::deleteAlarm() {
    const int r = Grid1->SelStartRow();
    if (!isAlarmRow(r)) return;
    UserDialogs& dialogs = *panel_.platform().dialogs;
    dialogs.beep();
    const QString question = QStringLiteral("Are you sure you want to delete Alarm #%1 ?\r\r"
                                            "Deleted Alarms cannot be recovered!")
                                 .arg(r);
    if (dialogs.messageBox(question, vbYesNo + vbQuestion, kAppName) != vbYes) return;
    for (int col = 1; col <= 3; ++col) Grid1->setTextMatrix(r, col, QString());
    // The rows below move up; column 0 keeps its numbers in place.
    for (int i = r; i <= Grid1->Rows() - 2; ++i)
        for (int col = 1; col <= 3; ++col) Grid1->setTextMatrix(i, col, Grid1->TextMatrix(i + 1, col));
    // With five rows and alarm 2 deleted, row 2 has taken over row 3, and row 3 the blank row 4.
    // Row 3 is now the blank row, so it loses its number before the last row is cut off, which
    // leaves alarm rows 1 and 2.
    Grid1->setTextMatrix(Grid1->Rows() - 2, 0, QString());
    Grid1->setRows(Grid1->Rows() - 1);
    if (Grid1->Rows() <= 2) setRowButtons(false);
}

// Writes the count and then three values per alarm; the first failed write ends both loops. After
// a deletion, keys numbered above the new count are not touched here, and Form_Load does not show
// them because it reads no further than the count.
void frmSetAlarm::applyAndSave() {
    if (unloading_) return;
    SettingsStore& store = panel_.store();
    SettingsStore::Batch batch(store);
    state_.AlarmCount = qint16(Grid1->Rows() - 2);
    bool written = store.Write(kAlarmSection, kNumAlarm, QString::number(state_.AlarmCount));
    for (int n = 1; written && n <= state_.AlarmCount; ++n)
        for (int col = 1; written && col <= 3; ++col)
            written = store.Write(kAlarmSection, AlarmKey(kStems[col - 1], n), Grid1->TextMatrix(n, col));
    if (!batch.commit() || !written) {
        // The list stays open with every change, so that nothing is lost.
        UserDialogs& dialogs = *panel_.platform().dialogs;
        dialogs.beep();
        dialogs.messageBox(QStringLiteral("The alarms could not be saved.\r\r") + store.lastError(),
                           vbExclamation, kAppName);
        return;
    }
    // Reached after a successful save. A ticked box leaves the alarm check as it is, which is off
    // while this dialog is open.
    if (!SSCheck1->Value()) panel_.SetAlarmCheckEnabled(true);
    unload();
}

// The checkbox is obeyed on cancel as well, so the alarms can be paused without saving the list.
void frmSetAlarm::closeWithoutSaving() {
    if (unloading_) return;
    if (!SSCheck1->Value()) panel_.SetAlarmCheckEnabled(true);
    unload();
}

void frmSetAlarm::Timer1_Timer() {
    SSPanel10->setCaption(AlarmClockText(panel_.platform().clock->now()));
}

void frmSetAlarm::unload() {
    // The flag is set before done(), because ending the dialog can raise a close event, and
    // closeEvent would otherwise start the cancel path again.
    unloading_ = true;
    timer1_->setEnabled(false);
    done(QDialog::Rejected);
}
