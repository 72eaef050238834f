/*
 * Scans the stored alarms and rings the first that calls for it, in one window at a time.
 * AlarmCheck leaves the alarm it is testing in the shared state and showAlarm builds the window's
 * contents from there, so the state must be filled first. Ringing pauses the scan until the window
 * unloads, and opening the alarm list switches it off.
 */
#include "alarms/Alarms.h"
#include "alarms/AlarmStore.h"
#include "alarms/frmAlarm.h"
#include "alarms/frmSetAlarm.h"
#include "common/Formats.h"
#include "common/SettingsStore.h"
#include "controls/SSControls.h"
#include "panel/frmClock.h"
#include "panel/frmMenu.h"
#include "platform/Platform.h"

namespace {
// What the window shows for each kind: the message is lead, the set time when it shows, " on ",
// the date and tail.
struct KindRow {
    AlarmKind kind;
    const char* lead;
    bool showsTime;
    const char* tail;
    const char* banner;
    // False disables the four remind-me buttons, which leaves deletion as the only button that
    // closes the window.
    bool putOffs;
};
constexpr KindRow kKinds[] = {
    {AlarmKind::Due, "This alarm is set for ", true, " with the following reminder:", "Alarm !!!", true},
    {AlarmKind::FirstPossibleInstance, "This alarm is set to go off at First Possible Instance", false,
     " with the following reminder:", "Alarm !!!", false},
    {AlarmKind::Overdue, "This alarm was originally set for ", true,
     " with the following reminder but did not run at that time:", "Overdue Alarm !!!", false},
};

const KindRow& rowOf(AlarmKind kind) {
    for (const KindRow& row : kKinds)
        if (row.kind == kind) return row;
    return kKinds[0];
}
}  // namespace

Alarms::Alarms(frmClock& panel) : panel_(panel) {
    panel_.menu().onCommand(QStringLiteral("mnuSet"), [this] { ShowSetAlarm(); });
}

// A closed window may still be waiting for its queued deletion, so both pointers are cleared up
// here; deleting a null one does nothing.
Alarms::~Alarms() {
    delete window_.data();
    delete unloaded_.data();
}

void Alarms::AlarmCheck() {
    const SettingsStore& store = panel_.store();
    const SettingsStore::Snapshot snapshot(store);  // one look at the disk for the whole scan
    const QDateTime now = panel_.platform().clock->now();
    const QDate today = now.date();
    state_.AlarmCount = ReadAlarmCount(store);
    const int count = state_.AlarmCount;
    for (int n = 1; n <= count; ++n) {
        state_.ScanIndex = qint16(n);
        state_.AlarmDate = ReadAlarmDate(store, n, today.year());
        state_.AlarmTime = ReadAlarmTime(store, n);
        if (state_.AlarmDate == today) {
            // The exact minute is tested before the overdue test below: at 8:00:05 an alarm for
            // 8:00 AM is already earlier than the clock, and only this order lets it ring as due.
            if (state_.AlarmTime == AlarmTimeText(now.time())) {
                showAlarm(AlarmKind::Due);
                return;
            }
            if (state_.AlarmTime == kFirstPossibleInstance) {
                showAlarm(AlarmKind::FirstPossibleInstance);
                return;
            }
            const std::optional<QTime> set = AlarmTimeOfDay(state_.AlarmTime);
            if (set && *set < now.time()) {
                ShowPassAlarm();
                return;
            }
        } else if (state_.AlarmDate < today) {
            // An earlier day is overdue whatever its time text, and that includes kDateZero. A
            // later day matches no branch and the scan goes on.
            ShowPassAlarm();
            return;
        }
    }
}

void Alarms::ShowSetAlarm() {
    // Shown already (the tray's menu still opens under a modal window): bring it forward.
    if (setAlarm_) {
        setAlarm_->raise();
        return;
    }
    frmSetAlarm dialog(panel_, state_);
    dialog.Form_Load();
    // A scan already off shows as the box ticked, so that closing keeps it off.
    if (!panel_.AlarmCheckEnabled()) dialog.SSCheck1->setValue(true);
    // Must follow the test above, which would otherwise find the scan off and tick the box every
    // time.
    panel_.SetAlarmCheckEnabled(false);
    setAlarm_ = &dialog;
    dialog.exec();
    // The dialog is a local object, so the pointer must not outlive this call.
    setAlarm_ = nullptr;
}

frmAlarm* Alarms::alarmWindow() const {
    return window_;
}

void Alarms::ShowPassAlarm() {
    showAlarm(AlarmKind::Overdue);
}

void Alarms::showAlarm(AlarmKind kind) {
    const KindRow& row = rowOf(kind);
    AlarmFill fill;
    fill.number = state_.ScanIndex;
    fill.date = state_.AlarmDate;
    fill.time = state_.AlarmTime;
    fill.message = QString::fromLatin1(row.lead) + (row.showsTime ? state_.AlarmTime : QString()) +
                   QStringLiteral(" on ") + DateToText(state_.AlarmDate) + QString::fromLatin1(row.tail);
    fill.reminder = ReadReminder(panel_.store(), state_.ScanIndex);
    fill.banner = QString::fromLatin1(row.banner);
    fill.putOffs = row.putOffs;

    frmAlarm& window = loadedWindow();
    window.Fill(fill);
    state_.RingingAlarm = state_.ScanIndex;
    panel_.PauseAlarmCheck();
    window.ShowAlarm();
}

frmAlarm& Alarms::loadedWindow() {
    if (!window_) {
        window_ = new frmAlarm(panel_, state_);
        connect(window_, &frmAlarm::Unloaded, this, [this] {
            // Unloaded arrives from inside the window's own closeEvent, so the window cannot be
            // deleted on the spot. It waits in unloaded_ for the event loop, and window_ goes null
            // so that the next alarm gets a fresh window.
            delete unloaded_.data();
            unloaded_ = window_;
            window_ = nullptr;
            unloaded_->deleteLater();
        });
        window_->Form_Load();
    }
    return *window_;
}
