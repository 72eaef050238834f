/*
 * Exercises SettingsFile against real files: tests write, remove and batch through one object,
 * then check the outcome through a second object or the raw bytes on disk. Trouble is produced for
 * real, with file size limits, odd file types, a held lock, and rival writers both inside the
 * process and in forked ones. The file size limit, the SIGXFSZ handling and XDG_CONFIG_HOME belong
 * to the whole process, so tests that change them put them back for the tests that follow.
 */
#include "platform/Platform.h"
#include "platform/SettingsFile.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// The application name is the part of a header before the backslash: section "Alarm" is stored
// under [vantaSTRIP42\Alarm].
const QString kApp = QStringLiteral("vantaSTRIP42");

// The order of the members matters, because path is built from dir. The config folder inside dir
// does not exist until a write or the test makes it, and everything is deleted when the struct
// goes out of scope.
struct TempSettings {
    QTemporaryDir dir;
    QString path = dir.path() + QStringLiteral("/config/vantaSTRIP42.ini");
};

// A file that cannot be opened and an empty file both give an empty array.
QByteArray fileText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed ASSERT returns from this helper only, not from the calling test. The file is closed,
// and so flushed, by the time the helper returns.
void writeText(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

// Keeps the permission bits and drops the file type. It follows links, so a link reports the mode
// of its target, and the -1 of a failure can equal no real mode.
int modeOf(const QString& path) {
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}
}  // namespace

TEST(SettingsFile, OddValuesAndNamesRoundTripAcrossReopen) {
    struct Case {
        QString section, key, value;
    };
    // Each odd row holds something the file syntax could swallow: outer blanks, line breaks,
    // brackets, a semicolon, an equals sign. "%20" inside Reminder4 is literal text, so it would
    // come back as a blank if the percent sign were not escaped itself.
    const Case cases[] = {
        {"Launch Menu", "L1Path", "C:\\WINDOWS\\calc.exe"},
        {"Alarm", "Reminder1", "  call home  "},
        {"Alarm", "Reminder2", " "},
        {"Alarm", "Reminder3", "line one\r\nline two\ttab"},
        {"Alarm", "Reminder4", "100% = all; [done] %20"},
        {"Alarm", "Reminder5", ""},
        {"Alarm", "Reminder6", QString::fromUtf8("caf\u00e9 \u65e5\u672c \u2713 \U0001F600")},
        {"Alarm", "Reminder7", "=starts with equals"},
        {"a\\b", "x", "backslash in a section is part of its name"},
        {"a/b", "x", "slash too"},
        {"a", "k=v;[x]%", "odd key"},
        {" lead", "trail ", "blanks at the ends of names"},
        {"[vantaSTRIP42\\Alarm]", ";comment", "looks like structure"},
    };
    TempSettings t;
    {
        // The writer is gone before the file is reopened, so the values checked below can only
        // come from disk.
        SettingsFile f(t.path);
        for (const Case& c : cases)
            ASSERT_TRUE(f.write(kApp, c.section, c.key, c.value)) << f.lastError().toStdString();
    }
    SettingsFile reopened(t.path);
    for (const Case& c : cases) {
        SCOPED_TRACE((c.section + " / " + c.key).toStdString());
        // The optional tells an empty value from a missing key: Reminder5 must come back as an
        // empty string, not as nullopt.
        EXPECT_EQ(reopened.value(kApp, c.section, c.key), std::optional<QString>(c.value));
    }
    // "a\b" and "a/b" are names of their own, not levels under "a".
    EXPECT_EQ(reopened.keys(kApp, "a"), QStringList{"k=v;[x]%"});
    EXPECT_EQ(reopened.value(kApp, "a", "x"), std::nullopt);
    // Paths stay readable in the file.
    EXPECT_TRUE(fileText(t.path).contains("\nL1Path=C:\\WINDOWS\\calc.exe\n"));
    // Only the outermost blank at each end is coded. Two blanks before "call home" become %20 and
    // one plain blank, which is enough to keep trimming from eating them.
    EXPECT_TRUE(fileText(t.path).contains("\nReminder1=%20 call home %20\n"));
}

TEST(SettingsFile, NamesAreCaseBlindAndKeepTheirFirstSpelling) {
    TempSettings t;
    SettingsFile f(t.path);
    ASSERT_TRUE(f.write(kApp, "Launch Menu", "L1Name", "Calculator"));
    // All three names differ in case from the first write, so this must change the existing key
    // and not add a section or key.
    ASSERT_TRUE(f.write("VANTASTRIP42", "LAUNCH MENU", "l1name", "Notepad"));
    ASSERT_TRUE(f.write(kApp, "launch menu", "L2Name", "Paint"));
    EXPECT_EQ(f.sections(kApp), QStringList{"Launch Menu"});
    EXPECT_EQ(f.keys(kApp, "LAUNCH menu"), (QStringList{"L1Name", "L2Name"}));
    EXPECT_EQ(f.value(kApp, "Launch Menu", "L1NAME"), std::optional<QString>("Notepad"));
    // Comparing all the bytes also fixes the layout: one header in its first spelling, no blank
    // lines, a newline at the end.
    EXPECT_EQ(fileText(t.path), QByteArray("[vantaSTRIP42\\Launch Menu]\nL1Name=Notepad\nL2Name=Paint\n"));
    // Beyond ASCII too.
    ASSERT_TRUE(f.write(kApp, QString::fromUtf8("R\u00e9glages \u00c4"), QString::fromUtf8("Cl\u00e9"), "1"));
    EXPECT_EQ(f.value("VANTAstrip42", QString::fromUtf8("R\u00c9GLAGES \u00e4"), QString::fromUtf8("CL\u00c9")),
              std::optional<QString>("1"));
    // Folding case does not fold accents: a plain e names another section.
    EXPECT_EQ(f.value(kApp, QString::fromUtf8("Reglages \u00c4"), QString::fromUtf8("Cl\u00e9")), std::nullopt);
}

TEST(SettingsFile, SectionsAndKeysKeepTheOrderOfTheirFirstWrite) {
    TempSettings t;
    SettingsFile f(t.path);
    // This is reverse alphabetical order, so a sorted container would fail the checks below.
    for (const char* s : {"Version", "Primary", "Alarm"})
        ASSERT_TRUE(f.write(kApp, s, "k", "1"));
    ASSERT_TRUE(f.write(kApp, "Primary", "PStyle", "1"));
    ASSERT_TRUE(f.write(kApp, "Primary", "PD1", "C"));
    ASSERT_TRUE(f.write(kApp, "Primary", "k", "2"));  // rewriting does not move it
    // The same section and key under another application are separate entries and must not show up
    // in, or reorder, those of kApp.
    ASSERT_TRUE(f.write("Other", "Primary", "k", "3"));
    EXPECT_EQ(SettingsFile(t.path).sections(kApp), (QStringList{"Version", "Primary", "Alarm"}));
    EXPECT_EQ(SettingsFile(t.path).keys(kApp, "Primary"), (QStringList{"k", "PStyle", "PD1"}));
    EXPECT_EQ(SettingsFile(t.path).sections("Other"), QStringList{"Primary"});
}

TEST(SettingsFile, EmptyNamesAndMissingKeysAreErrors) {
    TempSettings t;
    SettingsFile f(t.path);
    EXPECT_FALSE(f.write("", "s", "k", "v"));
    EXPECT_FALSE(f.write(kApp, "", "k", "v"));
    EXPECT_FALSE(f.write(kApp, "s", "", "v"));
    EXPECT_FALSE(f.lastError().isEmpty());
    // The three refusals happen before the settings file is created.
    EXPECT_FALSE(QFile::exists(t.path));

    ASSERT_TRUE(f.write(kApp, "Alarm", "Date1", "x"));
    ASSERT_TRUE(f.write(kApp, "Alarm", "Time1", "y"));
    ASSERT_TRUE(f.write(kApp, "Warn", "Warn", "Yes"));
    // Removal finds names without regard to case, just as reading does.
    EXPECT_TRUE(f.removeKey(kApp, "alarm", "DATE1"));
    EXPECT_FALSE(f.removeKey(kApp, "Alarm", "Date1"));  // the second delete
    EXPECT_FALSE(f.lastError().isEmpty());
    EXPECT_FALSE(f.removeKey(kApp, "Nowhere", "Date1"));
    EXPECT_FALSE(f.removeSection(kApp, "Nowhere"));
    EXPECT_TRUE(f.removeSection(kApp, "Warn"));
    EXPECT_FALSE(f.removeSection(kApp, "Warn"));

    SettingsFile reopened(t.path);
    EXPECT_EQ(reopened.value(kApp, "Alarm", "Date1"), std::nullopt);
    EXPECT_EQ(reopened.value(kApp, "Alarm", "Time1"), std::optional<QString>("y"));
    // Alarm stays because Time1 is still in it, while Warn was removed as a whole.
    EXPECT_EQ(reopened.sections(kApp), QStringList{"Alarm"});
}

TEST(SettingsFile, DamagedFileReadsItsGoodLinesAndKeepsTheRestOnRewrite) {
    TempSettings t;
    QDir().mkpath(QFileInfo(t.path).path());
    ASSERT_TRUE(QFile::copy(VS_TEST_DATA "/settings/damaged.ini", t.path));
    // QFile::copy carries over the permissions of the source, so the copy is made writable
    // whatever mode the test data has.
    QFile::setPermissions(t.path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // Run twice, on the damaged file as found and again after a rewrite, to show that rewriting
    // changes the meaning of no good line.
    auto expectGoodValues = [&](const SettingsFile& f) {
        EXPECT_EQ(f.sections(kApp), (QStringList{"Primary", "Alarm"}));
        // A repeated header continues its section; the later line wins.
        EXPECT_EQ(f.keys(kApp, "Primary"), (QStringList{"PStyle", "PD1", "Caption", "Reminder1", "SStyle"}));
        EXPECT_EQ(f.value(kApp, "Primary", "PStyle"), std::optional<QString>("14"));
        EXPECT_EQ(f.value(kApp, "Primary", "PD1"), std::optional<QString>("C"));
        // One percent sign stands before a letter that is no hex digit and one stands at the very
        // end; neither may cost a character.
        EXPECT_EQ(f.value(kApp, "Primary", "Caption"), std::optional<QString>("50%G off %"));
        EXPECT_EQ(f.value(kApp, "Primary", "Reminder1"),
                  std::optional<QString>(QString::fromUtf8("Caf\u00e9")));
        // Keys under a broken header belong to no section.
        EXPECT_EQ(f.value(kApp, "Alarm", "NumAlarm"), std::optional<QString>("2"));
        EXPECT_EQ(f.value(kApp, "Alarm", "Date1"), std::optional<QString>("11/22/1996"));
        // The broken header opens no section, and its NumAlarm=7 must not leak into Alarm either,
        // where the value stays 2.
        EXPECT_EQ(f.value(kApp, "Broken", "NumAlarm"), std::nullopt);
    };
    expectGoodValues(SettingsFile(t.path));

    SettingsFile f(t.path);
    // Adding one key is enough to have the whole file written out again.
    ASSERT_TRUE(f.write(kApp, "Alarm", "Time1", "9:05 PM"));
    SettingsFile reopened(t.path);
    expectGoodValues(reopened);
    EXPECT_EQ(reopened.value(kApp, "Alarm", "Time1"), std::optional<QString>("9:05 PM"));
    const QByteArray text = fileText(t.path);
    EXPECT_FALSE(text.startsWith("\xEF\xBB\xBF"));
    // Lines that cannot be understood are carried over as they are. The entries of two lines also
    // check that a key stays directly under its bad header, since moving it below a good one would
    // give it a meaning.
    for (const char* kept : {"; edited by hand\n", "stray=before any header\n", "no equals sign here\n",
                             "=no key\n", "[vantaSTRIP42\\Broken\nNumAlarm=7\n", "[no separator]\nLost=1\n"})
        EXPECT_TRUE(text.contains(kept)) << kept;
    // The repeated header is merged into one section by the rewrite.
    EXPECT_EQ(text.count("[vantaSTRIP42\\Primary]"), 1);
}

TEST(SettingsFile, SeesChangesMadeByAnotherWriter) {
    TempSettings t;
    // Both objects exist before the file does, so neither can rely on what it saw when it was
    // built.
    SettingsFile a(t.path), b(t.path);
    ASSERT_TRUE(a.write(kApp, "Primary", "PStyle", "1"));
    EXPECT_EQ(b.value(kApp, "Primary", "PStyle"), std::optional<QString>("1"));
    ASSERT_TRUE(b.write(kApp, "Primary", "PStyle", "2"));
    ASSERT_TRUE(b.write(kApp, "Secondary", "SStyle", "3"));
    EXPECT_EQ(a.value(kApp, "Primary", "PStyle"), std::optional<QString>("2"));
    // A write starts from what is on disk, so b's key survives a's write.
    ASSERT_TRUE(a.write(kApp, "Warn", "Warn", "Yes"));
    EXPECT_EQ(b.value(kApp, "Secondary", "SStyle"), std::optional<QString>("3"));

    // So is an edit by hand, and the file going away.
    writeText(t.path, "[vantaSTRIP42\\Primary]\nPStyle=9\n");
    EXPECT_EQ(a.value(kApp, "Primary", "PStyle"), std::optional<QString>("9"));
    QFile::remove(t.path);
    // A deleted file reads as having no keys; the values read earlier must not be served from
    // memory.
    EXPECT_EQ(a.value(kApp, "Primary", "PStyle"), std::nullopt);
}

TEST(SettingsFile, FileAndNewFolderAreTheUsersOnly) {
    TempSettings t;
    const QString path = t.dir.path() + "/new/deeper/vantaSTRIP42.ini";
    SettingsFile f(path);
    ASSERT_TRUE(f.write(kApp, "Version", "Runtime", "1"));
    // Under the common umask of 022, plain creation would give 0644 for the file and 0755 for the
    // folder, so these modes have to be set on purpose.
    EXPECT_EQ(modeOf(path), 0600);
    EXPECT_EQ(modeOf(t.dir.path() + "/new/deeper"), 0700);

    // A file that someone made readable to all is written back as the user's only.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    ASSERT_TRUE(f.write(kApp, "Version", "Runtime", "2"));
    EXPECT_EQ(modeOf(path), 0600);
}

TEST(SettingsFile, FailedWriteReportsAndKeepsFileAndModel) {
    TempSettings t;
    // A folder that cannot be made: its parent is a regular file.
    writeText(t.dir.path() + "/plain", "x");
    SettingsFile blocked(t.dir.path() + "/plain/vantaSTRIP42.ini");
    EXPECT_FALSE(blocked.write(kApp, "Primary", "PStyle", "1"));
    EXPECT_FALSE(blocked.lastError().isEmpty());
    // The refused value must not linger in memory, or the object would report a setting that was
    // never stored.
    EXPECT_EQ(blocked.value(kApp, "Primary", "PStyle"), std::nullopt);

    // A write that fails half-way (the file size limit): the old file and values stay.
    SettingsFile f(t.path);
    ASSERT_TRUE(f.write(kApp, "Primary", "PStyle", "1"));
    const QByteArray before = fileText(t.path);
    rlimit old;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // The default action of SIGXFSZ ends the process. With the signal ignored, a write beyond the
    // limit fails with EFBIG instead, which the code can report.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered, because a process without privileges could not raise the
    // hard one again. Either value of 10000 characters goes past 4096 bytes.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The results are kept and checked only after the limit is restored; an ASSERT failing here
    // would leave the test with the limit still in force.
    const bool written = f.write(kApp, "Primary", "PStyle", QString(10000, u'x'));
    const bool added = f.write(kApp, "Secondary", "Caption", QString(10000, u'y'));
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_FALSE(written);
    EXPECT_FALSE(added);
    EXPECT_FALSE(f.lastError().isEmpty());
    EXPECT_EQ(fileText(t.path), before);
    EXPECT_EQ(f.value(kApp, "Primary", "PStyle"), std::optional<QString>("1"));
    // The section that the failed write would have added must not appear in memory.
    EXPECT_EQ(f.sections(kApp), QStringList{"Primary"});
    // Hidden files are listed too, since a temporary may start with a dot. The lock file is
    // expected to stay beside the settings.
    EXPECT_EQ(QDir(QFileInfo(t.path).path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"vantaSTRIP42.ini", "vantaSTRIP42.ini.lock"}));  // no temporary left behind
}

TEST(SettingsFile, NeverWritesOverAFileItCouldNotRead) {
    TempSettings t;
    QDir().mkpath(t.path);  // a folder where the file should be
    SettingsFile f(t.path);
    EXPECT_EQ(f.value(kApp, "Primary", "PStyle"), std::nullopt);
    // A write starts from the current contents, so when these cannot be read it has to fail rather
    // than replace them.
    EXPECT_FALSE(f.write(kApp, "Primary", "PStyle", "1"));
    EXPECT_FALSE(f.lastError().isEmpty());
    EXPECT_TRUE(QFileInfo(t.path).isDir());
}

TEST(SettingsFile, DefaultPathFollowsXdgConfigHome) {
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    // Records whether the variable was set at all, because a saved empty value alone could also
    // mean set to nothing. If it was not set, the qunsetenv below already leaves things as they
    // were.
    const bool had = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "/tmp/xdg-h");
    EXPECT_EQ(SettingsFile::defaultPath(), "/tmp/xdg-h/vantaSTRIP42/vantaSTRIP42.ini");
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(SettingsFile::defaultPath(), QDir::homePath() + "/.config/vantaSTRIP42/vantaSTRIP42.ini");
    if (had)
        qputenv("XDG_CONFIG_HOME", saved);
}

namespace {
// Uses lstat so that a link is judged itself and not by its target, and so that the FIFO is never
// opened, which could block.
bool isFifo(const QString& path) {
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}
QString linkTarget(const QString& path) { return QFileInfo(path).symLinkTarget(); }
}  // namespace

// What stands where the settings file should be. Only a regular file, or a link to one, is read;
// anything else is refused with the reason, never opened (a FIFO would block, /dev/zero fill
// memory) and never written over.
TEST(SettingsFile, OddFilesAreRefusedAndLeftAsTheyAre) {
    // make puts the odd thing at path, and unchanged tells whether it is still there afterwards.
    // Only the dangling link needs dir, to name a target outside the config folder.
    struct Case {
        const char* what;
        std::function<void(const QString& path, const QString& dir)> make;
        std::function<bool(const QString& path, const QString& dir)> unchanged;
    };
    const Case cases[] = {
        {"a FIFO", [](const QString& p, const QString&) { ASSERT_EQ(::mkfifo(QFile::encodeName(p), 0600), 0); },
         [](const QString& p, const QString&) { return isFifo(p); }},
        {"a link to /dev/zero",
         [](const QString& p, const QString&) { ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(p)), 0); },
         [](const QString& p, const QString&) { return linkTarget(p) == "/dev/zero"; }},
        {"a folder", [](const QString& p, const QString&) { ASSERT_TRUE(QDir().mkpath(p)); },
         [](const QString& p, const QString&) { return QFileInfo(p).isDir(); }},
        {"a dangling link",
         [](const QString& p, const QString& d) {
             ASSERT_EQ(::symlink(QFile::encodeName(d + "/elsewhere/real.ini"), QFile::encodeName(p)), 0);
         },
         [](const QString& p, const QString& d) {
             // The folder of the target is missing as well, so a write that followed the link and
             // created folders on the way would be noticed.
             return QFileInfo(p).isSymLink() && !QFileInfo::exists(d + "/elsewhere");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempSettings t;
        QDir().mkpath(QFileInfo(t.path).path());
        c.make(t.path, t.dir.path());
        SettingsFile f(t.path);
        EXPECT_EQ(f.value(kApp, "Primary", "PStyle"), std::nullopt);
        // nullopt alone looks like a missing key; lastError is what tells the caller that the file
        // could not be read.
        EXPECT_TRUE(f.lastError().startsWith("Could not read " + t.path + ": ")) << f.lastError().toStdString();
        EXPECT_FALSE(f.write(kApp, "Primary", "PStyle", "1"));
        {
            // In a batch the refusal shows twice, at the write and again at the commit, so a
            // caller that checks only the commit still learns of it.
            SettingsFile::Batch batch(f);
            EXPECT_FALSE(f.write(kApp, "Primary", "PStyle", "1"));
            EXPECT_FALSE(batch.commit());
        }
        EXPECT_TRUE(f.lastError().startsWith("Could not read ")) << f.lastError().toStdString();
        EXPECT_TRUE(c.unchanged(t.path, t.dir.path()));
        f.removeStaleTemporaries();  // nothing to do, and it must not trip over the odd file
        EXPECT_TRUE(c.unchanged(t.path, t.dir.path()));
    }
}

// A linked dotfile: read through the link, written to the file it names, the link kept.
TEST(SettingsFile, ALinkToARegularFileIsFollowed) {
    TempSettings t;
    // The real file gets a folder of its own, so that anything left beside it shows in the listing
    // at the end.
    QDir().mkpath(t.dir.path() + "/dotfiles");
    QDir().mkpath(QFileInfo(t.path).path());
    const QString real = t.dir.path() + "/dotfiles/vantaSTRIP42.ini";
    writeText(real, "[vantaSTRIP42\\Primary]\nPStyle=4\n");
    ASSERT_EQ(::symlink(QFile::encodeName(real), QFile::encodeName(t.path)), 0);
    SettingsFile f(t.path);
    EXPECT_EQ(f.value(kApp, "Primary", "PStyle"), std::optional<QString>("4"));
    ASSERT_TRUE(f.write(kApp, "Primary", "SStyle", "2")) << f.lastError().toStdString();
    // Renaming a new file over the link's own path would have turned the link into a plain file.
    EXPECT_EQ(linkTarget(t.path), real);
    EXPECT_EQ(fileText(real), "[vantaSTRIP42\\Primary]\nPStyle=4\nSStyle=2\n");
    EXPECT_EQ(modeOf(real), 0600);
    // Neither a temporary nor a lock file is left beside the real file.
    EXPECT_EQ(QDir(t.dir.path() + "/dotfiles").entryList(QDir::Files | QDir::Hidden),
              QStringList{"vantaSTRIP42.ini"});
}

// The reason of a failure stays until the next failure: an exit that writes the position (which
// fails on a full disk), then unchanged or successful keys of the note, still reports why.
TEST(SettingsFile, AFailuresReasonOutlivesLaterSuccesses) {
    TempSettings t;
    SettingsFile f(t.path);
    ASSERT_TRUE(f.write(kApp, "QuickNote", "Height", "3000"));
    rlimit old;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // The file holds 37 bytes so far, 25 for the header line and 12 for Height=3000, which fits in
    // 64. The Position section adds 24 and 46 more, 107 in all, so that write must fail.
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool position = f.write(kApp, "Position", "Left", "1234567890123456789012345678901234567890");
    const QString reason = f.lastError();
    // Storing the value a key already has reports success and leaves the earlier reason alone.
    const bool unchanged = f.write(kApp, "QuickNote", "Height", "3000");
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_FALSE(position);
    EXPECT_TRUE(unchanged);
    EXPECT_TRUE(reason.endsWith(QString::fromLocal8Bit(std::strerror(EFBIG)))) << reason.toStdString();
    EXPECT_EQ(f.lastError(), reason);
    // A write that really changes the file does not clear the reason either. Callers must
    // therefore judge success by the return value, not by an empty lastError.
    ASSERT_TRUE(f.write(kApp, "QuickNote", "Width", "4000"));
    EXPECT_EQ(f.lastError(), reason);
}

TEST(SettingsFile, StaleTemporariesBesideTheFileAreRemovedAtStart) {
    TempSettings t;
    const QString dir = QFileInfo(t.path).path();
    writeText(t.path, "[vantaSTRIP42\\Primary]\nPStyle=4\n");
    // Two shapes count as stale: the dotted name ending in .tmp- and six characters, and the file
    // name followed by six letters of mixed case. The kept names each miss by a little: all lower
    // or all upper case, a capital only at the start, digits with one letter, seven characters, or
    // another file's name.
    const QStringList stale = {".vantaSTRIP42.ini.tmp-Ab12Cd", "vantaSTRIP42.ini.IxgYGE", "vantaSTRIP42.ini.rtYuNV"};
    // A person's copies named with a word, and what is not ours, stay.
    const QStringList kept = {"vantaSTRIP42.ini", "vantaSTRIP42.ini.backup", "vantaSTRIP42.ini.BACKUP",
                              "vantaSTRIP42.ini.Before", "vantaSTRIP42.ini.12345a", "vantaSTRIP42.ini.AbCdEfG",
                              "quicknote.v42.IxgYGE", ".vantaSTRIP42.ini.tmp-toolong"};
    for (const QString& name : stale + kept) writeText(dir + "/" + name, "x");
    // The lock file is taken out because it is not there at every call, and sorting makes the
    // lists comparable.
    auto present = [&] {
        QStringList names = QDir(dir).entryList(QDir::Files | QDir::Hidden);
        names.removeAll("vantaSTRIP42.ini.lock");
        names.sort();
        return names;
    };

    // While another program holds the lock (it is writing), its temporary file is left alone.
    {
        SettingsFile writer(t.path);
        ASSERT_TRUE(writer.write(kApp, "Primary", "SStyle", "1"));  // makes the lock file
        // A flock belongs to the opened file, not to the process, so a second open of the lock
        // file can play the part of another program from within this test.
        const int fd = ::open(QFile::encodeName(writer.lockPath()).constData(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::flock(fd, LOCK_EX), 0);
        // The cleanup has to give up when the lock is taken. Waiting would hang here, as the lock
        // is released only by the close that follows.
        SettingsFile(t.path).removeStaleTemporaries();
        ::close(fd);
        QStringList all = stale + kept;
        all.sort();
        EXPECT_EQ(present(), all);
    }
    SettingsFile(t.path).removeStaleTemporaries();
    QStringList expected = kept;
    expected.sort();
    EXPECT_EQ(present(), expected);

    // The program's start does it.
    writeText(dir + "/vantaSTRIP42.ini.IxgYGE", "x");
    const std::unique_ptr<Platform> platform = MakeLinuxPlatform(t.path);
    EXPECT_EQ(present(), expected);
}

// Two writers on one file, each with its own view: a write starts from what is on disk under the
// lock, so neither loses the other's keys, in single writes or in batches.
TEST(SettingsFile, TwoWritersOnOneFileLoseNothing) {
    TempSettings t;
    SettingsFile a(t.path), b(t.path);
    // The writes alternate, so each one must first take in the key the other object has just
    // added.
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(a.write(kApp, "Shared", QStringLiteral("A%1").arg(i), "a"));
        ASSERT_TRUE(b.write(kApp, "Shared", QStringLiteral("B%1").arg(i), "b"));
    }
    {
        SettingsFile::Batch batch(a);
        ASSERT_TRUE(a.write(kApp, "Shared", "A0", "changed in a batch"));
        ASSERT_TRUE(a.removeKey(kApp, "Shared", "A1"));
        ASSERT_TRUE(a.write(kApp, "Other", "X", "new section"));
        // b writes while a's batch is open; it sees none of a's changes yet.
        ASSERT_TRUE(b.write(kApp, "Shared", "B0", "changed meanwhile"));
        // Changes in an open batch stay with a until the commit, so b still reads the old value
        // from disk.
        EXPECT_EQ(b.value(kApp, "Shared", "A0"), std::optional<QString>("a"));
        // The commit applies a's changes to what the file holds now, not to what it held when the
        // batch began; otherwise B0 would fall back to "b".
        ASSERT_TRUE(batch.commit()) << a.lastError().toStdString();
    }
    SettingsFile reread(t.path);
    // 20 keys from each writer make 40, less the removed A1.
    EXPECT_EQ(reread.keys(kApp, "Shared").size(), 39);
    EXPECT_EQ(reread.value(kApp, "Shared", "A0"), std::optional<QString>("changed in a batch"));
    EXPECT_EQ(reread.value(kApp, "Shared", "A1"), std::nullopt);
    EXPECT_EQ(reread.value(kApp, "Shared", "B0"), std::optional<QString>("changed meanwhile"));
    EXPECT_EQ(reread.value(kApp, "Other", "X"), std::optional<QString>("new section"));
    EXPECT_EQ(b.value(kApp, "Shared", "A0"), std::optional<QString>("changed in a batch"));
}

// Runs work(0) and work(1) in two processes that start at the same moment; each must succeed.
void InTwoProcessesAtOnce(const std::function<bool(int)>& work) {
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = fork();
        ASSERT_GE(children[c], 0);
        // The child must leave through _exit and never return into the test, where its copy of the
        // temporary folder object would delete the folder under the parent.
        if (children[c] == 0) {
            ::close(go[1]);
            char byte;
            // The read returns 0 only once every copy of the write end is closed, which is why the
            // child closes its own first. Exit code 3 tells a failed start from failed work, which
            // gives 1.
            if (::read(go[0], &byte, 1) != 0) ::_exit(3);  // both start when the pipe closes
            ::_exit(work(c) ? 0 : 1);
        }
    }
    ::close(go[0]);
    ::close(go[1]);
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // WIFEXITED also catches a child killed by a signal, which has no exit code to compare.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
}

// Two processes writing keys of one section at the same time.
TEST(SettingsFile, TwoProcessesWritingAtOnceLoseNothing) {
    TempSettings t;
    // Neither child touches this key, so finding it at the end shows that rewriting kept what was
    // there before.
    ASSERT_TRUE(SettingsFile(t.path).write(kApp, "Version", "Runtime", "1"));
    constexpr int kKeys = 120;
    InTwoProcessesAtOnce([&](int c) {
        // Built inside the child, so that the two processes share no descriptor: a flock inherited
        // over a fork would be one lock held by both.
        SettingsFile f(t.path);
        bool ok = true;
        for (int i = 0; i < kKeys; ++i) {
            // The write stands before "&& ok" so that it still runs after an earlier failure.
            ok = f.write(kApp, "Shared", QStringLiteral("P%1K%2").arg(c).arg(i), QString::number(i)) && ok;
            if (!ok) fprintf(stderr, "child %d: %s\n", c, qPrintable(f.lastError()));
            if (i % 10 == 0) {
                SettingsFile::Batch batch(f);
                f.write(kApp, QStringLiteral("Own%1").arg(c), QStringLiteral("K%1").arg(i), "batched");
                // Both children also write to this common section in their batches, each under a
                // key of its own.
                f.write(kApp, "Version", QStringLiteral("Last%1").arg(c), QString::number(i));
                ok = batch.commit() && ok;
            }
        }
        return ok;
    });
    SettingsFile f(t.path);
    EXPECT_EQ(f.keys(kApp, "Shared").size(), 2 * kKeys);
    for (int c = 0; c < 2; ++c) {
        // A batch runs for i = 0, 10, and so on up to 110, which makes 12 keys for each child and
        // 110 the last value stored.
        EXPECT_EQ(f.keys(kApp, QStringLiteral("Own%1").arg(c)).size(), kKeys / 10);
        EXPECT_EQ(f.value(kApp, "Version", QStringLiteral("Last%1").arg(c)), std::optional<QString>("110"));
    }
    EXPECT_EQ(f.value(kApp, "Version", "Runtime"), std::optional<QString>("1"));
}

// A count read and written again in a batch that holds the lock throughout loses no step when
// two processes count at once.
TEST(SettingsFile, ACountInALockedBatchLosesNoStep) {
    TempSettings t;
    ASSERT_TRUE(SettingsFile(t.path).write(kApp, "Version", "Runtime", "0"));
    constexpr int kSteps = 40;
    InTwoProcessesAtOnce([&](int) {
        SettingsFile f(t.path);
        bool ok = true;
        for (int i = 0; i < kSteps; ++i) {
            // The lock has to be held before the count is read. Locked only at the commit, both
            // processes could read 7 and both store 8. The batch ends with each pass, which gives
            // the other process its turn.
            SettingsFile::Batch batch(f, SettingsFile::Lock::Throughout);
            const int n = f.value(kApp, "Version", "Runtime").value_or("0").toInt();
            f.write(kApp, "Version", "Runtime", QString::number(n + 1));
            ok = batch.commit() && ok;
        }
        return ok;
    });
    // 40 steps from each of two processes must give exactly 80; one lost step would leave 79.
    EXPECT_EQ(SettingsFile(t.path).value(kApp, "Version", "Runtime"), QString::number(2 * kSteps));
}
