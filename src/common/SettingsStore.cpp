/*
 * Stores settings as text through a SettingsFile and turns that text into numbers, truths,
 * colours, dates and drive roots. A converting reader fetches the text, hands it to its converter
 * and falls back to the caller's default when that yields nullopt. The number converters share one
 * parser and differ in rounding and range checks. Dates are matched field by field against up to
 * three formats, whose strings and split fields are cached per thread.
 */
#include "common/SettingsStore.h"
#include "common/Formats.h"
#include "controls/Twips.h"
#include "controls/VbColor.h"
#include "platform/SettingsFile.h"
#include <QHash>
#include <QLocale>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

QString SettingsStore::ReadSetting(const QString& app, const QString& section, const QString& key,
                                   const QString& def) const {
    // The default stands in for a missing entry only; a key stored with an empty text returns that
    // empty text.
    return file_.value(app, section, key).value_or(def);
}

QString SettingsStore::ReadSetting(const QString& app, const QString& section, const QString& key,
                                   double def) const {
    return file_.value(app, section, key).value_or(FormatNumber(def));
}

bool SettingsStore::WriteSetting(const QString& app, const QString& section, const QString& key,
                                 const QString& value) {
    return file_.write(app, section, key, value);
}

bool SettingsStore::RemoveSetting(const QString& app, const QString& section, const QString& key) {
    return file_.removeKey(app, section, key);
}

bool SettingsStore::RemoveSection(const QString& app, const QString& section) {
    return file_.removeSection(app, section);
}

QString SettingsStore::lastError() const {
    return file_.lastError();
}

namespace {
// A number as the system's conversions read one: blanks around it, a sign, digits with an
// optional point and exponent; or "&H" hex / "&O" octal, which stand for a 32-bit pattern.
struct Number {
    double value = 0;
    std::optional<quint32> bits;  // set for hex and octal
};

// The whole trimmed text must be a number: "12abc" gives nullopt, not 12. Hex and octal fill both
// members, decimal leaves bits unset, and ToInteger relies on that difference.
std::optional<Number> parseNumber(const QString& text) {
    const QString t = text.trimmed();
    if (t.size() > 2 && t[0] == u'&' && (t[1] == u'H' || t[1] == u'h' || t[1] == u'O' || t[1] == u'o')) {
        const int base = t[1].toUpper() == u'H' ? 16 : 8;
        quint64 v = 0;
        for (QChar c : QStringView(t).sliced(2)) {
            static constexpr char kDigits[] = "0123456789abcdef";
            const char* p = c.unicode() < 0x80 ? std::strchr(kDigits, std::tolower(c.unicode())) : nullptr;
            // strchr also finds the terminating zero when asked for character 0, so *p is tested
            // too. 99 lies above both bases, and "&O8" fails because 8 is not below 8.
            const int d = p && *p ? int(p - kDigits) : 99;
            if (d >= base)
                return std::nullopt;
            v = v * base + d;
            // Checked after each digit, so v is at most 32 bits wide before the next
            // multiplication and cannot overflow its 64 bits, however long the text is.
            if (v > 0xFFFFFFFFu)
                return std::nullopt;
        }
        // The value is the pattern read as signed: "&HFFFFFFFF" gives value -1 while bits keeps
        // 4294967295.
        return Number{double(qint32(quint32(v))), quint32(v)};
    }

    std::string s;
    for (QChar c : t) {
        // Only ASCII goes on, so the narrowing to char below loses nothing and digits of other
        // scripts are refused.
        if (c.unicode() >= 0x80)
            return std::nullopt;
        s += char(c.unicode());
    }
    // Validate the grammar ourselves: from_chars knows no "+" and would accept "inf" or "nan".
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    const size_t numberStart = i;
    // Counts digits on both sides of the point, so ".5" and "5." pass while "." and "-" are
    // refused.
    size_t digits = 0;
    while (i < s.size() && std::isdigit(uchar(s[i])))
        ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(uchar(s[i])))
            ++i, ++digits;
    }
    if (digits == 0)
        return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        const size_t expStart = i;
        while (i < s.size() && std::isdigit(uchar(s[i])))
            ++i;
        if (i == expStart)
            return std::nullopt;
    }
    if (i != s.size())
        return std::nullopt;

    double v = 0;
    // Conversion starts behind the sign, which is put back in the return; that is how "+5" gets
    // through from_chars.
    const char* first = s.data() + numberStart;
    const auto res = std::from_chars(first, s.data() + s.size(), v);
    // A number too large for a double, such as "1e400", fails here although its grammar is right.
    if (res.ec != std::errc() || !std::isfinite(v))
        return std::nullopt;
    return Number{s[0] == '-' ? -v : v, std::nullopt};
}

// Whole-number conversions round half to even, as the system's CInt and CLng do.
double roundHalfEven(double v) {
    // floor rounds downwards for negatives too, so frac lies from 0 up to 1. 2.5 gives f 2, which
    // is even, and stays 2; 3.5 becomes 4; -2.5 gives f -3, which is odd, and becomes -2.
    const double f = std::floor(v);
    const double frac = v - f;
    if (frac > 0.5)
        return f + 1;
    if (frac < 0.5)
        return f;
    return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

// The range is tested after rounding, and before the cast, which would be undefined for a value
// outside Int. For 16 bits, 32767.4 rounds to 32767 and passes, but 32767.5 rounds to the even
// 32768 and is refused.
template <typename Int> std::optional<Int> toWhole(double v) {
    const double r = roundHalfEven(v);
    if (r < double(std::numeric_limits<Int>::min()) || r > double(std::numeric_limits<Int>::max()))
        return std::nullopt;
    return Int(r);
}

// The date formats tried in turn: the locale's short date with four digits, with two, then ISO.
struct DateField {
    QChar letter;  // d, M, y, or null for a literal
    // For a field this is the count of its letters, which separates "d" from "dddd" and "yy" from
    // "yyyy".
    int length;
    QString text;
};

// A scan reads thousands of dates in the same two or three formats: each is split once.
const std::vector<DateField>& dateFields(const QString& format) {
    // The returned reference points into this hash. A later call with a new format may move the
    // entries, so finish with one result before asking for the next.
    thread_local QHash<QString, std::vector<DateField>> split;
    auto it = split.find(format);
    if (it != split.end()) return *it;
    std::vector<DateField> out;
    for (const FormatToken& tok : SplitFormat(format)) {
        const QChar c = tok.field ? tok.text[0] : QChar();
        out.push_back({c == u'd' || c == u'M' || c == u'y' ? c : QChar(), int(tok.text.size()), tok.text});
    }
    return *split.insert(format, std::move(out));
}

// The formats a stored date is tried in, worked out again only when the locale's short date changes.
const std::array<QString, 3>& dateFormats() {
    thread_local std::optional<QString> madeFor;
    thread_local std::array<QString, 3> formats;
    const QString now = QLocale().dateFormat(QLocale::ShortFormat);
    // madeFor starts empty, so a thread's first call builds the list. ShortDateFormat may give an
    // empty string, which parseDate turns down, leaving the other formats to try.
    if (madeFor != now) {
        formats = {ShortDateFormat(4), ShortDateFormat(2), QStringLiteral("yyyy-MM-dd")};
        madeFor = now;
    }
    return formats;
}

// The longest of the names that the text has at pos (case-blind); its 1-based number, or 0.
int matchName(QStringView text, qsizetype& pos, const std::function<QString(int, QLocale::FormatType)>& name,
              int count) {
    int best = 0;
    qsizetype bestLen = 0;
    for (int n = 1; n <= count; ++n)
        for (QLocale::FormatType type : {QLocale::LongFormat, QLocale::ShortFormat, QLocale::NarrowFormat}) {
            const QString s = name(n, type);
            // The longest match wins, so in "March 5" the full name beats "Mar" and leaves " 5"
            // for the next field. On equal length the lower number stays: a one-letter name shared
            // by several months gives the first of them.
            if (s.size() > bestLen && text.sliced(pos).startsWith(s, Qt::CaseInsensitive)) {
                best = n;
                bestLen = s.size();
            }
        }
    // Without a match bestLen is 0 and pos stays put, so the caller can try the standalone names
    // from the same place.
    pos += bestLen;
    return best;
}

// Walks the format's fields and the text side by side, with pos marking how much has been
// consumed. A field that does not fit ends the attempt, and ToDate goes on to the next format.
std::optional<QDate> parseDate(QStringView text, const QString& format, int currentYear) {
    if (format.isEmpty())
        return std::nullopt;
    const QLocale loc;
    int day = 0, month = 0, year = -1;
    bool twoDigitYear = false;
    qsizetype pos = 0;
    // Reads at most maxDigits digits and returns -1 for fewer than minDigits; digits beyond the
    // maximum stay in the text for the next field or the final length test to refuse.
    auto number = [&](int minDigits, int maxDigits) -> int {
        int v = 0, n = 0;
        while (n < maxDigits && pos < text.size() && text[pos].isDigit()) {
            v = v * 10 + text[pos].digitValue();
            ++pos;
            ++n;
        }
        return n >= minDigits ? v : -1;
    };
    for (const DateField& f : dateFields(format)) {
        if (f.letter.isNull()) {
            if (!text.sliced(pos).startsWith(f.text, Qt::CaseInsensitive))
                return std::nullopt;
            pos += f.text.size();
        } else if (f.letter == u'd' && f.length <= 2) {
            if ((day = number(1, 2)) < 0)
                return std::nullopt;
        } else if (f.letter == u'd') {
            // The weekday name has to be a known one but is otherwise dropped; it is not compared
            // with the date's real weekday.
            if (!matchName(
                    text, pos, [&](int n, QLocale::FormatType t) { return loc.dayName(n, t); }, 7) &&
                !matchName(
                    text, pos, [&](int n, QLocale::FormatType t) { return loc.standaloneDayName(n, t); }, 7))
                return std::nullopt;
        } else if (f.letter == u'M' && f.length <= 2) {
            if ((month = number(1, 2)) < 0)
                return std::nullopt;
        } else if (f.letter == u'M') {
            month = matchName(
                text, pos, [&](int n, QLocale::FormatType t) { return loc.monthName(n, t); }, 12);
            if (!month)
                month = matchName(
                    text, pos, [&](int n, QLocale::FormatType t) { return loc.standaloneMonthName(n, t); },
                    12);
            if (!month)
                return std::nullopt;
        } else {
            twoDigitYear = f.length == 2;
            // The digit count must match exactly. "3/5/24" fails a four-digit format and is left
            // to the two-digit one, where "3/5/2024" would in turn read 20 and stop at the
            // leftover "24".
            if ((year = number(f.length, f.length)) < 0)
                return std::nullopt;
        }
    }
    if (pos != text.size() || year < 0)
        return std::nullopt;
    if (twoDigitYear) {
        const int first = currentYear - 80;
        // Picks the one year from first to first + 99 that ends in these two digits. With
        // currentYear 2024, first is 1944: 30 gives 2030, 50 gives 1950 and 43 gives 2043. Adding
        // 100 before the second remainder lifts the negative remainder that C++ yields.
        year = first + ((year - first) % 100 + 100) % 100;
    }
    // QDate has the last word on the calendar, so 30 February or month 13 ends as nullopt.
    const QDate d(year, month, day);
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}
}  // namespace

std::optional<bool> ToTruth(const QString& text) {
    const QString t = text.trimmed();
    if (t.compare(u"True", Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(u"False", Qt::CaseInsensitive) == 0)
        return false;
    // A number other than zero counts as true, so "-1" and "0.5" are true and "0" is false.
    if (const auto n = parseNumber(t))
        return n->value != 0;
    return std::nullopt;
}

std::optional<qint16> ToInteger(const QString& text) {
    const auto n = parseNumber(text);
    if (!n)
        return std::nullopt;
    // Patterns of up to 16 bits are read as a signed 16-bit value, so "&H8000" is -32768. Wider
    // ones take the signed 32-bit value: "&HFFFFFFFF" still gives -1, but "&H10000" is 65536 and
    // out of range.
    if (n->bits && *n->bits <= 0xFFFFu)
        return qint16(quint16(*n->bits));  // "&HFFFF" is -1
    return toWhole<qint16>(n->value);
}

std::optional<qint32> ToLong(const QString& text) {
    const auto n = parseNumber(text);
    if (!n)
        return std::nullopt;
    return toWhole<qint32>(n->value);
}

std::optional<float> ToSingle(const QString& text) {
    const auto n = parseNumber(text);
    if (!n)
        return std::nullopt;
    // A double can exceed what a float holds: "1e39" parses, becomes infinite here and is refused.
    const float f = float(n->value);
    return std::isfinite(f) ? std::optional<float>(f) : std::nullopt;
}

std::optional<double> ToDouble(const QString& text) {
    const auto n = parseNumber(text);
    return n ? std::optional<double>(n->value) : std::nullopt;
}

std::optional<qint32> ToColour(const QString& text) {
    const auto v = ToLong(text);
    return v && IsValidVbColor(*v) ? v : std::nullopt;
}

std::optional<QDate> ToDate(const QString& text, int currentYear) {
    const QString t = text.trimmed();
    // The order matters: the four-digit form comes first, so a text with a full year is not
    // subject to the two-digit window.
    for (const QString& format : dateFormats())
        if (auto d = parseDate(t, format, currentYear))
            return d;
    return std::nullopt;
}

std::optional<QDate> ToDate(const QString& text) {
    return ToDate(text, QDate::currentDate().year());
}

QString FormatNumber(double value) {
    if (!std::isfinite(value) || value == 0)
        return QStringLiteral("0");  // also "-0"
    // Without an exponent the largest double takes 309 digits and the smallest ones some 330
    // characters, so the buffer cannot run out and the result's error code needs no test.
    char buf[512];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return QString::fromLatin1(buf, res.ptr - buf);
}

QString FormatSingle(float value) {
    if (!std::isfinite(value) || value == 0)
        return QStringLiteral("0");
    char buf[128];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return QString::fromLatin1(buf, res.ptr - buf);
}

QString DateToText(const QDate& date) {
    if (!date.isValid())
        return {};
    // Both this format and the ISO fallback are among those ToDate tries, so the written text can
    // be read back under the same locale. An invalid date is written as an empty text.
    QString format = ShortDateFormat(4);
    if (format.isEmpty())
        format = QStringLiteral("yyyy-MM-dd");
    return QLocale().toString(date, format);
}

namespace {
// The stored text, or nothing when the key is missing: converting readers fall back to their
// default then, as they do for a text that does not convert.
template <typename T, typename Convert>
T readConverted(const SettingsStore& s, const QString& section, const QString& key, T def, Convert convert) {
    return convert(s.Read(section, key, QString())).value_or(def);
}
}  // namespace

// The comparison is exact, case included: "yes", "True" and "1" count as off. The default is a
// text as well and passes through the same comparison.
bool ReadSwitch(const SettingsStore& s, const QString& section, const QString& key, const QString& def) {
    return s.Read(section, key, def) == u"Yes";
}

bool ReadTruth(const SettingsStore& s, const QString& section, const QString& key, bool def) {
    return readConverted(s, section, key, def, ToTruth);
}

qint16 ReadInteger(const SettingsStore& s, const QString& section, const QString& key, qint16 def) {
    return readConverted(s, section, key, def, ToInteger);
}

qint32 ReadLong(const SettingsStore& s, const QString& section, const QString& key, qint32 def) {
    return readConverted(s, section, key, def, ToLong);
}

float ReadSingle(const SettingsStore& s, const QString& section, const QString& key, float def) {
    return readConverted(s, section, key, def, ToSingle);
}

double ReadDouble(const SettingsStore& s, const QString& section, const QString& key, double def) {
    return readConverted(s, section, key, def, ToDouble);
}

double ReadCounter(const SettingsStore& s, const QString& section, const QString& key, double def) {
    return ReadDouble(s, section, key, def);
}

float ReadTwips(const SettingsStore& s, const QString& section, const QString& key, float def) {
    // A Single holds 1e30; no screen does: what comes back is what the twips helper can place.
    return float(ClampTwips(ReadSingle(s, section, key, def)));
}

qint32 ReadColour(const SettingsStore& s, const QString& section, const QString& key, qint32 def) {
    return readConverted(s, section, key, def, ToColour);
}

QString ReadDriveRoot(const SettingsStore& s, const QString& section, const QString& key,
                      const QString& def) {
    QString text = s.Read(section, key, def);
    if (text.isEmpty())
        text = def;  // an emptied key would give the root ":\"
    // Just the first character is used, in the case it was stored: "d: [/home]" gives "d:\". If
    // the default is empty too, the result is empty.
    return text.isEmpty() ? QString() : text.first(1) + QStringLiteral(":\\");
}

QDate ReadDate(const SettingsStore& s, const QString& section, const QString& key, const QDate& def) {
    // ToDate is overloaded, so its bare name could not be passed as the converter; the lambda
    // picks the form that takes the current year from the clock.
    return readConverted(s, section, key, def, [](const QString& t) { return ToDate(t); });
}

QString ReadTime(const SettingsStore& s, const QString& section, const QString& key, const QString& def) {
    // The text comes back unconverted and unchecked, so a caller that needs a time must parse it.
    return s.Read(section, key, def);
}
