/*
 * Converts the alarm settings to counts, dates and times of day for the scan and the windows, with
 * a fallback for missing entries. It also works out a put-off time and the text of the live clock,
 * and it only reads the store.
 */
#include "alarms/AlarmStore.h"
#include "common/Formats.h"
#include "common/SettingsStore.h"
#include <QRegularExpression>

QString AlarmKey(const QString& stem, int number) {
    return stem + QString::number(number);
}

qint16 ReadAlarmCount(const SettingsStore& store) {
    return ReadInteger(store, kAlarmSection, kNumAlarm, 0);
}

QDate ReadAlarmDate(const SettingsStore& store, int number, int currentYear) {
    const QString text =
        store.Read(kAlarmSection, AlarmKey(QStringLiteral("Date"), number), QStringLiteral("0"));
    // Text that ToDate rejects ends as kDateZero, which the scan finds earlier than today.
    return ToDate(text, currentYear).value_or(kDateZero);
}

QString ReadAlarmTime(const SettingsStore& store, int number) {
    return store.Read(kAlarmSection, AlarmKey(QStringLiteral("Time"), number), QStringLiteral("0"));
}

QString ReadReminder(const SettingsStore& store, int number) {
    return store.Read(kAlarmSection, AlarmKey(QStringLiteral("Reminder"), number),
                      QStringLiteral("No Reminder"));
}

std::optional<QTime> AlarmTimeOfDay(const QString& text) {
    static const QRegularExpression form(
        QRegularExpression::anchoredPattern(QStringLiteral("([0-9]{1,2}):([0-9]{2}) (AM|PM)")));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const int hour = m.captured(1).toInt();
    const int minute = m.captured(2).toInt();
    // The pattern also lets through "0:15 AM" and "13:75 PM", so the ranges are checked here.
    if (hour < 1 || hour > 12 || minute > 59) return std::nullopt;
    // 12 AM is the first hour of the day, 12 PM the first after noon.
    return QTime(hour % 12 + (m.captured(3) == u"PM" ? 12 : 0), minute);
}

// "11:50 PM" put off by 15 gives 1430 + 15 = 1445 minutes; QTime wraps that to five past midnight,
// and 1445 >= 1440 sets nextDay.
std::optional<PutOff> PutOffTime(const QString& alarmTime, int minutes) {
    const std::optional<QTime> set = AlarmTimeOfDay(alarmTime);
    if (!set) return std::nullopt;
    const int later = set->hour() * 60 + set->minute() + minutes;
    return PutOff{AlarmTimeText(QTime(0, 0).addSecs(later * 60)), later >= 24 * 60};
}

QString AlarmClockText(const QDateTime& now) {
    return QStringLiteral("  ") + FormatTime(now.time(), TimePattern::T1) + QStringLiteral("  ") +
           FormatDate(now.date(), DatePattern::ClockDate);
}
