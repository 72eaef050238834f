#pragma once
// The four store operations and one reader per value form. Readers never fail: a missing
// key, or a text that does not convert or is out of its type's range, gives the reader's default.
#include "platform/SettingsFile.h"
#include <QDate>
#include <QString>
#include <concepts>
#include <optional>

inline const QString kAppName = QStringLiteral("vantaSTRIP42");
// Every reader of "Version"/InstallPath falls back to this.
inline const QString kDefaultInstallPath = QStringLiteral("c:\\Program Files\\vantaSTRIP42");

class SettingsStore {
public:
    explicit SettingsStore(SettingsFile& file) : file_(file) {}

    // The stored text; the default as text when the application, section or key is missing.
    QString ReadSetting(const QString& app, const QString& section, const QString& key,
                        const QString& def) const;
    // A number default comes back as its decimal text (0 as "0", 12632256 as "12632256").
    QString ReadSetting(const QString& app, const QString& section, const QString& key, double def) const;
    // A truth default comes back as "True" or "False" (a template, so that texts and numbers never pick it).
    template <std::same_as<bool> B>
    QString ReadSetting(const QString& app, const QString& section, const QString& key, B def) const {
        return ReadSetting(app, section, key, def ? QStringLiteral("True") : QStringLiteral("False"));
    }
    // False when the file could not be written (or a name is empty); lastError() says why.
    bool WriteSetting(const QString& app, const QString& section, const QString& key, const QString& value);
    // False when the key or section is not there, or the file could not be written.
    bool RemoveSetting(const QString& app, const QString& section, const QString& key);
    bool RemoveSection(const QString& app, const QString& section);
    QString lastError() const;

    // The same for the application "vantaSTRIP42".
    QString Read(const QString& section, const QString& key, const QString& def) const {
        return ReadSetting(kAppName, section, key, def);
    }
    bool Write(const QString& section, const QString& key, const QString& value) {
        return WriteSetting(kAppName, section, key, value);
    }

    SettingsFile& file() { return file_; }
    const SettingsFile& file() const { return file_; }

    // The writes of one command: `SettingsStore::Batch batch(store);` ... `if (!batch.commit())`
    // reports with lastError(). Inside, writes return true once taken; the outermost batch's end
    // puts them on disk in one replace (see SettingsFile::Batch).
    class Batch : public SettingsFile::Batch {
    public:
        explicit Batch(SettingsStore& store, SettingsFile::Lock lock = SettingsFile::Lock::AtEnd)
            : SettingsFile::Batch(store.file(), lock) {}
    };
    // The reads of one scan look at the disk once (see SettingsFile::Snapshot).
    class Snapshot : public SettingsFile::Snapshot {
    public:
        explicit Snapshot(const SettingsStore& store) : SettingsFile::Snapshot(store.file()) {}
    };

private:
    SettingsFile& file_;
};

// Conversions of stored text, as the system's types convert: nullopt when it does not convert
// or is out of range.
std::optional<bool> ToTruth(const QString& text);       // Boolean: "True"/"False" any case, numbers
std::optional<qint16> ToInteger(const QString& text);   // 16-bit, rounded half to even
std::optional<qint32> ToLong(const QString& text);      // 32-bit, rounded half to even
std::optional<float> ToSingle(const QString& text);
std::optional<double> ToDouble(const QString& text);
std::optional<qint32> ToColour(const QString& text);   // a plain colour or a known system colour
std::optional<QDate> ToDate(const QString& text);      // locale short date, then 2-digit form, then ISO
// The same with the two-digit year placed in the window from currentYear - 80 to currentYear + 19.
std::optional<QDate> ToDate(const QString& text, int currentYear);

// Writing: numbers with "." and enough digits, never an exponent.
QString FormatNumber(double value);
QString FormatSingle(float value);  // the shortest text that reads back as the same single
QString DateToText(const QDate& date);  // the locale's short date with a four-digit year

// Readers of the application "vantaSTRIP42".
bool ReadSwitch(const SettingsStore& s, const QString& section, const QString& key, const QString& def);
bool ReadTruth(const SettingsStore& s, const QString& section, const QString& key, bool def);
qint16 ReadInteger(const SettingsStore& s, const QString& section, const QString& key, qint16 def);
qint32 ReadLong(const SettingsStore& s, const QString& section, const QString& key, qint32 def);
float ReadSingle(const SettingsStore& s, const QString& section, const QString& key, float def);
double ReadDouble(const SettingsStore& s, const QString& section, const QString& key, double def);
double ReadCounter(const SettingsStore& s, const QString& section, const QString& key, double def);
// A Single clamped to what a screen could hold (ClampTwips): 1e30 reads as 491505.
float ReadTwips(const SettingsStore& s, const QString& section, const QString& key, float def);
qint32 ReadColour(const SettingsStore& s, const QString& section, const QString& key, qint32 def);
// The drive's root: the first letter of the stored text followed by ":\" ("C:\").
QString ReadDriveRoot(const SettingsStore& s, const QString& section, const QString& key, const QString& def);
QDate ReadDate(const SettingsStore& s, const QString& section, const QString& key, const QDate& def);
QString ReadTime(const SettingsStore& s, const QString& section, const QString& key, const QString& def);
