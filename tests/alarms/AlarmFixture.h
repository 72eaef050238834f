#pragma once
// The panel with the alarms wired as the program wires them, on the fake platform, in an
// English locale: dates read and write as M/d/yyyy.
#include "PanelFixture.h"
#include "alarms/Alarms.h"
#include "alarms/frmAlarm.h"
#include <QCoreApplication>
#include <QFile>

class AlarmFixture : public PanelFixture {
protected:
    // The day of the tests and its neighbours, as the store holds them.
    static inline const QDate kToday = QDate(1996, 11, 22);
    static constexpr const char* kTodayText = "11/22/1996";
    static constexpr const char* kYesterdayText = "11/21/1996";
    static constexpr const char* kTomorrowText = "11/23/1996";

    ~AlarmFixture() override {
        alarms.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // One alarm in the store; a null text leaves its key out.
    void alarm(int n, const char* date, const char* time, const char* reminder = nullptr) {
        if (date) stored("Alarm", QStringLiteral("Date%1").arg(n), QString::fromUtf8(date));
        if (time) stored("Alarm", QStringLiteral("Time%1").arg(n), QString::fromUtf8(time));
        if (reminder) stored("Alarm", QStringLiteral("Reminder%1").arg(n), QString::fromUtf8(reminder));
    }
    void count(const char* numAlarm) { stored("Alarm", "NumAlarm", QString::fromUtf8(numAlarm)); }

    // Loads the program so that its first scan comes at firstScan (on the test day by default).
    void startScanAt(const QTime& firstScan, const QDate& day = kToday) {
        fp.clock->set(QDateTime(day, firstScan).addMSecs(-5000));
        load();
        alarms = std::make_unique<Alarms>(*panel);
        panel->hooks().AlarmScan = [this] { alarms->AlarmCheck(); };
    }
    void scan() { fp.clock->advance(5000); }
    frmAlarm* window() const { return alarms->alarmWindow(); }
    QByteArray fileBytes() const {
        QFile f(fp.platform.settings->path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    std::optional<QString> alarmKey(const char* stem, int n) {
        return read("Alarm", QStringLiteral("%1%2").arg(stem).arg(n));
    }

    std::unique_ptr<Alarms> alarms;
};
