#pragma once
// The About box: a modal window without caption with the program's picture, its version line
// and, after a double-click on its bottom line, the scrolling credits. Its "ok" closes it.
#include <QDialog>
#include <memory>

class QLabel;
class SSCommand;
class SSPanel;
class VbTimer;
class frmClock;

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(frmClock& panel);
    ~frmAbout() override;

    // Each loading: centred, the credits back at the viewport's lower edge, the count at 0.
    void Form_Load();
    // "version 5.1 - Build 5.1.97.3.24"
    QString VersionLine() const;

    SSPanel* SSPanel1;  // the background
    QLabel* Image1;
    QLabel* Label7;     // the hidden spot
    SSPanel* SSPanel5;  // the credits' viewport
    SSPanel* SSPanel4;  // the credits
    SSPanel* SSPanel9;
    SSPanel* SSPanel8;
    SSPanel* SSVersion;
    SSPanel* SSBuild;
    SSPanel* SSPanel40_1;  // "SSPanel40(1)"
    SSPanel* SSPanel40_2;  // "SSPanel40(2)", the version line
    SSPanel* SSPanel7;     // the bottom line
    SSCommand* SSCommand5;
    VbTimer& Timer1() { return *timer1_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createControls();
    void wireEvents();

    void toggleCredits();
    void Timer1_Timer();
    void toggleVersionLine();
    void hiddenSpotDblClick();

    frmClock& panel_;
    std::unique_ptr<VbTimer> timer1_;
    qint16 spotCount_ = 0;
};
