#pragma once
// Exploring Setup: the user chooses, orders and removes the folders of the "Expl&oring..."
// submenu. The dialog works on its own copy of the list; only "done " writes the section back.
#include <QDialog>

class CommonDialog;
class DriveList;
class FolderList;
class QLabel;
class QListWidget;
class SSCheck;
class SSCommand;
class SSPanel;
class frmClock;

class frmExploring : public QDialog {
    Q_OBJECT
public:
    explicit frmExploring(frmClock& panel);
    ~frmExploring() override;

    // Centred, the list filled from the store, the folder list on the current drive.
    void Form_Load();

    SSPanel* SSPanel1;   // the title strip
    SSPanel* SSPanel11;  // its close box
    SSPanel* SSPanel14;  // the background
    QLabel* Image1;
    SSPanel* SSPanel5;
    SSPanel* SSPanel8;
    DriveList* Drive1;
    SSPanel* SSPanel3;
    FolderList* Dir1;
    SSCommand* SSCommand1;  // Add Folder
    SSCommand* SSCommand2;  // Delete Folder
    SSCommand* SSCommand4;  // up
    SSCommand* SSCommand3;  // down
    SSPanel* SSPanel2;
    QListWidget* List1;  // the full paths, as shown
    QListWidget* List2;  // the short names, never seen
    SSPanel* SSPanel9;
    SSPanel* SSPanel7;  // the count
    SSPanel* SSPanel4;
    SSPanel* SSPanel10;  // the folder list's path
    SSCheck* SSCheck1;
    SSCommand* SSCommand6;  // done
    SSCommand* SSCommand8;  // cancel
    SSCommand* SSCommand5;  // help
    CommonDialog* CommonDialog1;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createControls();
    void wireEvents();

    int selectedIndex() const;
    void select(int index);
    void showCount();
    void Drive1_Change();
    void Dir1_Change();
    void List1_Click();
    void addFolder();
    void deleteFolder();
    void move(int step);
    void saveAndClose();
    void unload();

    frmClock& panel_;
};
