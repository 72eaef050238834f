// The program starter on this desktop: how a Windows command line becomes the program and argv
// that would be started. The launcher records (one check alone starts a real script); PATH is
// a folder of ours.
#include "platform/LinuxProgramStarter.h"
#include "support/DesktopPath.h"
#include "support/FakePlatform.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// One call to the launcher, recorded as it would have reached the system.
struct Started {
    QString program;
    QStringList arguments;
    QString folder;
};

// Drive C is a temporary folder; PATH is another, holding the desktop programs a case names.
class StarterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(drive_.isValid());
        drives_.drives.insert(QChar('C'), {drive_.path(), {}});

        // "program" and "program.exe" in the drive's root are bait: cutting an unquoted
        // "c:\program files\..." at its first blank would find them and start the wrong program.
        for (const char* f : {"Program Files/Tool/run.exe", "Program Files/Internet Mail and News/exnews.exe",
                              "Tools/prog.exe", "program", "program.exe"})
            makeFile(drive_.path() + "/" + f, true);
        // These two exist without the executable bit, to serve as arguments and as a file that
        // must not be started.
        makeFile(drive_.path() + "/Tools/readme.txt", false);
        makeFile(drive_.path() + "/Docs/note.txt", false);
    }
    static void makeFile(const QString& path, bool executable) { ASSERT_TRUE(MakeProgramFile(path, executable)); }

    // The desktop programs on PATH, and nothing else.
    void onPath(const QStringList& programs) { path_.onPath(programs); }

    // Only the start itself is replaced, by a lambda that records the call and answers with
    // startSucceeds. Refused starts are recorded as well. The lambda holds this, so a starter must
    // not outlive the fixture.
    LinuxProgramStarter starter() {
        ProcessLauncher launcher = ProcessLauncher::system(); // the real PATH search
        launcher.startDetached = [this](const QString& p, const QStringList& a, const QString& f) {
            started.push_back({p, a, f});
            return startSucceeds;
        };
        return LinuxProgramStarter(paths_, system_, launcher);
    }

    // "{C}" the folder of drive C, "{BIN}" the PATH folder, "{HOME}" the home folder.
    QString expand(QString s) const {
        // The string is taken by value because replace changes it in place. Text without a
        // placeholder passes through unchanged, so the same rows can hold plain Windows paths.
        return s.replace("{C}", drive_.path())
            .replace("{BIN}", path_.folder())
            .replace("{HOME}", QDir::homePath());
    }
    QStringList expand(const QStringList& list) const {
        QStringList out;
        for (const QString& s : list)
            out << expand(s);
        return out;
    }

    // Starts the line with each window style: the style never changes what starts. An empty
    // program means the start must fail and start nothing.
    void expectStart(const char* line, const char* program, const QStringList& arguments,
                     const QString& folder) {
        for (int style : {vbHide, vbNormalFocus, vbMaximizedFocus, vbMinimizedNoFocus}) {
            SCOPED_TRACE("style " + std::to_string(style));
            // Cleared for each style, since the check below demands exactly one start per pass.
            started.clear();
            const bool ok = starter().start(expand(line), style);
            // An empty program marks a line that must fail. The arguments and folder of such a row
            // are never compared.
            if (!*program) {
                EXPECT_FALSE(ok);
                for (const Started& s : started)
                    ADD_FAILURE() << "started " << s.program.toStdString();
                continue;
            }
            EXPECT_TRUE(ok);
            // A wrong count is reported without leaving the loop, and the continue keeps
            // started[0] from being read when nothing was started.
            if (started.size() != 1) {
                ADD_FAILURE() << started.size() << " starts";
                continue;
            }
            EXPECT_EQ(started[0].program, expand(program));
            EXPECT_EQ(started[0].arguments, expand(arguments));
            // The folder is compared as given, without expanding placeholders, so callers must
            // pass a finished path.
            EXPECT_EQ(started[0].folder, folder);
        }
    }

    QTemporaryDir drive_;
    DesktopPath path_;
    FakeDrives drives_;
    // Built from drives_, so it has to be declared after it.
    Paths paths_{drives_};

  public:
    FakeSystemInfo system_;
    // Filled by the lambda in starter(), across all starters one test makes, until a test clears
    // it.
    std::vector<Started> started;
    // What the recording launcher answers; false plays a system that refuses the start.
    bool startSucceeds = true;
};

struct ProgramCase {
    const char* what;
    const char* commandLine;
    const char* program; // empty: the start fails
    QStringList arguments;
};

TEST_F(StarterTest, ProgramsAndTheirArguments) {
    // The row with backslashes follows the Windows quoting rules. In a\\\"b the first two
    // backslashes give one and the third makes the quote literal, so the argument is a\"b. A
    // doubled quote inside quotes gives one quote, a backslash before another letter stays, and ""
    // is an argument of its own, though empty.
    const ProgramCase cases[] = {
        {"quoted program",
         R"("C:\Program Files\Tool\run.exe" -x "a b")",
         "{C}/Program Files/Tool/run.exe",
         {"-x", "a b"}},
        {"unquoted program with blanks",
         R"(C:\Program Files\Tool\run.exe /q)",
         "{C}/Program Files/Tool/run.exe",
         {"/q"}},
        {".exe left off", R"(C:\Program Files\Tool\run /q)", "{C}/Program Files/Tool/run.exe", {"/q"}},
        {"another case", R"(c:\PROGRAM FILES\tool\RUN.EXE)", "{C}/Program Files/Tool/run.exe", {}},
        {"quoted, .exe left off", R"("c:\program files\tool\run")", "{C}/Program Files/Tool/run.exe", {}},
        {"mail-style switch",
         R"("C:\Program Files\Internet Mail and News\exnews.exe" /mailurl:)",
         "{C}/Program Files/Internet Mail and News/exnews.exe",
         {"/mailurl:"}},
        {"quoted argument kept whole", R"(C:\Tools\prog.exe "a b" c)", "{C}/Tools/prog.exe", {"a b", "c"}},
        {"backslashes and quotes",
         R"(C:\Tools\prog.exe a\\\"b "c\"d" e\f "" "x""y")",
         "{C}/Tools/prog.exe",
         {R"(a\"b)", R"(c"d)", R"(e\f)", "", R"(x"y)"}},
        {"existing Windows path translated, others kept",
         R"(C:\Tools\prog.exe c:\docs\NOTE.TXT C:\Docs\missing.txt docs\note.txt)",
         "{C}/Tools/prog.exe",
         {"{C}/Docs/note.txt", R"(C:\Docs\missing.txt)", R"(docs\note.txt)"}},
        {"folder argument translated",
         R"(C:\Tools\prog.exe /open C:\Docs)",
         "{C}/Tools/prog.exe",
         {"/open", "{C}/Docs"}},
        {"blanks in program, path argument",
         R"(C:\Program Files\Tool\run.exe C:\Docs\note.txt)",
         "{C}/Program Files/Tool/run.exe",
         {"{C}/Docs/note.txt"}},
        {"native program", "{C}/Tools/prog.exe x", "{C}/Tools/prog.exe", {"x"}},
        {"bare name on PATH", "mytool arg", "{BIN}/mytool", {"arg"}},
        {"c:\\program never taken for c:\\program files", R"(c:\program files\tool\missing.exe)", "", {}},
        {"program not found", R"(C:\Tools\none.exe)", "", {}},
        {"file that is no program", R"(C:\Tools\readme.txt)", "", {}},
        {"folder as program", R"(C:\Program Files\Tool)", "", {}},
        {"drive that stands for nothing", R"(Q:\Tools\prog.exe)", "", {}},
        {"empty line", "   ", "", {}},
        {"unconfigured launch item", "(none)", "", {}},
        {"empty quotes", R"("" C:\Tools\prog.exe)", "", {}},
        {"bare name not on PATH", "nosuchtool", "", {}},
    };
    // One program is enough: it serves the bare name that must be found, while "nosuchtool" must
    // not be.
    onPath({"mytool"});
    for (const ProgramCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A program found this way is expected to start in its own folder, so C:\Tools\prog.exe
        // runs in the Tools folder of drive C.
        expectStart(c.commandLine, c.program, c.arguments, QFileInfo(expand(c.program)).absolutePath());
    }
}

// Unlike ProgramCase, each row brings its own PATH, because the outcome depends on which desktop
// programs are installed.
struct CounterpartCase {
    const char* what;
    QStringList path; // desktop programs on PATH
    const char* commandLine;
    const char* program; // empty: the start fails
    QStringList arguments;
};

TEST_F(StarterTest, WindowsProgramsStartTheirCounterparts) {
    // Where a row puts two candidates on PATH, the one named second is expected, so the order in
    // the row cannot be what decides: konsole wins over xterm, and systemsettings over
    // xfce4-settings-manager. For explorer, the text after "/e," is the folder. It may follow a
    // blank and contain blanks unquoted, and it must exist as a folder or nothing starts.
    const CounterpartCase cases[] = {
        {"explorer alone opens home",
         {"xdg-open"},
         R"(C:\WINDOWS\explorer.exe)",
         "{BIN}/xdg-open",
         {"{HOME}"}},
        {"explorer in the stored case",
         {"xdg-open"},
         R"(c:\windows\explorer.exe)",
         "{BIN}/xdg-open",
         {"{HOME}"}},
        {"explorer folder",
         {"xdg-open"},
         R"(C:\WINDOWS\explorer.exe /e,C:\Docs)",
         "{BIN}/xdg-open",
         {"{C}/Docs"}},
        {"explorer folder after a blank",
         {"xdg-open"},
         R"(C:\WINDOWS\explorer.exe /e, c:\docs)",
         "{BIN}/xdg-open",
         {"{C}/Docs"}},
        {"explorer folder with blanks",
         {"xdg-open"},
         R"(C:\WINDOWS\explorer.exe /e,C:\Program Files\Tool)",
         "{BIN}/xdg-open",
         {"{C}/Program Files/Tool"}},
        {"explorer drive root",
         {"xdg-open"},
         R"(C:\WINDOWS\\explorer.exe /e,C:\)",
         "{BIN}/xdg-open",
         {"{C}"}},
        {"explorer with nothing after the switch",
         {"xdg-open"},
         R"(C:\WINDOWS\explorer.exe /e,)",
         "{BIN}/xdg-open",
         {"{HOME}"}},
        {"explorer on a file", {"xdg-open"}, R"(C:\WINDOWS\explorer.exe /e,C:\Docs\note.txt)", "", {}},
        {"explorer on a missing folder", {"xdg-open"}, R"(C:\WINDOWS\explorer.exe /e,C:\Gone)", "", {}},
        {"explorer on a missing stored folder", {"xdg-open"}, R"(C:\WINDOWS\explorer.exe /e,error)", "", {}},
        {"explorer on a shell folder",
         {"xdg-open"},
         R"(C:\WINDOWS\EXPLORER.EXE /root,C:\WINDOWS\Internet Mail.{89292102-4755-11cf-9DC2-00AA006C2B84})",
         "",
         {}},
        {"explorer without a file manager", {"xterm"}, R"(C:\WINDOWS\explorer.exe)", "", {}},
        {"explorer is no system-folder program", {"xdg-open"}, R"(C:\WINDOWS\SYSTEM32\explorer.exe)", "", {}},
        {"settings: first of the table on PATH",
         {"xfce4-settings-manager", "systemsettings"},
         R"(C:\WINDOWS\SYSTEM32\control.exe)",
         "{BIN}/systemsettings",
         {}},
        {"no settings program", {"xterm", "xdg-open"}, R"(C:\WINDOWS\control.exe)", "", {}},
        {"cmd.exe finds a terminal", {"xterm"}, R"(C:\WINDOWS\SYSTEM32\cmd.exe)", "{BIN}/xterm", {}},
        {"command.com, first terminal",
         {"xterm", "konsole"},
         R"(C:\WINDOWS\command.com)",
         "{BIN}/konsole",
         {}},
        {"bare cmd, arguments dropped", {"xterm"}, "cmd /k dir", "{BIN}/xterm", {}},
        {"no terminal", {"xcalc"}, R"(C:\WINDOWS\SYSTEM32\cmd.exe)", "", {}},
        {"notepad with an existing file",
         {"mousepad"},
         R"(C:\WINDOWS\notepad.exe c:\docs\note.txt)",
         "{BIN}/mousepad",
         {"{C}/Docs/note.txt"}},
        {"notepad switch and missing file dropped",
         {"mousepad"},
         R"(C:\WINDOWS\notepad.exe /p C:\Docs\gone.txt)",
         "{BIN}/mousepad",
         {}},
        {"calc without .exe", {"xcalc"}, R"(C:\WINDOWS\calc)", "{BIN}/xcalc", {}},
        {"calc in the system folder",
         {"kcalc", "gnome-calculator"},
         R"(C:\WINDOWS\SYSTEM32\CALC.EXE)",
         "{BIN}/gnome-calculator",
         {}},
        {"Windows program without a counterpart", {"xdg-open"}, R"(C:\WINDOWS\defrag.exe)", "", {}},
        {"counterpart name in another folder", {"xterm"}, R"(C:\Tools\cmd.exe)", "", {}},
    };
    for (const CounterpartCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Set again for each row, so a program from an earlier row cannot satisfy a later one.
        onPath(c.path);
        // Counterparts are expected to start in the home folder, not in the folder that holds
        // them.
        expectStart(c.commandLine, c.program, c.arguments, QDir::homePath());
    }
}

// The folders come from the system at each start; when it cannot tell, only bare names match.
TEST_F(StarterTest, WindowsFoldersAsTheSystemReportsThem) {
    onPath({"gedit"});
    // The reported folder differs from the command line in case only, and must still match.
    system_.windowsDir = "c:\\Windows";
    EXPECT_TRUE(starter().start(R"(C:\WINDOWS\notepad.exe)", vbNormalFocus));
    // With the folder moved to D:\WinNT, the old path no longer names a Windows program. The
    // trailing backslash in the report must not hinder the match.
    system_.windowsDir = "D:\\WinNT\\";
    EXPECT_FALSE(starter().start(R"(C:\WINDOWS\notepad.exe)", vbNormalFocus));
    EXPECT_TRUE(starter().start(R"(D:\WINNT\notepad.exe)", vbNormalFocus));
    // With neither folder known, a full path cannot be recognised, but a bare "notepad.exe" needs
    // no folder and still finds gedit.
    system_.windowsDir.reset();
    system_.systemDir.reset();
    EXPECT_FALSE(starter().start(R"(C:\WINDOWS\notepad.exe)", vbNormalFocus));
    EXPECT_TRUE(starter().start("notepad.exe", vbNormalFocus));
    // Three of the five calls succeed, and the two that fail must not have reached the launcher.
    EXPECT_EQ(started.size(), 3u);
}

TEST_F(StarterTest, AStartTheSystemRefusesFails) {
    onPath({"xterm"});
    startSucceeds = false;
    // The refusal has to come through on both routes: a program on the drive here, and a desktop
    // counterpart in the next line.
    EXPECT_FALSE(starter().start(R"(C:\Tools\prog.exe)", vbNormalFocus));
    EXPECT_FALSE(starter().start(R"(C:\WINDOWS\SYSTEM32\cmd.exe)", vbNormalFocus));
}

// The real launcher, end to end: a program that exists starts, one whose start fails says so.
TEST_F(StarterTest, RealStartDetached) {
    // No launcher is passed, so this starter does not use the recording one and really starts
    // processes.
    LinuxProgramStarter real(paths_, system_);
    const QString marker = drive_.path() + "/Tools/ran";
    // The script creates the file named by its first argument, which proves both that it ran and
    // that the argument arrived.
    ASSERT_TRUE(MakeProgramFile(drive_.path() + "/Tools/touch.sh", true, "#!/bin/sh\n: > \"$1\"\n"));
    // The blank at the end of the raw string separates the program from the marker path.
    EXPECT_TRUE(real.start(R"(C:\Tools\touch.sh )" + marker, vbHide));
    // A detached start returns without waiting for the script, so the marker is polled for up to
    // 200 times 10 ms, about two seconds.
    for (int i = 0; i < 200 && !QFileInfo::exists(marker); ++i)
        QThread::msleep(10);
    EXPECT_TRUE(QFileInfo::exists(marker));

    // Executable, but nothing the system can run.
    QFile bad(drive_.path() + "/Tools/bad.exe");
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The length is given because the last byte is zero, which would end the text if it were
    // passed as a C string.
    bad.write("MZ\x90\x00", 4);
    // Closed before the start, because Linux refuses to execute a file that is still open for
    // writing, and the failure should come from the contents.
    bad.close();
    bad.setPermissions(bad.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    EXPECT_FALSE(real.start(R"(C:\Tools\bad.exe)", vbNormalFocus));
}

} // namespace
