/*
 * Reads the numbered alarm entries, with a default for each missing key, and does the arithmetic
 * on their time texts. PutOffTime builds on AlarmTimeOfDay to move a set time on. Nothing here
 * writes to the store: callers save the texts they get back.
 */
#include "alarms/AlarmStore.h"
#include "common/Formats.h"
#include "common/SettingsStore.h"

QString AlarmKey(const QString& stem, int number) {
    return stem + QString::number(number);
}

qint16 ReadAlarmCount(const SettingsStore& store) {
    return ReadInteger(store, kAlarmSection, kNumAlarm, 0);
}

QDate ReadAlarmDate(const SettingsStore& store, int number, int currentYear) {
    const QString text =
        store.Read(kAlarmSection, AlarmKey(QStringLiteral("Date"), number), QStringLiteral("0"));
    return ToDate(text, currentYear).value_or(kDateZero);
}

QString ReadAlarmTime(const SettingsStore& store, int number) {
    return store.Read(kAlarmSection, AlarmKey(QStringLiteral("Time"), number), QStringLiteral("0"));
}

QString ReadReminder(const SettingsStore& store, int number) {
    return store.Read(kAlarmSection, AlarmKey(QStringLiteral("Reminder"), number),
                      QStringLiteral("No Reminder"));
}

// "h:mm AM" or "hh:mm PM" and nothing else, in plain code: the scan runs every few seconds.
std::optional<QTime> AlarmTimeOfDay(const QString& text) {
    const qsizetype size = text.size();
    // Counting from the end lets one test fit both hour widths: "8:00 AM" has 7 characters and
    // gives 1, "12:30 PM" has 8 and gives 2. "FPI" gives -3 and is turned away before any
    // character is looked at.
    const qsizetype colon = size - 6;  // before ":mm AM"
    if (colon < 1 || colon > 2 || text[colon] != u':' || text[size - 3] != u' ') return std::nullopt;
    auto number = [&](qsizetype from, qsizetype to) {
        int n = 0;
        for (qsizetype i = from; i < to; ++i) {
            const char16_t c = text[i].unicode();
            // The -1 lies below both ranges tested further down, so a letter or sign rejects the
            // whole text.
            if (c < u'0' || c > u'9') return -1;
            n = n * 10 + (c - u'0');
        }
        return n;
    };
    const int hour = number(0, colon);
    const int minute = number(colon + 1, colon + 3);
    const QStringView half = QStringView(text).right(2);
    if (hour < 1 || hour > 12 || minute < 0 || minute > 59 || (half != u"AM" && half != u"PM"))
        return std::nullopt;
    // 12 AM is the first hour of the day, 12 PM the first after noon.
    return QTime(hour % 12 + (half == u"PM" ? 12 : 0), minute);
}

std::optional<PutOff> PutOffTime(const QString& alarmTime, int minutes) {
    const std::optional<QTime> set = AlarmTimeOfDay(alarmTime);
    if (!set) return std::nullopt;
    // 11:50 PM and 15 minutes make 1430 + 15 = 1445, past 1440: the time wraps to 12:05 AM and
    // nextDay is set.
    const int later = set->hour() * 60 + set->minute() + minutes;
    return PutOff{AlarmTimeText(QTime(0, 0).addSecs(later * 60)), later >= 24 * 60};
}

QString AlarmClockText(const QDateTime& now) {
    return QStringLiteral("  ") + FormatTime(now.time(), TimePattern::T1) + QStringLiteral("  ") +
           FormatDate(now.date(), DatePattern::ClockDate);
}
