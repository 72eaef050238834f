#pragma once
// "&Preferences...": the dialog, modal, with the alarm scan paused and the low-disk check
// stopped while it is open; its ways out start the check again when the warning stays on.
#include <QObject>

class frmClock;
class frmPreference;

class Preferences : public QObject {
    Q_OBJECT
public:
    explicit Preferences(frmClock& panel);
    ~Preferences() override;

    // The command of mnuPreference; returns when the dialog has closed.
    void ShowPreferences();
    frmPreference* dialog() const { return dialog_; }  // while open

private:
    frmClock& panel_;
    frmPreference* dialog_ = nullptr;
};
