// The real program ended by SIGTERM in every state: it ends within 2 seconds, keeps what it can,
// says on stderr what it could not, and the next start tells that once.
#include "test_end_run.h"
#include "controls/RtfReader.h"
#include <QTextDocument>

namespace {
constexpr qint64 kWithin = 2000;
const QString kPositionLost = QStringLiteral("The panel's position could not be saved.");

// The settings folder cannot be made: a file stands where it should be.
void blockSettings(RealProgram& p) {
    QDir(p.path("config/vantaSTRIP42")).removeRecursively();
    RealProgram::write(p.path("config/vantaSTRIP42"), "not a folder");
}
void unblockSettings(RealProgram& p) {
    QFile::remove(p.path("config/vantaSTRIP42"));
}
}  // namespace

TEST(EndBySignal, WithAStartUpBoxOpenEndsKeepsThePlaceAndTellsTheNoticeOnceMore) {
    RealProgram p;
    p.store("Position", "Left", "4500");
    p.store("Position", "Top", "60");
    p.storeInstallFolder();
    p.store("Version", "Runtime", "3");
    // What the last end could not save is a box of this start.
    RealProgram::write(p.noticePath(), "The panel's position could not be saved.\r\rA test.");
    ASSERT_GT(p.start(), 0);
    ASSERT_FALSE(p.waitForWindow("DIALOG").isEmpty()) << "no start-up box";
    const EndResult r = p.signal();
    ASSERT_GE(r.ms, 0) << "did not end";
    EXPECT_LT(r.ms, kWithin);
    EXPECT_EQ(r.status, 0) << r.stderrText.toStdString();
    EXPECT_EQ(p.stored("Version", "Runtime"), QStringLiteral("4"));
    EXPECT_EQ(p.stored("Position", "Left"), QStringLiteral("4500"));
    EXPECT_EQ(p.stored("Position", "Top"), QStringLiteral("60"));
    // Nobody read it: the next start tells it again, and once it has been read, never more.
    ASSERT_TRUE(QFile::exists(p.noticePath()));
    ASSERT_GT(p.start(), 0);
    const QString box = p.waitForWindow("DIALOG");
    ASSERT_FALSE(box.isEmpty());
    // Pressed and released through the server (a key sent to a window alone can stay held down,
    // and its repeats would close every later box).
    RealProgram::tool({"windowactivate", "--sync", box});
    RealProgram::tool({"key", "Return"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.windows("DIALOG").isEmpty(); }, 3000));
    EXPECT_FALSE(QFile::exists(p.noticePath()));
    EXPECT_EQ(p.signal().status, 0);
    ASSERT_GT(p.start(), 0);
    ASSERT_FALSE(p.waitForPanel().isEmpty());
    QTest::qWait(500);
    EXPECT_TRUE(p.windows("DIALOG").isEmpty());
    EXPECT_EQ(p.signal().status, 0);
}

TEST(EndBySignal, WithUnwritableSettingsEndsAtOnceSaysWhatWasLostAndTheNextStartTellsIt) {
    RealProgram p;
    blockSettings(p);
    ASSERT_GT(p.start(), 0);
    ASSERT_FALSE(p.waitForPanel().isEmpty());
    const EndResult r = p.signal();
    ASSERT_GE(r.ms, 0) << "did not end: a box waits for a person";
    EXPECT_LT(r.ms, kWithin);
    EXPECT_EQ(r.status, 1);  // something could not be saved
    EXPECT_TRUE(r.stderrText.contains("vantaSTRIP42: " + kPositionLost)) << r.stderrText.toStdString();
    // The note had no install folder to go to: its rescue copy is named, and there.
    const qsizetype at = r.stderrText.indexOf("A copy of the note was saved as ");
    ASSERT_GE(at, 0) << r.stderrText.toStdString();
    const QString rescue = r.stderrText.mid(at + 32).section(u'\n', 0, 0).chopped(1);
    EXPECT_TRUE(QFile::exists(rescue)) << rescue.toStdString();
    EXPECT_TRUE(QFile::exists(p.noticePath()));

    unblockSettings(p);
    ASSERT_GT(p.start(), 0);
    ASSERT_FALSE(p.waitForWindow("DIALOG").isEmpty()) << "the next start did not tell";
    EXPECT_FALSE(QFile::exists(p.noticePath()));
    EXPECT_EQ(p.signal().status, 0);
}

TEST(EndBySignal, WithTheAboutBoxOpenEndsAndSavesThePlace) {
    RealProgram p;
    p.storeInstallFolder();
    p.store("Position", "Left", "3000.7");
    p.store("Position", "Top", "45");
    ASSERT_GT(p.start(), 0);
    const QString panel = p.waitForPanel();
    ASSERT_FALSE(panel.isEmpty());
    // "&Help..." then "&About vantaSTRIP42..."; the menu may miss a first double-click.
    QString about;
    for (int i = 0; i < 3 && about.isEmpty(); ++i) {
        RealProgram::menuKeys(panel, {"h", "a"});
        about = p.waitForWindow("DIALOG", 2000);
        if (about.isEmpty()) RealProgram::tool({"key", "Escape", "Escape"});
    }
    ASSERT_FALSE(about.isEmpty()) << "the About box did not open";
    const EndResult r = p.signal();
    ASSERT_GE(r.ms, 0) << "did not end";
    EXPECT_LT(r.ms, kWithin);
    EXPECT_EQ(r.status, 0) << r.stderrText.toStdString();
    EXPECT_EQ(p.stored("Position", "Left"), QStringLiteral("3000.7"));
    EXPECT_EQ(p.stored("Position", "Top"), QStringLiteral("45"));
}

TEST(EndBySignal, DuringTheNoticeOfExitStillEnds) {
    RealProgram p;
    ASSERT_GT(p.start(), 0);
    const QString panel = p.waitForPanel();
    ASSERT_FALSE(panel.isEmpty());
    blockSettings(p);
    // E&xit: a person's act, its notice waits for OK.
    QString notice;
    for (int i = 0; i < 3 && notice.isEmpty(); ++i) {
        RealProgram::menuKeys(panel, {"x"});
        notice = p.waitForWindow("DIALOG", 2000);
        if (notice.isEmpty()) RealProgram::tool({"key", "Escape"});
    }
    ASSERT_FALSE(notice.isEmpty()) << "no notice at E&xit";
    QTest::qWait(300);
    ASSERT_TRUE(p.running());
    const EndResult r = p.signal();
    ASSERT_GE(r.ms, 0) << "did not end";
    EXPECT_LT(r.ms, kWithin);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.stderrText.contains(kPositionLost)) << r.stderrText.toStdString();
    EXPECT_TRUE(QFile::exists(p.noticePath()));
}

TEST(EndBySignal, SighupEndsAsSigtermDoes) {
    RealProgram p;
    ASSERT_GT(p.start(), 0);
    ASSERT_FALSE(p.waitForPanel().isEmpty());
    const EndResult r = p.signal(SIGHUP);
    ASSERT_GE(r.ms, 0);
    EXPECT_LT(r.ms, kWithin);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(p.stored("Position", "Left"), QStringLiteral("13325"));
}

TEST(EndBySignal, DuringALargeNoteLoadEndsInTimeAndLeavesTheNoteWhole) {
    RealProgram p;
    // Many paragraphs with format changes, some megabytes.
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\n";
    for (int i = 0; i < 60000; ++i)
        rtf += (i % 2 ? "\\b " : "\\b0 ") + QByteArray::number(i) + " some words of the note\\par\n";
    rtf += "}";
    p.storeInstallFolder();
    RealProgram::write(p.installFolder() + "/quicknote.v42", rtf);
    ASSERT_GT(p.start(), 0);
    QTest::qWait(600);
    const EndResult r = p.signal();
    ASSERT_GE(r.ms, 0) << "did not end";
    EXPECT_LT(r.ms, kWithin);
    // Either the end came between two steps and saved the place, or the deadline cut it short
    // and said so; the note file is whole either way.
    if (r.stderrText.contains("cut short at its deadline")) {
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(QFile::exists(p.noticePath()));
    } else {
        EXPECT_EQ(r.status, 0) << r.stderrText.toStdString();
    }
    // Untouched when the end came before the note was in; else saved whole, in the note's own form.
    const QByteArray after = RealProgram::contents(p.installFolder() + "/quicknote.v42");
    if (after != rtf) {
        QTextDocument was, is;
        ASSERT_TRUE(ReadRtf(rtf, was));
        ASSERT_TRUE(ReadRtf(after, is));
        EXPECT_EQ(is.toPlainText(), was.toPlainText());
    }
}

TEST(EndBySignal, WithoutADisplayOneLineAndStatusOne) {
    RealProgram p;
    QString display;
    for (int n = 4300;; ++n)
        if (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) &&
            !QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n))) {
            display = QStringLiteral(":%1").arg(n);
            break;
        }
    for (const QString& d : {display, QString()}) {
        QProcess run;
        QProcessEnvironment env = p.environment();
        if (d.isEmpty())
            env.remove("DISPLAY");
        else
            env.insert("DISPLAY", d);
        run.setProgram(QStringLiteral(VS_PROGRAM));
        run.setProcessEnvironment(env);
        run.start();
        ASSERT_TRUE(run.waitForFinished(10000));
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.exitCode(), 1);
        const QString err = QString::fromLocal8Bit(run.readAllStandardError()).trimmed();
        const QString named = d.isEmpty() ? QStringLiteral("(DISPLAY is not set)") : "\"" + d + "\"";
        EXPECT_EQ(err, "vantaSTRIP42: cannot open the X display " + named + ": set DISPLAY");
    }
}

// A file size limit makes the note's write fail, and the old file stays: the program is not
// killed by the limit's signal, and says what it could not save.
TEST(EndBySignal, UnderAFileSizeLimitTheWriteFailsAndTheOldNoteStays) {
    RealProgram p;
    p.storeInstallFolder();
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\n";
    for (int i = 0; i < 400; ++i) rtf += "a line of the note that is kept\\par\n";
    rtf += "}";
    RealProgram::write(p.installFolder() + "/quicknote.v42", rtf);
    // A first run makes the note file the program's own (a file of another program would be
    // kept aside first, which is not what this test is about).
    ASSERT_GT(p.start(), 0);
    ASSERT_FALSE(p.waitForPanel().isEmpty());
    ASSERT_EQ(p.signal().status, 0);
    const QByteArray saved = RealProgram::contents(p.installFolder() + "/quicknote.v42");
    ASSERT_GT(saved.size(), 4096);

    QProcess run;
    run.setProcessEnvironment(p.environment());
    run.setWorkingDirectory(p.installFolder());
    // 4 KB: the settings file fits, the note does not.
    run.start(QStringLiteral("/bin/sh"), {"-c", "ulimit -f 8 && exec \"$0\"", QStringLiteral(VS_PROGRAM)});
    ASSERT_TRUE(run.waitForStarted(5000));
    QTest::qWait(3000);
    ASSERT_EQ(run.state(), QProcess::Running);
    ::kill(pid_t(run.processId()), SIGTERM);
    ASSERT_TRUE(run.waitForFinished(5000));
    const QString err = QString::fromLocal8Bit(run.readAllStandardError());
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << err.toStdString();  // not killed by SIGXFSZ
    EXPECT_EQ(run.exitCode(), 1) << err.toStdString();
    EXPECT_TRUE(err.contains("Your quicknote could not be saved")) << err.toStdString();
    EXPECT_EQ(RealProgram::contents(p.installFolder() + "/quicknote.v42"), saved);
}

// A signal at any moment of the start is kept until the program can honour it.
TEST(EndBySignal, RightAfterTheStartEndsInTime) {
    for (int delayMs : {0, 50, 300, 1000}) {
        RealProgram p;
        p.storeInstallFolder();
        ASSERT_GT(p.start(), 0);
        QTest::qWait(delayMs);
        const EndResult r = p.signal();
        ASSERT_GE(r.ms, 0) << "did not end after " << delayMs << " ms";
        EXPECT_LT(r.ms, kWithin) << delayMs;
        // Before main has caught the signals the default action ends the process: nothing was
        // loaded then, nothing is lost.
        if (r.status == -1) {
            EXPECT_FALSE(p.stored("Position", "Left").has_value()) << delayMs;
            continue;
        }
        EXPECT_EQ(r.status, 0) << delayMs << " " << r.stderrText.toStdString();
        // Either the load had placed the panel and its place was saved, or nothing was loaded.
        EXPECT_EQ(p.stored("Position", "Left").has_value(), p.stored("Version", "Runtime") != QStringLiteral("1"))
            << delayMs;
    }
}
