#include "platform/SettingsFile.h"
#include "platform/SafeFile.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QUtf8StringView>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Inside a name, "=" would end a key, "\" would part application from section, a leading ";" would
// make a comment, and "%" would begin an escape.
constexpr QChar kNameSpecials[] = {u'%', u'\\', u'[', u']', u'=', u';'};

bool isNameSpecial(QChar c) {
    return std::find(std::begin(kNameSpecials), std::end(kNameSpecials), c) != std::end(kNameSpecials);
}

bool needsEscape(const QString& text, qsizetype i, bool name) {
    const QChar c = text[i];
    const bool edgeBlank = c == u' ' && (i == 0 || i == text.size() - 1);
    return c.unicode() < 0x20 || c == u'%' || edgeBlank || (name && isNameSpecial(c));
}

// Names escape the characters that would read as structure; values only what a line cannot hold
// and the blanks that an editor would lose. Everything else is written as it is.
void appendEscaped(QByteArray& out, const QString& text, bool name) {
    qsizetype i = 0;
    while (i < text.size() && !needsEscape(text, i, name)) ++i;
    if (i == text.size()) {
        out += text.toUtf8();
        return;
    }
    QString escaped;
    escaped.reserve(text.size() + 16);
    for (i = 0; i < text.size(); ++i) {
        if (needsEscape(text, i, name)) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            const char16_t u = text[i].unicode();
            escaped += u'%';
            escaped += QLatin1Char(kHex[(u >> 4) & 0xF]);
            escaped += QLatin1Char(kHex[u & 0xF]);
        } else {
            escaped += text[i];
        }
    }
    out += escaped.toUtf8();
}

int hexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}

// A "%" that is not followed by two hex digits is a plain "%" (a hand-edited file).
QString unescape(QStringView text) {
    if (!text.contains(u'%')) return text.toString();
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'%' && i + 2 < text.size()) {
            const int hi = hexValue(text[i + 1]);
            const int lo = hexValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += QChar(char16_t(hi * 16 + lo));
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// Blanks and tabs around a name or value come from hand editing: the writer escapes real ones.
QStringView trimRaw(QStringView s) {
    qsizetype b = 0, e = s.size();
    while (b < e && (s[b] == u' ' || s[b] == u'\t')) ++b;
    while (e > b && (s[e - 1] == u' ' || s[e - 1] == u'\t')) --e;
    return s.sliced(b, e - b);
}

// Names are compared without regard to case through their case-folded form. Most are ASCII,
// folded here without the general tables, and without a copy when already in lower case.
QString folded(const QString& name) {
    const QChar* p = name.constData();
    const qsizetype n = name.size();
    qsizetype i = 0;
    while (i < n && p[i].unicode() < 0x80 && !(p[i] >= u'A' && p[i] <= u'Z')) ++i;
    if (i == n) return name;
    for (qsizetype j = i; j < n; ++j)
        if (p[j].unicode() >= 0x80) return name.toCaseFolded();
    QString out = name;
    QChar* q = out.data();
    for (; i < n; ++i)
        if (q[i] >= u'A' && q[i] <= u'Z') q[i] = QChar(q[i].unicode() + 32);
    return out;
}

// A line that is not UTF-8 is most likely from an editor that saved Latin-1.
QString decodeLine(QByteArrayView bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = utf8.decode(bytes);
    if (utf8.hasError()) s = QString::fromLatin1(bytes.data(), bytes.size());
    return s;
}

QString reason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// The folders we create hold only this user's settings.
bool makeFolder(const QString& dir) {
    const QFileInfo info(dir);
    if (info.isDir()) return true;
    if (info.exists()) return false;
    const QString parent = info.path();
    if (parent != dir && !makeFolder(parent)) return false;
    return QDir().mkdir(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner) ||
           QFileInfo(dir).isDir();
}

// The name the former writer gave its temporary files: the file's name, ".", six random letters.
// A copy that a person named with a word ("backup", "BACKUP", "Backup") is left alone.
bool isFormerTemporaryName(const QString& name, const QString& fileName) {
    if (name.size() != fileName.size() + 7 || !name.startsWith(fileName + u'.')) return false;
    const QStringView tail = QStringView(name).right(6);
    int upper = 0;
    for (QChar c : tail) {
        const char16_t u = c.unicode();
        if (u >= u'A' && u <= u'Z')
            ++upper;
        else if (!(u >= u'a' && u <= u'z'))
            return false;
    }
    const bool capitalised = upper == 1 && tail[0].isUpper();
    return upper != 0 && upper != 6 && !capitalised;
}
}  // namespace

// --- the model ---------------------------------------------------------------------------------

qsizetype SettingsFile::Model::find(const QString& app, const QString& section) const {
    return index.value({folded(app), folded(section)}, -1);
}

qsizetype SettingsFile::Model::add(const QString& app, const QString& section) {
    const qsizetype i = qsizetype(sections.size());
    index.insert({folded(app), folded(section)}, i);
    sections.push_back(Section{app, section, {}, {}, false, false});
    return i;
}

SettingsFile::Entry* SettingsFile::Model::entry(qsizetype section, const QString& key) {
    const auto it = keys.constFind({section, folded(key)});
    return it == keys.cend() ? nullptr : &sections[size_t(section)].entries[size_t(*it)];
}

// After the section's last key, so that the lines which lead the next section stay with it.
void SettingsFile::Model::addEntry(qsizetype section, Entry e) {
    std::vector<Entry>& entries = sections[size_t(section)].entries;
    keys.insert({section, folded(e.key)}, qsizetype(entries.size()));
    entries.push_back(std::move(e));
}

bool SettingsFile::apply(Model& model, const Op& op) {
    switch (op.kind) {
    case Op::Write: {
        qsizetype s = model.find(op.app, op.section);
        if (s < 0) s = model.add(op.app, op.section);
        if (Entry* e = model.entry(s, op.key)) {
            if (e->value == op.value) return false;
            e->value = op.value;
            return true;
        }
        model.addEntry(s, Entry{op.key, op.value, false, false});
        return true;
    }
    case Op::RemoveKey: {
        const qsizetype s = model.find(op.app, op.section);
        const auto it = s < 0 ? model.keys.end() : model.keys.find({s, folded(op.key)});
        if (it == model.keys.end()) return false;
        model.sections[size_t(s)].entries[size_t(*it)].removed = true;
        model.keys.erase(it);
        model.holes = true;
        return true;
    }
    case Op::RemoveSection: {
        const auto it = model.index.find({folded(op.app), folded(op.section)});
        if (it == model.index.end()) return false;
        model.sections[size_t(*it)].removed = true;
        model.index.erase(it);  // its keys stay indexed under a number no name leads to
        model.holes = true;
        return true;
    }
    }
    return false;
}

void SettingsFile::compact(Model& model) {
    if (!model.holes) return;
    Model out;
    out.sections.reserve(model.sections.size());
    for (Section& s : model.sections) {
        if (s.removed) continue;
        const qsizetype i = qsizetype(out.sections.size());
        if (!s.verbatim) out.index.insert({folded(s.app), folded(s.name)}, i);
        out.sections.push_back(Section{s.app, s.name, {}, std::move(s.trailer), s.verbatim, false});
        for (Entry& e : s.entries) {
            if (e.removed) continue;
            if (e.verbatim)
                out.sections.back().entries.push_back(std::move(e));
            else
                out.addEntry(i, std::move(e));
        }
    }
    model = std::move(out);
}

SettingsFile::Model SettingsFile::parse(QByteArray data) {
    if (data.startsWith("\xEF\xBB\xBF")) data.remove(0, 3);
    // One decoding for the whole file when it is UTF-8; else line by line.
    const bool utf8 = QUtf8StringView(data.constData(), data.size()).isValidUtf8();
    const QString whole = utf8 ? QString::fromUtf8(data) : QString();

    Model model;
    qsizetype current = -1;
    auto section = [&]() -> Section& { return model.sections[size_t(current)]; };
    auto keep = [&](const QString& line) {
        if (current < 0) {
            current = qsizetype(model.sections.size());
            model.sections.push_back(Section{{}, {}, {}, {}, true, false});
        }
        section().trailer.push_back(line);
    };
    auto handle = [&](QStringView lineView, const QString* decoded) {
        if (lineView.endsWith(u'\r')) lineView.chop(1);
        const QStringView t = trimRaw(lineView);
        if (t.isEmpty()) return;
        auto line = [&] { return decoded ? *decoded : lineView.toString(); };
        if (t.startsWith(u';')) {
            keep(line());
            return;
        }
        if (t.startsWith(u'[')) {
            const qsizetype slash = t.indexOf(u'\\');
            QString app, name;
            if (t.endsWith(u']') && slash > 0) {
                app = unescape(trimRaw(t.sliced(1, slash - 1)));
                name = unescape(trimRaw(t.sliced(slash + 1, t.size() - slash - 2)));
            }
            if (app.isEmpty() || name.isEmpty()) {
                // Whatever follows a broken header belongs to no section we can name.
                current = qsizetype(model.sections.size());
                model.sections.push_back(Section{{}, {}, {}, {line()}, true, false});
                return;
            }
            current = model.find(app, name);
            if (current < 0) current = model.add(app, name);
            return;
        }
        const qsizetype eq = t.indexOf(u'=');
        const QString key = eq > 0 ? unescape(trimRaw(t.first(eq))) : QString();
        if (key.isEmpty() || current < 0 || section().verbatim) {
            keep(line());
            return;
        }
        QString value = unescape(trimRaw(t.sliced(eq + 1)));
        // The lines kept since the last key lie between keys.
        Section& s = section();
        for (QString& kept : s.trailer) s.entries.push_back(Entry{{}, std::move(kept), true, false});
        s.trailer.clear();
        if (Entry* e = model.entry(current, key))
            e->value = std::move(value);  // read in order, the later line wins
        else
            model.addEntry(current, Entry{key, std::move(value), false, false});
    };

    if (utf8) {
        QStringView rest(whole);
        while (!rest.isEmpty()) {
            const qsizetype nl = rest.indexOf(u'\n');
            const QStringView line = nl < 0 ? rest : rest.first(nl);
            rest = nl < 0 ? QStringView() : rest.sliced(nl + 1);
            handle(line, nullptr);
        }
    } else {
        for (const QByteArray& raw : data.split('\n')) {
            QByteArrayView bytes(raw);
            if (bytes.endsWith('\r')) bytes.chop(1);
            const QString line = decodeLine(bytes);
            handle(line, &line);
        }
    }
    return model;
}

QByteArray SettingsFile::serialise(const Model& model) {
    QByteArray out;
    for (const Section& s : model.sections) {
        if (s.removed) continue;
        if (!out.isEmpty()) out += '\n';
        if (!s.verbatim) {
            out += '[';
            appendEscaped(out, s.app, true);
            out += '\\';
            appendEscaped(out, s.name, true);
            out += "]\n";
        }
        for (const Entry& e : s.entries) {
            if (e.removed) continue;
            if (e.verbatim) {
                out += e.value.toUtf8();
            } else {
                appendEscaped(out, e.key, true);
                out += '=';
                appendEscaped(out, e.value, false);
            }
            out += '\n';
        }
        for (const QString& line : s.trailer) {
            out += line.toUtf8();
            out += '\n';
        }
    }
    return out;
}

// --- reading -----------------------------------------------------------------------------------

SettingsFile::SettingsFile(QString path) : path_(std::move(path)) {}

SettingsFile::~SettingsFile() {
    if (lockFd_ >= 0) ::close(lockFd_);
}

QString SettingsFile::defaultPath() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base)) base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/vantaSTRIP42/vantaSTRIP42.ini");
}

namespace {
// A template because Stamp is private to SettingsFile: the members pass the type in, and this free
// function never has to name it.
template <typename Stamp> Stamp stampOf(const struct stat& st) {
    Stamp s;
    s.exists = true;
    s.size = st.st_size;
    s.mtimeSec = st.st_mtim.tv_sec;
    s.mtimeNsec = st.st_mtim.tv_nsec;
    s.inode = st.st_ino;
    s.device = st.st_dev;
    return s;
}
}  // namespace

void SettingsFile::thaw() const {
    if (--frozen_ == 0) checkedWhileFrozen_ = false;
}

void SettingsFile::forget() const {
    loaded_ = false;
    model_ = Model{};
}

bool SettingsFile::readFile(const Stamp& stamp) const {
    const SafeReadResult r = ReadFileSafely(path_);
    if (r.kind == SafeReadResult::Refused || r.kind == SafeReadResult::Failed) {
        // Not recorded as loaded, so the next read tries again; nothing is written over it.
        forget();
        readFailed_ = true;
        lastError_ = QStringLiteral("Could not read %1: %2").arg(path_, r.error);
        return false;
    }
    model_ = r.kind == SafeReadResult::Read ? parse(r.bytes) : Model{};
    for (const Op& op : pending_) apply(model_, op);
    stamp_ = r.kind == SafeReadResult::Read ? stamp : Stamp{};
    loaded_ = true;
    readFailed_ = false;
    return true;
}

bool SettingsFile::reloadIfChanged(bool fresh) const {
    if (!fresh && frozen_ > 0 && checkedWhileFrozen_ && (loaded_ || readFailed_)) return loaded_;
    checkedWhileFrozen_ = frozen_ > 0;
    struct stat st;
    const QByteArray native = QFile::encodeName(path_);
    if (::stat(native.constData(), &st) != 0) {
        // Missing (its folder too): an empty store. A dangling link, a folder we may not enter:
        // refused, with the reason.
        struct stat lst;
        const auto absent = [] { return errno == ENOENT || errno == ENOTDIR; };
        const bool missing = absent() && ::lstat(native.constData(), &lst) != 0 && absent();
        if (missing && loaded_ && !stamp_.exists) return true;
        return readFile(Stamp{});
    }
    if (loaded_ && stampOf<Stamp>(st) == stamp_) return true;
    return readFile(stampOf<Stamp>(st));
}

std::optional<QString> SettingsFile::value(const QString& app, const QString& section,
                                           const QString& key) const {
    reloadIfChanged();
    const qsizetype s = model_.find(app, section);
    if (s < 0) return std::nullopt;
    const Entry* e = model_.entry(s, key);
    return e ? std::optional<QString>(e->value) : std::nullopt;
}

QStringList SettingsFile::sections(const QString& app) const {
    reloadIfChanged();
    QStringList out;
    const QString a = folded(app);
    for (const Section& s : model_.sections)
        if (!s.verbatim && !s.removed && folded(s.app) == a) out << s.name;
    return out;
}

QStringList SettingsFile::keys(const QString& app, const QString& section) const {
    reloadIfChanged();
    QStringList out;
    if (const qsizetype s = model_.find(app, section); s >= 0)
        for (const Entry& e : model_.sections[size_t(s)].entries)
            if (!e.verbatim && !e.removed) out << e.key;
    return out;
}

// --- writing -----------------------------------------------------------------------------------

bool SettingsFile::write(const QString& app, const QString& section, const QString& key,
                         const QString& value) {
    if (app.isEmpty() || section.isEmpty() || key.isEmpty()) {
        lastError_ = QStringLiteral("An application, section or key name is empty");
        batchFailed_ = batchDepth_ > 0;
        return false;
    }
    return change(Op{Op::Write, app, section, key, value});
}

bool SettingsFile::removeKey(const QString& app, const QString& section, const QString& key) {
    return change(Op{Op::RemoveKey, app, section, key, {}});
}

bool SettingsFile::removeSection(const QString& app, const QString& section) {
    return change(Op{Op::RemoveSection, app, section, {}, {}});
}

bool SettingsFile::change(Op op) {
    if (batchFailed_) return false;  // the batch is abandoned; lastError() says why
    // A change outside a batch compares with what is on disk now, even inside a snapshot.
    if (!reloadIfChanged(batchDepth_ == 0)) {
        // lastError_ says why; writing now would lose what is there.
        batchFailed_ = batchDepth_ > 0;
        return false;
    }
    if (!apply(model_, op)) {
        if (op.kind == Op::Write) return true;  // already so
        lastError_ = op.kind == Op::RemoveKey
                         ? QStringLiteral("No key \"%1\" in section \"%2\"").arg(op.key, op.section)
                         : QStringLiteral("No section \"%1\"").arg(op.section);
        return false;
    }
    if (batchDepth_ > 0) {
        pending_.push_back(std::move(op));
        return true;
    }
    return commit({std::move(op)});
}

bool SettingsFile::commit(const std::vector<Op>& ops) {
    const QString folder = QFileInfo(path_).absolutePath();
    if (!makeFolder(folder)) {
        lastError_ = QStringLiteral("Could not create the folder %1").arg(folder);
        forget();
        return false;
    }
    QString why;
    if (!holdingLock_ && !lock(true, &why)) {
        lastError_ = QStringLiteral("Could not write %1: %2").arg(path_, why);
        forget();
        return false;
    }
    // Another writer may have replaced the file since it was read: take its keys, then ours.
    struct stat st;
    const QByteArray native = QFile::encodeName(path_);
    const bool there = ::stat(native.constData(), &st) == 0;
    if (!loaded_ || (there ? stampOf<Stamp>(st) != stamp_ : stamp_.exists)) {
        const std::vector<Op> saved = std::exchange(pending_, ops);
        const bool read = readFile(there ? stampOf<Stamp>(st) : Stamp{});
        pending_ = saved;
        if (!read) {
            if (!holdingLock_) unlock();
            return false;
        }
    }
    SafeWriteOptions options;
    options.mode = 0600;
    const SafeFileResult written = WriteFileSafely(path_, serialise(model_), options);
    if (!written) {
        lastError_ = QStringLiteral("Could not write %1: %2").arg(path_, written.error);
        forget();
        if (!holdingLock_) unlock();
        return false;
    }
    if (::stat(native.constData(), &st) == 0) {
        stamp_ = stampOf<Stamp>(st);
        compact(model_);
    } else {
        forget();
    }
    if (!holdingLock_) unlock();
    return true;
}

// --- the lock ----------------------------------------------------------------------------------

bool SettingsFile::lock(bool wait, QString* why) {
    const QByteArray native = QFile::encodeName(lockPath());
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (lockFd_ < 0)
            lockFd_ = ::open(native.constData(),
                             O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
        struct stat own;
        if (lockFd_ < 0 || ::fstat(lockFd_, &own) != 0 || !S_ISREG(own.st_mode)) {
            // No lock can be had here (a folder we may not write): the write itself says why.
            if (lockFd_ >= 0) ::close(lockFd_);
            lockFd_ = -1;
            return true;
        }
        // A replace holds the lock for milliseconds; wait for it in the queue rather than polling,
        // which a busy writer could starve.
        int locked;
        while ((locked = ::flock(lockFd_, wait ? LOCK_EX : LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
        }
        if (locked != 0) {
            const int error = errno;
            *why = error == EWOULDBLOCK
                       ? QStringLiteral("another program is writing it (%1 is locked)").arg(lockPath())
                       : reason(error);
            return false;
        }
        // A lock file removed and made anew meanwhile would lock nothing: take the new one.
        struct stat now;
        if (::fstat(lockFd_, &own) == 0 && ::stat(native.constData(), &now) == 0 &&
            own.st_ino == now.st_ino && own.st_dev == now.st_dev)
            return true;
        ::flock(lockFd_, LOCK_UN);
        ::close(lockFd_);
        lockFd_ = -1;
    }
    return true;
}

void SettingsFile::unlock() {
    if (lockFd_ >= 0) ::flock(lockFd_, LOCK_UN);
}

void SettingsFile::removeStaleTemporaries() {
    const QFileInfo info(path_);
    const QString folder = info.absolutePath();
    if (!QFileInfo(folder).isDir()) return;
    QString why;
    // A write in progress in another program has its temporary file there: leave it be.
    if (!lock(false, &why)) return;
    RemoveStaleTemporaries(folder, info.fileName());
    QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!isFormerTemporaryName(name, info.fileName())) continue;
        struct stat st;
        const QByteArray p = QFile::encodeName(dir.filePath(name));
        if (::lstat(p.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::getuid())
            ::unlink(p.constData());
    }
    // A linked file is written beside the file it names.
    if (info.isSymLink()) {
        const QFileInfo target(info.canonicalFilePath());
        if (!target.fileName().isEmpty() && target.absolutePath() != folder)
            RemoveStaleTemporaries(target.absolutePath(), target.fileName());
    }
    unlock();
}

// --- batches -----------------------------------------------------------------------------------

bool SettingsFile::beginBatch(Lock lock) {
    ++frozen_;
    if (batchDepth_++ > 0) return true;
    pending_.clear();
    batchFailed_ = false;
    if (lock == Lock::Throughout && makeFolder(QFileInfo(path_).absolutePath())) {
        QString why;
        holdingLock_ = this->lock(true, &why);
        reloadIfChanged(true);  // what the batch reads is what is on disk under the lock
    }
    return true;
}

bool SettingsFile::endBatch() {
    if (batchDepth_ == 0) return false;
    if (--batchDepth_ > 0) {
        thaw();
        return !batchFailed_;
    }
    std::vector<Op> ops = std::move(pending_);
    pending_.clear();
    bool ok = !batchFailed_;
    if (batchFailed_) {
        batchFailed_ = false;
        forget();  // the changes taken so far are dropped with the batch
    } else if (!ops.empty()) {
        ok = commit(ops);
    }
    if (holdingLock_) {
        unlock();
        holdingLock_ = false;
    }
    thaw();
    return ok;
}

SettingsFile::Batch::Batch(SettingsFile& file, Lock lock) : file_(file) {
    file_.beginBatch(lock);
}

SettingsFile::Batch::~Batch() {
    if (open_) file_.endBatch();
}

bool SettingsFile::Batch::commit() {
    if (open_) {
        open_ = false;
        result_ = file_.endBatch();
    }
    return result_;
}
