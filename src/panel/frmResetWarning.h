#pragma once
// The low-disk warning: a window without caption, on top of every window, that says how little
// room the watched drive has left and lets the user be warned again later, stop the warnings,
// or watch another drive against another threshold. Only its three buttons close it.
#include <QWidget>
#include <memory>

class QComboBox;
class QLabel;
class SSCheck;
class SSCommand;
class SSFrame;
class SSPanel;
class VbTimer;
class frmClock;

class frmResetWarning : public QWidget {
    Q_OBJECT
public:
    explicit frmResetWarning(frmClock& panel);
    ~frmResetWarning() override;

    // Once per loading: on top, "&Preferences..." greyed, centred, the lists filled.
    void Form_Load();
    // Shown modeless, on top, not activated.
    void ShowWarning();

    SSPanel* SSPanel1;  // the background
    SSPanel* SSPanel2;  // the blinking banner
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    SSCheck* SSCheck1;
    SSFrame* SSFrame1;
    SSPanel* SSPanel5;
    QComboBox* Combo1;
    QComboBox* Combo2;
    SSCommand* SSCommand5;
    SSCommand* SSCommand2;
    SSCommand* SSCommand1;
    VbTimer& Timer1() { return *timer1_; }

signals:
    // The window has closed through one of its buttons; its owner deletes it later.
    void Unloaded();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void wireEvents();
    void placeLists();

    void Timer1_Timer();
    void SSCheck1_Click();
    void warnAgainLater();
    void dontWarnAgain();
    void setNewThreshold();
    void reportFailedWrite();
    void closeByButton();
    void Form_Unload();

    frmClock& panel_;
    std::unique_ptr<VbTimer> timer1_;
    bool unloading_ = false;
};
