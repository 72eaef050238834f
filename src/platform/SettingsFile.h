#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The per-user settings file: application, section and key names taken literally, compared
// without regard to case and kept in their first spelling; values are text and round-trip
// exactly. Every change is on disk (temporary file and rename) before it returns.
class SettingsFile {
public:
    explicit SettingsFile(QString path);

    std::optional<QString> value(const QString& app, const QString& section, const QString& key) const;
    // False when a name is empty or the file could not be written; lastError() says why.
    bool write(const QString& app, const QString& section, const QString& key, const QString& value);
    // False when the key (or section) is not there, or the file could not be written.
    bool removeKey(const QString& app, const QString& section, const QString& key);
    bool removeSection(const QString& app, const QString& section);

    QStringList sections(const QString& app) const;
    QStringList keys(const QString& app, const QString& section) const;

    QString path() const { return path_; }
    QString lastError() const { return lastError_; }

    // The default place: $XDG_CONFIG_HOME/vantaSTRIP42/vantaSTRIP42.ini.
    static QString defaultPath();

private:
    struct Entry {
        QString key;
        QString value;
    };
    struct Section {
        QString app;
        QString name;
        std::vector<Entry> entries;
    };

    void reloadIfChanged() const;
    bool save();
    Section* findSection(const QString& app, const QString& section) const;

    QString path_;
    QString lastError_;
    mutable std::vector<Section> sections_;
    mutable QDateTime loadedModified_;
    mutable qint64 loadedSize_ = -1;
    mutable bool loaded_ = false;
};
