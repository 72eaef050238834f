#pragma once
// The launch-menu editor: the fifteen positions on the left, the path, description and launch
// style on the right, a blinking guide to the next input and a blinking save reminder. A
// position's description or path can also be edited where it stands (StartEdit, ClearEdit).
// It changes LaunchItems in place and writes the store only on "apply and save configurations".
#include "launch/LaunchItems.h"
#include <QDialog>
#include <array>
#include <memory>
#include <vector>

class CommonDialog;
class QLabel;
class QLineEdit;
class SSCommand;
class SSControl;
class SSFrame;
class SSOption;
class SSPanel;
class VbTimer;
class frmClock;

class frmConfigure : public QDialog {
    Q_OBJECT
public:
    frmConfigure(frmClock& panel, LaunchItems& items);
    ~frmConfigure() override;

    // Each opening: centred, the items read afresh from the store, no position selected.
    void Form_Load();

    // Disables the editor before a box opens over a position.
    void StartEdit();
    // Enables the editor again and commits the open box, if any.
    void ClearEdit();

    // 0 at load; then the step of the guide that blinks (1 to 3).
    int GuideStep() const { return guideStep_; }

    SSOption* Position(int n) const { return positions_.at(n - 1); }  // SSOption<n>
    // Text<k>: k = n the description box of position n, k = n + 15 its path box.
    QLineEdit* Text(int k) const { return texts_.at(k - 1); }

    SSPanel* SSPanel14;  // the title strip
    SSPanel* SSPanel12;  // the close box
    SSPanel* SSPanel1;   // the background
    SSFrame* SSFrame1;
    QLabel* Image1;
    SSPanel* SSPanel5;
    SSPanel* SSPanel6;
    SSPanel* SSPanel7;
    SSPanel* SSPanel8;
    SSPanel* SSPanel9;
    SSPanel* SSPanel11;
    SSPanel* SSPanel10;
    SSPanel* SSPanel13;
    SSPanel* SSPanel3;
    SSPanel* SSPanel15;
    QLineEdit* txtPath;
    SSPanel* SSPanel4;
    SSPanel* SSPanel16;
    QLineEdit* txtDescription;
    SSFrame* SSFrame2;
    SSOption* optNormal;
    SSOption* optMinimised;
    SSOption* optMaximised;
    SSCommand* SSCommand3;  // Clear
    SSCommand* SSCommand6;  // Browse...
    SSCommand* SSCommand8;  // Update
    SSCommand* SSCommand1;  // apply and save configurations
    SSCommand* SSCommand2;  // cancel
    SSCommand* SSCommand5;  // help
    CommonDialog* CommonDialog1;
    VbTimer& Timer1() { return *timer1_; }  // step guide: which step
    VbTimer& Timer2() { return *timer2_; }  // step guide: the blink
    VbTimer& Timer3() { return *timer3_; }  // save reminder

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createControls();
    void wireEvents();

    void updatePosition();
    void clearPosition();
    void browse();
    void applyAndSave();
    void help();
    void Timer1_Timer();
    void Timer2_Timer();
    void Timer3_Timer();
    void openDescriptionBox(int n);
    void openPathBox(int n, int button);
    void showPositionLook(int n, qint32 colour, bool bold);
    void emptyBoxes();
    int selectedPosition() const;  // 0 when none
    std::vector<QWidget*> editorControls() const;

    frmClock& panel_;
    LaunchItems& items_;
    std::array<SSOption*, kLaunchItemCount> positions_{};
    std::array<QLineEdit*, 2 * kLaunchItemCount> texts_{};
    std::unique_ptr<VbTimer> timer1_;
    std::unique_ptr<VbTimer> timer2_;
    std::unique_ptr<VbTimer> timer3_;
    int guideStep_ = 0;
};
