/*
 * Keeps settings in an ini-like text file, mirrored in memory as an ordered list of sections and
 * entries; comments and lines that do not parse stay in it as verbatim entries, so a rewrite keeps
 * them. Lookups and changes first go through reloadIfChanged(), which parses the file again only
 * when its stat() stamp differs from the last one. A change edits a copy of the model and passes
 * it to save(), which writes the whole file and adopts the copy only after the commit.
 */
#include "platform/SettingsFile.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <algorithm>
#include <sys/stat.h>

namespace {
// Inside a name, "=" would end a key, "\" would part application from section, a leading ";" would
// make a comment, and "%" would begin an escape.
constexpr QChar kNameSpecials[] = {u'%', u'\\', u'[', u']', u'=', u';'};

bool isNameSpecial(QChar c) {
    return std::find(std::begin(kNameSpecials), std::end(kNameSpecials), c) != std::end(kNameSpecials);
}

// Names escape the characters that would read as structure; values only what a line cannot hold
// and the blanks that an editor would lose. Everything else is written as it is.
QString escape(const QString& text, bool name) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool edgeBlank = c == u' ' && (i == 0 || i == text.size() - 1);
        // The name "a=b" becomes "a%3Db" and the value " x" becomes "%20x". Two hex digits are
        // enough because every character escaped here is below 0x80. "%" itself is always escaped,
        // so unescape() can undo the result exactly.
        if (c.unicode() < 0x20 || c == u'%' || edgeBlank || (name && isNameSpecial(c)))
            out += u'%' + QStringLiteral("%1").arg(c.unicode(), 2, 16, QChar(u'0')).toUpper();
        else
            out += c;
    }
    return out;
}

int hexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// A "%" that is not followed by two hex digits is a plain "%" (a hand-edited file).
QString unescape(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'%' && i + 2 < text.size()) {
            const int hi = hexValue(text[i + 1]);
            const int lo = hexValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                // "%3D" gives 3 * 16 + 13 = 61, which is "=".
                out += QChar(char16_t(hi * 16 + lo));
                // Steps over both digits, so a decoded "%" is not read as the start of another
                // escape: "%2541" gives "%41".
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
    while (b < e && (s[b] == u' ' || s[b] == u'\t'))
        ++b;
    while (e > b && (s[e - 1] == u' ' || s[e - 1] == u'\t'))
        --e;
    return s.sliced(b, e - b);
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A line that is not UTF-8 is most likely from an editor that saved Latin-1.
QString decodeLine(QByteArrayView bytes) {
    // Stateless makes a sequence cut off at the line's end count as an error instead of waiting
    // for more bytes. Each line is judged by itself, so one Latin-1 line does not change how the
    // others are read.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = utf8.decode(bytes);
    if (utf8.hasError())
        s = QString::fromLatin1(bytes.data(), bytes.size());
    return s;
}
}  // namespace

SettingsFile::SettingsFile(QString path) : path_(std::move(path)) {}

QString SettingsFile::defaultPath() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative path is treated as unset, as the XDG rules ask; otherwise the file's place would
    // depend on the current folder.
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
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

// Brings sections_ in step with the disk; const because lookups call it, hence the mutable fields.
// A path that stat() cannot reach gives an empty model that counts as loaded. A file that is there
// but cannot be read also gives an empty model, but sets readFailed_, which makes writable()
// refuse changes.
void SettingsFile::reloadIfChanged() const {
    struct stat st;
    const QByteArray native = QFile::encodeName(path_);
    if (::stat(native.constData(), &st) != 0) {
        if (loaded_ && !stamp_.exists)
            return;
        sections_.clear();
        stamp_ = Stamp{};
        loaded_ = true;
        readFailed_ = false;
        return;
    }
    if (loaded_ && stampOf<Stamp>(st) == stamp_)
        return;

    // Only a regular file is opened: a FIFO at this path would block the program.
    QFile f(path_);
    QByteArray data;
    // The order matters: the type is checked before open(), and fstat() then replaces st with the
    // facts of the file really opened, in case another was renamed into place since stat(). Taking
    // them before readAll() means that a change made during the read leaves an older stamp, so the
    // next call reads again.
    const bool ok = S_ISREG(st.st_mode) && f.open(QIODevice::ReadOnly) && ::fstat(f.handle(), &st) == 0 &&
                    (data = f.readAll(), f.error() == QFileDevice::NoError);
    if (!ok) {
        // Not recorded as loaded, so the next read tries again.
        sections_.clear();
        loaded_ = false;
        readFailed_ = true;
        lastError_ =
            QStringLiteral("Could not read %1: %2")
                .arg(path_, S_ISREG(st.st_mode) ? f.errorString() : QStringLiteral("not a regular file"));
        return;
    }
    sections_ = parse(std::move(data));
    stamp_ = stampOf<Stamp>(st);
    loaded_ = true;
    readFailed_ = false;
}

SettingsFile::Model SettingsFile::parse(QByteArray data) {
    // Left in place, the byte order mark would keep the first line from starting with "[" or ";".
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);

    Model model;
    // The section that receives the lines being read. It points into model, whose elements may
    // move when it grows, so it is set again after each insertion.
    Section* current = nullptr;
    auto keep = [&](const QString& line) {
        if (!current) {
            // Happens only before the first header, when the model is still empty: the leading
            // lines get a section without a name.
            model.insert(model.begin(), Section{{}, {}, {}, true});
            current = &model.front();
        }
        current->entries.push_back(Entry{{}, line, true});
    };
    for (const QByteArray& raw : data.split('\n')) {
        QByteArrayView bytes(raw);
        if (bytes.endsWith('\r'))
            bytes.chop(1);
        const QString line = decodeLine(bytes);
        const QStringView t = trimRaw(line);
        if (t.isEmpty())
            continue;
        if (t.startsWith(u';')) {
            keep(line);
            continue;
        }
        if (t.startsWith(u'[')) {
            const qsizetype slash = t.indexOf(u'\\');
            QString app, name;
            // Splits at the first "\", since one inside a name is written as %5C. In "[App\Main]"
            // slash is 4 and the size 10, so the application is 3 characters from 1 and the
            // section 10 - 4 - 2 = 4 characters from 5.
            if (t.endsWith(u']') && slash > 0) {
                app = unescape(trimRaw(t.sliced(1, slash - 1)));
                name = unescape(trimRaw(t.sliced(slash + 1, t.size() - slash - 2)));
            }
            if (app.isEmpty() || name.isEmpty()) {
                // Whatever follows a broken header belongs to no section we can name.
                model.push_back(Section{{}, {}, {Entry{{}, line, true}}, true});
                current = &model.back();
                continue;
            }
            // A header that appears again, in whatever case, continues the earlier section; the
            // next save writes the two as one.
            current = findSection(model, app, name);
            if (!current) {
                model.push_back(Section{app, name, {}, false});
                current = &model.back();
            }
            continue;
        }
        const qsizetype eq = t.indexOf(u'=');
        const QString key = eq > 0 ? unescape(trimRaw(t.first(eq))) : QString();
        // Under a broken header even a well-formed "key=value" stays plain text, so lookups do not
        // find it and a rewrite returns it unchanged.
        if (key.isEmpty() || !current || current->verbatim) {
            keep(line);
            continue;
        }
        const QString value = unescape(trimRaw(t.sliced(eq + 1)));
        auto it = std::find_if(current->entries.begin(), current->entries.end(),
                               [&](const Entry& e) { return !e.verbatim && sameName(e.key, key); });
        if (it != current->entries.end())
            it->value = value;  // read in order, the later line wins
        else
            current->entries.push_back(Entry{key, value, false});
    }
    return model;
}

// The pointer leads into the given model and holds only until that model is changed.
SettingsFile::Section* SettingsFile::findSection(Model& model, const QString& app, const QString& section) {
    for (Section& s : model)
        if (!s.verbatim && sameName(s.app, app) && sameName(s.name, section))
            return &s;
    return nullptr;
}

// Reloads first, so the result is current, but a later call that reloads or saves leaves it
// dangling.
const SettingsFile::Section* SettingsFile::findSection(const QString& app, const QString& section) const {
    reloadIfChanged();
    return findSection(sections_, app, section);
}

// A missing section and a missing key both give nullopt; a key with nothing after "=" gives an
// empty string.
std::optional<QString> SettingsFile::value(const QString& app, const QString& section,
                                           const QString& key) const {
    const Section* s = findSection(app, section);
    if (!s)
        return std::nullopt;
    for (const Entry& e : s->entries)
        if (!e.verbatim && sameName(e.key, key))
            return e.value;
    return std::nullopt;
}

QStringList SettingsFile::sections(const QString& app) const {
    reloadIfChanged();
    QStringList out;
    for (const Section& s : sections_)
        if (!s.verbatim && sameName(s.app, app))
            out << s.name;
    return out;
}

QStringList SettingsFile::keys(const QString& app, const QString& section) const {
    QStringList out;
    if (const Section* s = findSection(app, section))
        for (const Entry& e : s->entries)
            if (!e.verbatim)
                out << e.key;
    return out;
}

// Each change calls this before copying sections_, so that edits made to the file by others are in
// the copy and are not overwritten with older contents.
bool SettingsFile::writable() {
    reloadIfChanged();
    if (readFailed_)
        return false;  // lastError_ says why; writing now would lose what is there
    lastError_.clear();
    return true;
}

bool SettingsFile::write(const QString& app, const QString& section, const QString& key,
                         const QString& value) {
    // parse() takes a header or key with an empty name as verbatim, so such a setting could not be
    // found again.
    if (app.isEmpty() || section.isEmpty() || key.isEmpty()) {
        lastError_ = QStringLiteral("An application, section or key name is empty");
        return false;
    }
    if (!writable())
        return false;
    // Work on a copy: if save() fails, sections_ still matches the file.
    Model next = sections_;
    Section* s = findSection(next, app, section);
    if (!s) {
        next.push_back(Section{app, section, {}, false});
        s = &next.back();
    }
    auto& entries = s->entries;
    auto it = std::find_if(entries.begin(), entries.end(),
                           [&](const Entry& e) { return !e.verbatim && sameName(e.key, key); });
    if (it != entries.end()) {
        if (it->value == value && stamp_.exists)
            return true;  // already on disk
        it->value = value;
    } else {
        // After the section's last entry, so comments that lead the next section stay with it.
        auto last =
            std::find_if(entries.rbegin(), entries.rend(), [](const Entry& e) { return !e.verbatim; });
        // base() of the reverse iterator is the place just after the last parsed entry: with "a=1"
        // and then ";note", the new key goes between them. A section with only comments, or
        // nothing, gets it at the end.
        entries.insert(last == entries.rend() ? entries.end() : last.base(), Entry{key, value, false});
    }
    return save(std::move(next));
}

bool SettingsFile::removeKey(const QString& app, const QString& section, const QString& key) {
    if (!writable())
        return false;
    Model next = sections_;
    Section* s = findSection(next, app, section);
    auto matches = [&](const Entry& e) { return !e.verbatim && sameName(e.key, key); };
    if (!s || std::none_of(s->entries.begin(), s->entries.end(), matches)) {
        lastError_ = QStringLiteral("No key \"%1\" in section \"%2\"").arg(key, section);
        return false;
    }
    // The section stays even when this was its last key, and its header is still written.
    std::erase_if(s->entries, matches);
    return save(std::move(next));
}

bool SettingsFile::removeSection(const QString& app, const QString& section) {
    if (!writable())
        return false;
    Model next = sections_;
    Section* s = findSection(next, app, section);
    if (!s) {
        lastError_ = QStringLiteral("No section \"%1\"").arg(section);
        return false;
    }
    // Turns the pointer into an index for erase(). The comment lines held in the section go with
    // it.
    next.erase(next.begin() + (s - next.data()));
    return save(std::move(next));
}

namespace {
// The folders we create hold only this user's settings.
bool makeFolder(const QString& dir) {
    // Calls itself for the parent first, so a missing chain is built from the top down. Folders
    // already there keep their permissions, and something other than a folder in the way is a
    // failure.
    const QFileInfo info(dir);
    if (info.isDir())
        return true;
    if (info.exists())
        return false;
    const QString parent = info.path();
    // The root is its own parent, which ends the recursion.
    if (parent != dir && !makeFolder(parent))
        return false;
    // mkdir() also fails when another process made the folder in the meantime, which is as good as
    // success.
    return QDir().mkdir(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner) ||
           QFileInfo(dir).isDir();
}
}  // namespace

bool SettingsFile::save(Model next) {
    QByteArray out;
    for (const Section& s : next) {
        // One blank line between sections. parse() skips blank lines, so they do not pile up over
        // repeated saves.
        if (!out.isEmpty())
            out += '\n';
        // A verbatim section has no header to build: a broken one is already its first entry and
        // is written back with the others, unescaped.
        if (!s.verbatim)
            out += '[' + escape(s.app, true).toUtf8() + '\\' + escape(s.name, true).toUtf8() + "]\n";
        for (const Entry& e : s.entries) {
            if (e.verbatim)
                out += e.value.toUtf8();
            else
                out += escape(e.key, true).toUtf8() + '=' + escape(e.value, false).toUtf8();
            out += '\n';
        }
    }

    const QString folder = QFileInfo(path_).absolutePath();
    if (!makeFolder(folder)) {
        lastError_ = QStringLiteral("Could not create the folder %1").arg(folder);
        return false;
    }
    // Unbuffered, so a short write (a full disk) shows in write()'s count: QSaveFile would
    // otherwise commit the cut-off file over the old one and report success.
    QSaveFile f(path_);
    auto fail = [&](const QString& why) {
        lastError_ = QStringLiteral("Could not write %1: %2").arg(path_, why);
        // Drops the temporary file, so the old settings file stays in place.
        f.cancelWriting();
        return false;
    };
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(f.errorString());
    // Set before any text is written, so the new file's contents are at no time open to other
    // users.
    if (!f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return fail(f.errorString());
    if (f.write(out) != out.size())
        return fail(QStringLiteral("the disk is full or the file too large"));
    if (!f.commit())
        return fail(f.errorString());
    // From here the new file is on disk, so the model may follow it.
    sections_ = std::move(next);
    struct stat st;
    const QByteArray native = QFile::encodeName(path_);
    if (::stat(native.constData(), &st) == 0) {
        // Records our own write, so the next lookup does not parse the file again. The rename
        // gives the file a new inode, so the old stamp would no longer match.
        stamp_ = stampOf<Stamp>(st);
        loaded_ = true;
    } else {
        loaded_ = false;  // read it again next time
    }
    return true;
}
