#pragma once
// The maintenance dialog: reads, rewrites and deletes one key, or deletes a whole section, of any
// application name typed, and shows the install facts. Opened only from the About box's hidden
// spot; it keeps nothing of its own, every change goes straight to the store.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class SettingsStore;
class frmClock;
struct Platform;

class frmMaintenance : public QDialog {
    Q_OBJECT
public:
    frmMaintenance(frmClock& panel, QWidget* parent);
    ~frmMaintenance() override;

    // Centred, the two lists filled, the information labels set.
    void Form_Load();
    // Refreshes the information labels.
    void GetInfo();

    QLabel* Image1;
    QLabel* Label1;
    QLabel* Label2;
    QComboBox* cboAppname;
    QLabel* Label3;
    QComboBox* cboSection;
    QCheckBox* Check1;
    QLabel* Label4;
    QLineEdit* txtKey;
    QLabel* Label5;
    QLineEdit* txtValue;
    QPushButton* Command3;  // delete
    QPushButton* Command4;  // rewrite
    QPushButton* Command5;  // read
    QPushButton* Command2;  // exit
    QFrame* Frame1;         // the information frame
    QLabel* lblversion;
    QLabel* lblbuild;
    QLabel* lblruntime;
    QLabel* lblinstallpath;
    QLabel* lblWindows;
    QLabel* lblSystem;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createControls();
    void wireEvents();

    void keyModeClicked();
    void deleteSectionOrKey();
    void rewriteKey();
    void getKeyValue();
    bool namesBlank();
    void showMessage(const QString& text, int style);

    SettingsStore& store_;
    Platform& platform_;
};

// The hidden spot's command: the dialog, modal over the About box; returns when it has closed.
void ShowMaintenance(frmClock& panel, QWidget* aboutBox);
