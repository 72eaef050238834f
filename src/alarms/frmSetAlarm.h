#pragma once
// The alarm list: every stored alarm in a grid, one row each, with a blank row last where the
// next added alarm goes. Adding, editing and deleting change only the grid; "apply and save all
// alarms" writes the whole list. The alarm scan is off while the dialog is open.
#include <QDialog>
#include <QPointer>
#include <memory>

class CommonDialog;
class Grid;
class QLabel;
class SSCheck;
class SSCommand;
class SSPanel;
class VbTimer;
class frmClock;
class frmSetTimeDate;
struct AlarmState;

class frmSetAlarm : public QDialog {
    Q_OBJECT
public:
    frmSetAlarm(frmClock& panel, AlarmState& state);
    ~frmSetAlarm() override;

    // Centred, the grid filled from the store.
    void Form_Load();
    void InitGrid();
    // The editor while it is shown, else null.
    frmSetTimeDate* Editor() const { return editor_; }

    SSPanel* SSPanel2;  // the title strip
    SSPanel* SSPanel6;  // its close box
    SSPanel* SSPanel1;
    QLabel* Image1;
    SSPanel* SSPanel5;
    SSCommand* SSCommand1;
    SSCommand* SSCommand2;
    SSCommand* SSCommand3;
    SSPanel* SSPanel8;
    SSPanel* SSPanel9;
    SSPanel* SSPanel10;
    SSPanel* SSPanel4;
    Grid* Grid1;
    SSCheck* SSCheck1;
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

    void Grid1_Click();
    void editAlarm();
    void addAlarm();
    void deleteAlarm();
    void applyAndSave();
    void closeWithoutSaving();
    void Timer1_Timer();
    void setRowButtons(bool on);
    bool isAlarmRow(int row) const;
    void showEditor(frmSetTimeDate& editor);
    void unload();

    frmClock& panel_;
    AlarmState& state_;
    std::unique_ptr<VbTimer> timer1_;
    frmSetTimeDate* editor_ = nullptr;
    bool unloading_ = false;
};
