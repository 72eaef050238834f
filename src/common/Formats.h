#pragma once
// The display patterns: times, dates and Mb figures, with names and separators from the
// locale and "AM"/"PM" fixed.
#include <QDateTime>
#include <QString>
#include <vector>

enum class TimePattern { T1, T2, T3, T4 };  // h:mm:ss AM/PM, h:mm:ss, h:mm AM/PM, h:mm
// "dmmmyy", "d-mm-yy", "mm-d-yy", "d mmmm yyyy", "d mmm yyyy", "dddd, d mmm", "dddd"; and the
// dialogs' clock date "d mmm yy"
enum class DatePattern { D1, D2, D3, D4, D5, D6, D7, ClockDate };

QString FormatTime(const QTime& t, TimePattern p);
QString FormatDate(const QDate& d, DatePattern p);
// "###,###.00": thousands separators, two decimals, nothing before the point below 1 (".25").
QString FormatFigureF(double mb);
// "###,###": rounded to whole, thousands separators, empty below 0.5.
QString FormatFigureG(double mb);
// The time of the alarm store and scan: "h:mm AM/PM".
QString AlarmTimeText(const QTime& t);
// The program's long time: "h:mm:ss AM/PM"-style in the locale, without a time zone.
QString LongTimeText(const QTime& t);

// A date or time format of QLocale split into its fields ("d", "MMM", "yy", "h", "AP", "t") and
// the literal texts between them (quotes removed), for the readers and writers built on the locale.
struct FormatToken {
    QString text;
    bool field = false;
};
std::vector<FormatToken> SplitFormat(const QString& format);
QString JoinFormat(const std::vector<FormatToken>& tokens);  // quotes the literals again
// The locale's short date format with its year as a four-digit ("yyyy") or two-digit ("yy") field;
// empty when the locale's format lacks a day, month or year.
QString ShortDateFormat(int yearDigits);
// The text between hours and minutes in the locale's short time format; ":" when that is empty or a word.
QString TimeSeparator();
