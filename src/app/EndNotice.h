#pragma once
// What an end that nobody waited for could not save, kept for the next start to tell once.
// It lives apart from the settings file (which may be what could not be written), in
// $XDG_STATE_HOME/vantaSTRIP42 (~/.local/state when unset).
#include <QString>
#include <QStringList>
#include <optional>

namespace EndNotice {
QString DefaultPath();
// Replaces the notice with these texts (CR line breaks, as the message boxes take them).
// False, with the reason in *error, when it could not be written.
bool Write(const QString& path, const QStringList& texts, QString* error = nullptr);
// The notice, removed from the disk; nothing when there is none.
std::optional<QString> Take(const QString& path);
// The line that stderr gets for one text: the program's name, the text on one line.
QString StderrLine(const QString& text);
}  // namespace EndNotice
