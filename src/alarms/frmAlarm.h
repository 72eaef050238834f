#pragma once
// The window in which an alarm rings: on top of every window without taking the focus, it
// beeps and flashes its banner every second until one of its five buttons deletes the alarm or
// puts it off. Only those buttons close it.
#include <QDate>
#include <QString>
#include <QWidget>
#include <memory>

class QLabel;
class QPlainTextEdit;
class SSCommand;
class SSPanel;
class VbTimer;
class frmClock;
struct AlarmState;

// What the scan puts into the window, and the alarm the window acts on from then on.
struct AlarmFill {
    qint16 number = 0;
    QDate date;
    QString time;
    QString message;
    QString reminder;
    QString banner;
    bool putOffs = true;  // the four "remind me" buttons
};

class frmAlarm : public QWidget {
    Q_OBJECT
public:
    frmAlarm(frmClock& panel, const AlarmState& state);
    ~frmAlarm() override;

    void Form_Load();
    void Fill(const AlarmFill& fill);
    // Shown modeless, on top, not activated.
    void ShowAlarm();

    SSPanel* Background;  // the panel filling the window, named "frmAlarm" like the window
    QLabel* Image1;
    QLabel* Image2;
    SSPanel* SSPanel2;
    SSPanel* SSPanel4;
    SSPanel* SSPanel7;
    SSPanel* SSPanel1;
    QPlainTextEdit* Text1;
    SSPanel* SSPanel3;
    SSCommand* SSCommand2;
    SSCommand* SSCommand5;
    SSCommand* SSCommand4;
    SSCommand* SSCommand1;
    SSCommand* SSCommand6;
    VbTimer& Timer1() { return *timer1_; }

signals:
    // The window has closed through one of its buttons; it is deleted later.
    void Unloaded();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void wireEvents();

    void Timer1_Timer();
    void deleteAlarm();
    void RemindLater(int minutes);
    void closeByButton();
    void Form_Unload();

    frmClock& panel_;
    const AlarmState& state_;
    std::unique_ptr<VbTimer> timer1_;
    AlarmFill shown_;  // the alarm of the last fill
    bool unloading_ = false;
};
