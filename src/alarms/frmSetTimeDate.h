#pragma once
// The alarm editor: a day on the calendar, a time set with the arrows and AM/PM or the first
// possible instance, and a reminder. Its save writes the alarm into the alarm list's grid, as a
// new row or over the edited one; the store is written only when the list is applied.
#include <QDialog>
#include <memory>

class Calendar;
class CommonDialog;
class Grid;
class QLabel;
class QPlainTextEdit;
class SSCheck;
class SSCommand;
class SSOption;
class SSPanel;
class VbTimer;
struct AlarmState;
struct Platform;

class frmSetTimeDate : public QDialog {
    Q_OBJECT
public:
    // list is the alarm list's grid, which the save writes into.
    frmSetTimeDate(Platform& platform, AlarmState& state, Grid& list, QWidget* parent = nullptr);
    ~frmSetTimeDate() override;

    // Centred; Tahoma when installed. Runs before the opener fills the dialog.
    void Form_Load();
    // Fills the dialog from row n of the list for editing.
    void EditRow(int n);
    // Adding while the title, trimmed, is " add alarm"; editing otherwise.
    bool Adding() const;

    SSPanel* SSPanel1;  // the title strip
    SSPanel* SSPanel8;  // its close box
    SSPanel* SSPanel2;
    SSPanel* SSPanel4;
    SSPanel* SSPanel7;
    Calendar* Calendar1;
    SSCommand* SSCommand2;
    SSCommand* SSCommand3;
    SSPanel* SSHr;
    SSPanel* SSPanel5;
    SSPanel* SSMin;
    SSCommand* SSCommand4;
    SSCommand* SSCommand7;
    SSOption* optAM;
    SSOption* optPM;
    SSCommand* SSCommand1;
    SSCheck* SSCheck1;
    SSPanel* SSPanel3;
    QPlainTextEdit* txtReminder;
    SSCommand* SSCommand6;
    SSCommand* SSCommand8;
    SSCommand* SSCommand5;
    CommonDialog* CommonDialog1;
    VbTimer& Timer1() { return *timer1_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void wireEvents();

    void stepHour(int step);
    void stepMinute(int step);
    void setToCurrentTime();
    void showHalf(bool am);
    void SSCheck1_Click();
    void saveAlarm();
    QString timeText() const;
    void Timer1_Timer();
    void unload();

    Platform& platform_;
    AlarmState& state_;
    Grid& list_;
    std::unique_ptr<VbTimer> timer1_;
    bool unloading_ = false;
};
