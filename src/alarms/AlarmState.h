#pragma once
// The alarm state the scan, the alarm window and the alarm dialogs share; one for the program.
#include <QDate>
#include <QString>

struct AlarmState {
    qint16 AlarmCount = 0;    // NumAlarm as last read by the scan or the alarm list, or as last saved
    QDate AlarmDate;          // the day of the alarm under test
    QString AlarmTime;        // its time text: "h:mm AM/PM", "FPI" or whatever is stored
    qint16 RingingAlarm = 0;  // the number of the alarm the window shows
    qint16 ScanIndex = 0;     // the number of the alarm under test
    qint16 EditHour = 0;      // the alarm editor's hour and minute
    qint16 EditMinute = 0;
};
