/*
 * Takes a Windows command line apart into a program and its arguments. ParseCommandLine trims the
 * line and finds where the program ends, either at the closing quote or by offering prefixes to
 * the caller's isProgram, and hands the remaining text to SplitArguments. The small helpers decide
 * whether a blank can be the end of an unquoted path. Nothing is kept between calls.
 */
#include "platform/CommandLine.h"

namespace {

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

bool holdsSeparator(const QString& word) {
    return word.contains(u'\\') || word.contains(u'/');
}

// A program named with its extension is complete; what follows it is an argument.
bool endsWithProgramExtension(const QString& path) {
    return path.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive) ||
           path.endsWith(QLatin1String(".com"), Qt::CaseInsensitive);
}

// A word that begins something of its own rather than going on with the path before it.
bool startsOwnPath(const QString& word) {
    if (word.isEmpty())
        return false;
    const QChar c = word.front();
    if (c == u'/' || c == u'\\' || c == u'-' || c == u'"')
        return true;
    return word.size() >= 2 && c.isLetter() && c.unicode() < 128 && word[1] == u':';
}

QString firstWord(const QString& text) {
    qsizetype start = 0;
    while (start < text.size() && isBlank(text[start]))
        ++start;
    qsizetype end = start;
    while (end < text.size() && !isBlank(text[end]))
        ++end;
    return text.mid(start, end - start);
}

} // namespace

QStringList SplitArguments(const QString& text) {
    QStringList out;
    const qsizetype n = text.size();
    qsizetype i = 0;
    for (;;) {
        while (i < n && isBlank(text[i]))
            ++i;
        if (i >= n)
            break;
        QString arg;
        bool quoted = false;
        while (i < n && (quoted || !isBlank(text[i]))) {
            if (text[i] == u'\\') {
                qsizetype slashes = 0;
                while (i < n && text[i] == u'\\') {
                    ++slashes;
                    ++i;
                }
                if (i < n && text[i] == u'"') {
                    arg += QString(slashes / 2, u'\\');
                    if (slashes % 2) {
                        arg += u'"';
                        ++i;
                    }
                    // an even count leaves the quote to the branch below
                } else {
                    arg += QString(slashes, u'\\');
                }
                continue;
            }
            if (text[i] == u'"') {
                // The group stays open after a doubled quote: "a""b" gives a"b as one argument.
                if (quoted && i + 1 < n && text[i + 1] == u'"') {
                    arg += u'"';
                    i += 2;
                } else {
                    quoted = !quoted;
                    ++i;
                }
                continue;
            }
            arg += text[i++];
        }
        out << arg;
    }
    return out;
}

std::optional<CommandLine> ParseCommandLine(const QString& line,
                                            const std::function<bool(const QString& program)>& isProgram) {
    qsizetype start = 0;
    while (start < line.size() && isBlank(line[start]))
        ++start;
    qsizetype end = line.size();
    while (end > start && (isBlank(line[end - 1]) || line[end - 1] == u'\r' || line[end - 1] == u'\n'))
        --end;
    const QString text = line.mid(start, end - start);
    if (text.isEmpty())
        return std::nullopt;

    auto made = [](QString program, QString rest) {
        CommandLine c{std::move(program), std::move(rest), {}};
        // Reads c.argumentText because rest has already been moved from.
        c.arguments = SplitArguments(c.argumentText);
        return c;
    };

    // A quoted program is returned without asking isProgram, so the caller may get one that does
    // not exist.
    if (text.front() == u'"') {
        // The quoted program ends at the next quote; without one it runs to the end.
        const qsizetype close = text.indexOf(u'"', 1);
        if (close < 0)
            return made(text.mid(1), QString());
        if (close == 1)
            return std::nullopt;
        return made(text.mid(1, close - 1), text.mid(close + 1));
    }

    // Longest first: the whole line, then each prefix that ends before a blank.
    for (qsizetype cut = text.size(); cut > 0; --cut) {
        if (cut < text.size() && !isBlank(text[cut]))
            continue;
        // In a run of blanks only the first can end the program, so the name never carries
        // trailing blanks.
        if (isBlank(text[cut - 1]))
            continue;
        const QString rest = text.mid(cut);
        // At the end of the text this is empty and holds no separator, so the whole line always
        // reaches isProgram.
        const QString next = firstWord(rest);
        const QString program = text.left(cut);
        if (holdsSeparator(next) && !startsOwnPath(next) && !endsWithProgramExtension(program))
            continue;
        if (isProgram(program))
            return made(program, rest);
    }
    return std::nullopt;
}
