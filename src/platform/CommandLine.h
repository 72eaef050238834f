#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// A Windows command line taken apart the way Windows does it: a program and its arguments.
// Nothing here runs a shell, expands variables or matches patterns.
struct CommandLine {
    QString program;       // as written, quotes removed
    QString argumentText;  // the text after the program, untouched (some programs read it whole)
    QStringList arguments; // argumentText split by the argv rules
};

// Splits text into arguments: blanks separate, double quotes group, 2n backslashes before a
// quote give n backslashes and a quote that groups, 2n+1 give n and a literal quote, "" inside
// quotes is a literal quote; other backslashes are kept as they are.
QStringList SplitArguments(const QString& text);

// The program is the first word when it is quoted. An unquoted program may hold blanks: the
// longest prefix ending at a blank (or the whole line) that isProgram accepts, except that a
// prefix is never taken while the next word goes on with the same path ("c:\program" for
// "c:\program files\x.exe"). A next word goes on with the path when it holds a "\" or "/",
// unless it starts a path or switch of its own ("/e,C:\x", "C:\a.txt", "-v") or the prefix
// already ends in ".exe" or ".com" ("prog.exe docs\a.txt"). nullopt for an empty line or when
// no prefix is a program.
std::optional<CommandLine> ParseCommandLine(const QString& line,
                                            const std::function<bool(const QString& program)>& isProgram);
