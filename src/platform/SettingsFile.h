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
        bool verbatim = false;  // a comment or a line that did not parse, kept as it was (in value)
    };
    struct Section {
        QString app;
        QString name;
        std::vector<Entry> entries;
        bool verbatim = false;  // lines before the first header or under a header that did not parse
    };
    using Model = std::vector<Section>;
    // What the file on disk was when it was read: a change of any of these means read it again.
    struct Stamp {
        bool exists = false;
        qint64 size = -1;
        qint64 mtimeSec = 0;
        qint64 mtimeNsec = 0;
        quint64 inode = 0;
        quint64 device = 0;
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };

    void reloadIfChanged() const;
    static Model parse(QByteArray data);  // skips blank lines; keeps what does not parse as verbatim
    // Writes the model to disk and adopts it; on failure leaves both the file and the model as they were.
    bool save(Model next);
    bool writable();
    static Section* findSection(Model& model, const QString& app, const QString& section);
    const Section* findSection(const QString& app, const QString& section) const;

    QString path_;
    mutable QString lastError_;
    mutable Model sections_;
    mutable Stamp stamp_;
    mutable bool loaded_ = false;
    mutable bool readFailed_ = false;  // there is a file we could not read: never overwrite it
};
