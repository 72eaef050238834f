#pragma once
// The section "Alarm": a numbered list of triples Date<n>, Time<n>, Reminder<n> under the count
// NumAlarm, and the value forms of its dates and times.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

class SettingsStore;

inline const QString kAlarmSection = QStringLiteral("Alarm");
inline const QString kNumAlarm = QStringLiteral("NumAlarm");
inline const QString kFirstPossibleInstance = QStringLiteral("FPI");

// The day the system's date 0 stands for; a date that is missing or does not convert is this
// day, long past, so the alarm shows as overdue and can be deleted.
inline const QDate kDateZero = QDate(1899, 12, 30);

// "Date" and 3 give "Date3".
QString AlarmKey(const QString& stem, int number);

// The scan's readers.
qint16 ReadAlarmCount(const SettingsStore& store);  // 0 when missing, not a number or out of range
QDate ReadAlarmDate(const SettingsStore& store, int number, int currentYear);
QString ReadAlarmTime(const SettingsStore& store, int number);  // "0" when missing
QString ReadReminder(const SettingsStore& store, int number);   // "No Reminder" when missing

// The time of day of a text in the time form: an hour of one or two digits (1 to 12), ":", two
// digits of minutes, one blank, "AM" or "PM". Any other text has none.
std::optional<QTime> AlarmTimeOfDay(const QString& text);

// A set time put off by some minutes: the new time text, and whether it passed midnight.
struct PutOff {
    QString time;
    bool nextDay = false;
};
std::optional<PutOff> PutOffTime(const QString& alarmTime, int minutes);

// The live clock of the alarm windows: two blanks, "h:mm:ss AM/PM", two blanks, "d mmm yy".
QString AlarmClockText(const QDateTime& now);
