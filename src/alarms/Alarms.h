#pragma once
// The alarms: the shared alarm state, the 5-second scan on the panel's Timer3, the alarm
// window it opens, and the alarm list behind "Ala&rms...".
#include "alarms/AlarmState.h"
#include <QObject>
#include <QPointer>

class frmAlarm;
class frmClock;
class frmSetAlarm;

enum class AlarmKind { Due, FirstPossibleInstance, Overdue };

class Alarms : public QObject {
    Q_OBJECT
public:
    explicit Alarms(frmClock& panel);
    ~Alarms() override;

    // Each tick of the panel's Timer3: the first alarm, in number order, that is due this
    // minute, set for the first possible instance today, or past its time, rings.
    void AlarmCheck();
    // Shows the alarm under test as overdue.
    void ShowPassAlarm();

    // "Ala&rms...": the alarm list, modal, with the scan switched off while it is open.
    void ShowSetAlarm();
    // The alarm list while it is shown, else null.
    frmSetAlarm* setAlarmDialog() const { return setAlarm_; }

    AlarmState& state() { return state_; }
    // The alarm window while it is loaded, else null.
    frmAlarm* alarmWindow() const;

private:
    void showAlarm(AlarmKind kind);
    frmAlarm& loadedWindow();

    frmClock& panel_;
    AlarmState state_;
    QPointer<frmAlarm> window_;
    QPointer<frmAlarm> unloaded_;  // closed, waiting for its deletion
    frmSetAlarm* setAlarm_ = nullptr;
};
