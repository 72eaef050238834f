#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

// The per-user settings file: application, section and key names taken literally, compared
// without regard to case and kept in their first spelling; values are text and round-trip
// exactly. Every change is on disk (one safe replace) before it returns, or, inside a Batch,
// when the outermost batch ends. Each replace takes a lock beside the file, reads the file
// again if another writer changed it and applies this writer's changes key by key onto it, so
// two programs on one file never lose each other's keys. Reading and finding a key take time
// linear in the file's size.
class SettingsFile {
public:
    explicit SettingsFile(QString path);
    ~SettingsFile();
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    std::optional<QString> value(const QString& app, const QString& section, const QString& key) const;
    // False when a name is empty or the file could not be written; lastError() says why. In a
    // batch, true means the change is recorded; the batch's end says whether it reached the disk.
    bool write(const QString& app, const QString& section, const QString& key, const QString& value);
    // False when the key (or section) is not there, or the file could not be written.
    bool removeKey(const QString& app, const QString& section, const QString& key);
    bool removeSection(const QString& app, const QString& section);

    QStringList sections(const QString& app) const;
    QStringList keys(const QString& app, const QString& section) const;

    QString path() const { return path_; }
    // Why the latest operation that failed did so. A later success leaves it, so that a caller
    // reporting an earlier failure still has its reason.
    QString lastError() const { return lastError_; }

    // The writes and removals of one command: each changes what this object reads at once, and
    // the outermost batch's end (commit(), else the destructor) puts them all on disk in one
    // replace. Batches nest; an inner one's commit() only says whether its changes were taken.
    // A failed change inside a batch abandons the whole batch: its end writes nothing, returns
    // false, and the file stays as it was.
    // A batch that reads a value and writes what follows from it (a count) holds the lock from
    // its start, so that no other program's change falls between the read and the write. Only
    // for a few keys with nothing that waits for a person inside.
    enum class Lock { AtEnd, Throughout };
    class Batch {
    public:
        explicit Batch(SettingsFile& file, Lock lock = Lock::AtEnd);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        // True when the changes reached the disk (or, nested, were taken); lastError() says why not.
        bool commit();

    private:
        SettingsFile& file_;
        bool open_ = true;
        bool result_ = true;
    };

    // Reads inside one look at the disk once: a scan of thousands of keys costs no system call
    // per key. Changes by another program show after it ends.
    class Snapshot {
    public:
        explicit Snapshot(const SettingsFile& file) : file_(file) { ++file_.frozen_; }
        ~Snapshot() { file_.thaw(); }
        Snapshot(const Snapshot&) = delete;
        Snapshot& operator=(const Snapshot&) = delete;

    private:
        const SettingsFile& file_;
    };

    // Removes what a killed write left beside the file: this writer's temporaries and the former
    // writer's ("vantaSTRIP42.ini.AbCdEf"). Called once at start; skipped while another program
    // is writing.
    void removeStaleTemporaries();

    // The default place: $XDG_CONFIG_HOME/vantaSTRIP42/vantaSTRIP42.ini.
    static QString defaultPath();
    // The lock beside the file that every replace takes.
    QString lockPath() const { return path_ + QStringLiteral(".lock"); }

private:
    struct Entry {
        QString key;
        QString value;          // or, verbatim, the whole line
        bool verbatim = false;  // a comment or a line that did not parse, kept as it was
        bool removed = false;
    };
    struct Section {
        QString app;
        QString name;
        std::vector<Entry> entries;  // the keys and the lines between them
        QStringList trailer;         // the lines after the last key: new keys go before them
        bool verbatim = false;       // lines before the first header or under a header that did not parse
        bool removed = false;
    };
    struct Model {
        std::vector<Section> sections;
        QHash<std::pair<QString, QString>, qsizetype> index;   // case-folded app and section -> section
        QHash<std::pair<qsizetype, QString>, qsizetype> keys;  // section, case-folded key -> entry
        bool holes = false;  // removed entries or sections are still in the vectors

        qsizetype find(const QString& app, const QString& section) const;  // -1 when not there
        qsizetype add(const QString& app, const QString& section);
        Entry* entry(qsizetype section, const QString& key);
        void addEntry(qsizetype section, Entry e);
    };
    struct Op {
        enum Kind { Write, RemoveKey, RemoveSection } kind;
        QString app, section, key, value;
    };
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

    // Reads the file again when its stamp changed; false (lastError set) when it is there but
    // cannot be read. Inside a batch or snapshot it looks once, unless fresh.
    bool reloadIfChanged(bool fresh = false) const;
    bool readFile(const Stamp& stamp) const;
    static Model parse(QByteArray data);  // skips blank lines; keeps what does not parse as verbatim
    static QByteArray serialise(const Model& model);
    static void compact(Model& model);
    // Applies an operation to a model; false when it changed nothing.
    static bool apply(Model& model, const Op& op);
    // The operation now (outside a batch) or at the batch's end.
    bool change(Op op);
    // Takes the lock, reads what another writer changed, applies ops onto it, replaces the file.
    bool commit(const std::vector<Op>& ops);
    void forget() const;
    void thaw() const;  // what is held may differ from the disk: read it again next time
    bool lock(bool wait, QString* why);
    void unlock();
    bool beginBatch(Lock lock);
    bool endBatch();

    QString path_;
    mutable QString lastError_;
    mutable Model model_;
    mutable Stamp stamp_;
    mutable bool loaded_ = false;
    mutable bool readFailed_ = false;  // there is a file we could not read: never overwrite it
    // Inside a batch or a snapshot the disk is looked at once, not at every read.
    mutable int frozen_ = 0;
    mutable bool checkedWhileFrozen_ = false;
    int batchDepth_ = 0;
    bool batchFailed_ = false;
    std::vector<Op> pending_;  // the open batch's changes, in order
    int lockFd_ = -1;
    bool holdingLock_ = false;  // a Lock::Throughout batch is open
};
