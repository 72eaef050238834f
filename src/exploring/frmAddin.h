#pragma once
// The add-in dialog: finding an add-in copies its file into the install folder at once, and
// removing one deletes its file at once; the list of names goes to the store only on
// "integrate these add-ins". After a removal only that button leaves the dialog, so that the
// store follows the files.
#include <QDialog>

class CommonDialog;
class QLabel;
class QListWidget;
class SSCommand;
class SSPanel;
class frmClock;

class frmAddin : public QDialog {
    Q_OBJECT
public:
    explicit frmAddin(frmClock& panel);
    ~frmAddin() override;

    // Centred, the list filled from the store.
    void Form_Load();

    // The number of names in the list.
    qint16 AddinCount() const { return addinCount_; }

    SSPanel* SSPanel1;  // the title strip
    SSPanel* SSPanel3;  // its close box
    SSPanel* SSPanel2;  // the background
    QLabel* Image1;
    SSPanel* SSPanel5;  // the instructions
    SSPanel* SSPanel8;
    QListWidget* List1;
    SSCommand* SSCommand1;  // Find Add-in
    SSCommand* SSCommand2;  // Delete Add-in
    SSCommand* SSCommand6;  // integrate these add-ins
    SSCommand* SSCommand8;  // cancel
    SSCommand* SSCommand5;  // help
    CommonDialog* CommonDialog1;

public slots:
    // Refused while a removal has to reach the store: the window system's close and the like.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createControls();
    void wireEvents();

    void List1_Click();
    void findAddin();
    void deleteAddin();
    void integrate();
    void unload();
    // Copies the chosen file into the install folder; false (after telling the user) when it could not.
    bool copyIn(const QString& fileName, const QString& fileTitle);
    void removeFile(const QString& name);
    void report(const QString& text);

    frmClock& panel_;
    qint16 addinCount_ = 0;
};
