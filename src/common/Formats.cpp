/*
 * Turns times, dates and figures into display text, and reads and rewrites the locale's own format
 * strings. Times and dates in a fixed pattern are built by walking the pattern piece by piece,
 * with the locale giving the names and separators. The locale's formats take another path:
 * SplitFormat cuts them into fields and literals, the caller edits the tokens, and JoinFormat puts
 * them together again. FormatDate and TimeSeparator each keep their last answer per thread and
 * compare the default locale on every call, so a changed locale is noticed. An invalid time or
 * date gives an empty text.
 */
#include "common/Formats.h"
#include <QLocale>
#include <optional>
#include <utility>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {
struct TimeRow {
    TimePattern pattern;
    QStringView text;
};
constexpr TimeRow kTimePatterns[] = {
    {TimePattern::T1, u"h:mm:ss AM/PM"},
    {TimePattern::T2, u"h:mm:ss"},
    {TimePattern::T3, u"h:mm AM/PM"},
    {TimePattern::T4, u"h:mm"},
};

struct DateRow {
    DatePattern pattern;
    QStringView text;
};
constexpr DateRow kDatePatterns[] = {
    {DatePattern::D1, u"dmmmyy"},      {DatePattern::D2, u"d-mm-yy"},    {DatePattern::D3, u"mm-d-yy"},
    {DatePattern::D4, u"d mmmm yyyy"}, {DatePattern::D5, u"d mmm yyyy"}, {DatePattern::D6, u"dddd, d mmm"},
    {DatePattern::D7, u"dddd"},        {DatePattern::ClockDate, u"d mmm yy"},
};

// Every second formats two or three of these: no argument parsing for them.
QString twoDigits(int n) {
    // Numbers outside 0 to 99 take the slower road and are not cut: 7 gives "07", 100 gives "100".
    if (n < 0 || n > 99) return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0'));
    const QChar digits[2] = {QChar(u'0' + n / 10), QChar(u'0' + n % 10)};
    return QString(digits, 2);
}

// The time pieces of a pattern: "h" (12-hour when the pattern has "AM/PM"), "mm", "ss", "AM/PM"
// and ":" (the separator given); anything else is literal.
QString formatTime(const QTime& t, QStringView pattern, const QString& separator) {
    if (!t.isValid())
        return {};
    const bool twelve = pattern.contains(u"AM/PM");
    QString out;
    for (qsizetype i = 0; i < pattern.size();) {
        const QStringView rest = pattern.sliced(i);
        // "AM/PM" is taken whole before the single-character cases, or its letters would come out
        // as literals. The minutes need both letters: a lone "m" would be copied as it stands.
        if (rest.startsWith(u"AM/PM")) {
            out += t.hour() < 12 ? u"AM" : u"PM";
            i += 5;
        } else if (rest.startsWith(u"mm")) {
            out += twoDigits(t.minute());
            i += 2;
        } else if (rest.startsWith(u"ss")) {
            out += twoDigits(t.second());
            i += 2;
        } else if (rest.startsWith(u'h')) {
            // On the 12-hour clock both midnight and noon show 12: hour 0 gives 12, 12 gives 12
            // and 13 gives 1. On the 24-hour clock midnight is 0.
            const int h = twelve ? (t.hour() % 12 == 0 ? 12 : t.hour() % 12) : t.hour();
            out += QString::number(h);
            i += 1;
        } else if (rest.startsWith(u':')) {
            out += separator;
            i += 1;
        } else {
            out += rest.first(1);
            i += 1;
        }
    }
    return out;
}

// The date pieces, longest first: "dddd", "d", "mmmm", "mmm", "mm", "yyyy", "yy"; the rest is literal.
QString formatDate(const QDate& d, QStringView pattern) {
    if (!d.isValid())
        return {};
    const QLocale loc;
    QString out;
    for (qsizetype i = 0; i < pattern.size();) {
        const QStringView rest = pattern.sliced(i);
        // The longer piece must be tested first, or "dddd" would print the day number four times.
        // There is no "dd" piece: it would print the day number twice. With English names,
        // "dmmmyy" on 5 March 2024 gives "5Mar24".
        if (rest.startsWith(u"dddd")) {
            out += loc.dayName(d.dayOfWeek(), QLocale::LongFormat);
            i += 4;
        } else if (rest.startsWith(u'd')) {
            out += QString::number(d.day());
            i += 1;
        } else if (rest.startsWith(u"mmmm")) {
            out += loc.monthName(d.month(), QLocale::LongFormat);
            i += 4;
        } else if (rest.startsWith(u"mmm")) {
            out += loc.monthName(d.month(), QLocale::ShortFormat);
            i += 3;
        } else if (rest.startsWith(u"mm")) {
            out += twoDigits(d.month());
            i += 2;
        } else if (rest.startsWith(u"yyyy")) {
            out += QString::number(d.year());
            i += 4;
        } else if (rest.startsWith(u"yy")) {
            // The remainder of a negative year is negative in C++, so 100 is added before the
            // second remainder: -1 gives 99.
            out += twoDigits(((d.year() % 100) + 100) % 100);
            i += 2;
        } else {
            out += rest.first(1);
            i += 1;
        }
    }
    return out;
}

// |value| rounded as the figure formats round: to 15 significant digits first (so 999.995 is
// 999.995, not the binary 999.99499...), then half away from zero at `decimals` places.
struct Rounded {
    QString whole;  // no leading zeros; empty for zero
    QString fraction;
    bool negative = false;
};

// Works on decimal digits as text, with point counting those before the decimal point. 999.995 at
// 2 places: the digits are 999995 and zeros, point is 3 and keep is 5, so the digit at index 5, a
// 5, rounds up. The carry runs through 99999, leaves 00000, puts a 1 in front and moves point to
// 4, which gives whole "1000" and fraction "00".
Rounded roundFigure(double value, int decimals) {
    // NaN and the infinities count as zero; their scientific text has no digits or exponent to
    // take apart.
    if (!std::isfinite(value))
        value = 0;
    char buf[64];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    const std::string sci(buf, res.ptr);  // d.dddddddddddddde+XX
    const auto e = sci.find('e');
    std::string digits = sci.substr(0, 1) + sci.substr(2, e - 2);
    int point = std::stoi(sci.substr(e + 1)) + 1;  // digits before the decimal point
    // Leading zeros bring point up to 0, so that the cuts below never start before the text: 0.05
    // has point -1 and becomes "0500..." with point 0.
    if (point < 0) {
        digits.insert(0, std::string(-point, '0'));
        point = 0;
    }
    const size_t keep = size_t(point + decimals);
    // The digit after the last kept one is read next, so it must exist. A large value needs this:
    // 1e20 has 15 digits here but 21 before its point.
    if (digits.size() < keep + 1)
        digits.resize(keep + 1, '0');
    const bool up = digits[keep] >= '5';
    digits.resize(keep);
    if (up) {
        size_t i = keep;
        while (i > 0 && digits[i - 1] == '9')
            digits[--i] = '0';
        // Every kept digit was a 9, or none was kept. The second case is 0.5 at 0 places: the
        // empty text becomes "1" with point 1.
        if (i == 0) {
            digits.insert(0, 1, '1');
            ++point;
        } else {
            ++digits[i - 1];
        }
    }
    Rounded r;
    r.whole = QString::fromLatin1(digits.substr(0, point));
    while (r.whole.startsWith(u'0'))
        r.whole.remove(0, 1);
    r.fraction = QString::fromLatin1(digits.substr(point));
    // The sign is judged after rounding, so -0.004 at 2 places is a plain zero without a minus.
    r.negative = value < 0 && digits.find_first_not_of('0') != std::string::npos;
    return r;
}

QString grouped(const QString& whole) {
    const QString sep = QLocale().groupSeparator();
    QString out = whole;
    // Goes from the right, so that an inserted separator does not shift the places still to come:
    // "1234567" takes one at 4, then one at 1.
    for (qsizetype i = out.size() - 3; i > 0; i -= 3)
        out.insert(i, sep);
    return out;
}
}  // namespace

QString FormatTime(const QTime& t, TimePattern p) {
    for (const TimeRow& row : kTimePatterns)
        if (row.pattern == p)
            return formatTime(t, row.text, TimeSeparator());
    return {};
}

// The date is asked for every second and changes once a day: its text is kept for the date,
// the pattern and the locale it was made for.
QString FormatDate(const QDate& d, DatePattern p) {
    struct Kept {
        QDate date;
        DatePattern pattern;
        QLocale locale;
        QString text;
    };
    thread_local std::optional<Kept> kept;
    const QLocale locale;
    // The locale belongs to the key because month and day names depend on it. A pattern without a
    // row leaves the kept text in place.
    if (kept && kept->date == d && kept->pattern == p && kept->locale == locale) return kept->text;
    for (const DateRow& row : kDatePatterns)
        if (row.pattern == p) {
            kept = Kept{d, p, locale, formatDate(d, row.text)};
            return kept->text;
        }
    return {};
}

// A value below 1 has no digit before the decimal point: with an English locale 0.5 gives ".50",
// zero ".00" and 1234.5 "1,234.50".
QString FormatFigureF(double mb) {
    const Rounded r = roundFigure(mb, 2);
    return (r.negative ? QStringLiteral("-") : QString()) + grouped(r.whole) + QLocale().decimalPoint() +
           r.fraction;
}

// A value that rounds to zero gives an empty text: 0.4 shows nothing, 0.5 shows "1".
QString FormatFigureG(double mb) {
    const Rounded r = roundFigure(mb, 0);
    return (r.negative ? QStringLiteral("-") : QString()) + grouped(r.whole);
}

// The store's time texts keep ":" in every locale: the alarm editor writes them so, and the
// scan's due test compares this text with the stored one.
QString AlarmTimeText(const QTime& t) {
    return formatTime(t, u"h:mm AM/PM", QStringLiteral(":"));
}

// Takes the time zone out of the locale's long format and tidies what stood around it. "HH:mm:ss
// (t)" leaves the literals " (" and ")", which are joined to " ()", lose the brackets and are
// trimmed to nothing, so the format ends at the seconds.
QString LongTimeText(const QTime& t) {
    if (!t.isValid())
        return {};
    std::vector<FormatToken> tokens;
    for (FormatToken& tok : SplitFormat(QLocale().timeFormat(QLocale::LongFormat))) {
        if (tok.field && tok.text.startsWith(u't'))
            continue;  // the time zone
        // Literals on both sides of a dropped zone must become one token, or the "()" below would
        // not be found.
        if (!tok.field && !tokens.empty() && !tokens.back().field)
            tokens.back().text += tok.text;
        else
            tokens.push_back(std::move(tok));
    }
    for (FormatToken& tok : tokens)
        if (!tok.field)
            tok.text.remove(QStringLiteral("()"));
    if (!tokens.empty() && !tokens.front().field)
        tokens.front().text = tokens.front().text.trimmed();
    if (!tokens.empty() && !tokens.back().field)
        tokens.back().text = tokens.back().text.trimmed();
    return QLocale().toString(t, JoinFormat(tokens));
}

// Each field is one token holding a run of the same letter, or the AM/PM mark. Neighbouring
// literals are merged, quoted or not, so two literals never follow each other; timeSeparatorOf
// relies on this when it looks for hour, literal, minute.
std::vector<FormatToken> SplitFormat(const QString& f) {
    std::vector<FormatToken> out;
    auto literal = [&](const QString& s) {
        if (!out.empty() && !out.back().field)
            out.back().text += s;
        else
            out.push_back({s, false});
    };
    for (qsizetype i = 0; i < f.size();) {
        const QChar c = f[i];
        if (c == u'\'') {
            if (i + 1 < f.size() && f[i + 1] == u'\'') {  // '' is a quote
                literal(QStringLiteral("'"));
                i += 2;
                continue;
            }
            QString quoted;
            qsizetype j = i + 1;
            for (; j < f.size(); ++j) {
                if (f[j] != u'\'') {
                    quoted += f[j];
                } else if (j + 1 < f.size() && f[j + 1] == u'\'') {
                    quoted += u'\'';
                    ++j;
                } else {
                    break;
                }
            }
            literal(quoted);
            // Steps past the closing quote. A quote that is never closed takes the rest of the
            // text, and i then lies beyond the end, which stops the loop.
            i = j + 1;
        } else if (c == u'A' || c == u'a') {
            const qsizetype n = i + 1 < f.size() && (f[i + 1] == u'P' || f[i + 1] == u'p') ? 2 : 1;
            out.push_back({f.mid(i, n), true});
            i += n;
        } else if (QStringView(u"dMyhHmszt").contains(c)) {
            qsizetype j = i;
            while (j < f.size() && f[j] == c)
                ++j;
            out.push_back({f.mid(i, j - i), true});
            i = j;
        } else {
            literal(QString(c));
            ++i;
        }
    }
    return out;
}

// Literals go back in quotes with inner quotes doubled, so their letters are not read as fields:
// HH, "h", mm gives HH'h'mm.
QString JoinFormat(const std::vector<FormatToken>& tokens) {
    QString out;
    for (const FormatToken& tok : tokens) {
        if (tok.field)
            out += tok.text;
        else if (!tok.text.isEmpty())
            out += u'\'' + QString(tok.text).replace(u'\'', QStringLiteral("''")) + u'\'';
    }
    return out;
}

QString ShortDateFormat(int yearDigits) {
    std::vector<FormatToken> tokens = SplitFormat(QLocale().dateFormat(QLocale::ShortFormat));
    bool day = false, month = false, year = false;
    for (FormatToken& tok : tokens) {
        if (!tok.field)
            continue;
        if (tok.text.startsWith(u'y')) {
            // Any year field is rewritten, whatever its length: 2 asks for "yy", any other number
            // for "yyyy".
            tok.text = QString(yearDigits == 2 ? 2 : 4, u'y');
            year = true;
        }
        // "ddd" and "dddd" are weekday names and do not count as the day. A format lacking day,
        // month or year gives an empty text, which callers must expect.
        day = day || tok.text == u"d" || tok.text == u"dd";
        month = month || tok.text.startsWith(u'M');
    }
    return day && month && year ? JoinFormat(tokens) : QString();
}

namespace {
QString timeSeparatorOf(const QLocale& locale) {
    const std::vector<FormatToken> tokens = SplitFormat(locale.timeFormat(QLocale::ShortFormat));
    // Written as i + 2 because size() is unsigned: a subtraction would wrap round with fewer than
    // three tokens.
    for (size_t i = 0; i + 2 < tokens.size(); ++i) {
        const bool hour =
            tokens[i].field && (tokens[i].text.startsWith(u'h') || tokens[i].text.startsWith(u'H'));
        if (!hour || tokens[i + 1].field || !tokens[i + 2].field || !tokens[i + 2].text.startsWith(u'm'))
            continue;
        const QString sep = tokens[i + 1].text.trimmed();
        // A separator with letters is refused: "HH.mm" gives ".", but "HH'h'mm" falls back to ":".
        // Only the first hour and minute pair is judged.
        const bool word = std::any_of(sep.begin(), sep.end(), [](QChar c) { return c.isLetter(); });
        if (!sep.isEmpty() && !word)
            return sep;
        break;
    }
    return QStringLiteral(":");
}
}  // namespace

// Asked every second: the answer is kept for the locale it was found in (the locale stays while
// the program runs; tests set others).
QString TimeSeparator() {
    thread_local std::optional<std::pair<QLocale, QString>> kept;
    const QLocale locale;
    if (!kept || kept->first != locale) kept.emplace(locale, timeSeparatorOf(locale));
    return kept->second;
}
