// The folder and add-in commands through this desktop's real starter: Explorer opens an
// existing folder in the file manager, an add-in runs from the install folder, and what cannot
// start gives the command's own message. Only the detached start itself is recorded.
#include "DesktopPath.h"
#include "ExploringFixture.h"
#include "platform/LinuxProgramStarter.h"
#include <QDir>
#include <QFileInfo>

namespace {

const QString kExploringFailure = QStringLiteral(
    "An error has occurred while trying to launch Explorer to this folder. The folder may no longer exist, "
    "please verify and reconfigure this item.\r\rIf the problem persist, please contact the vendor of the "
    "software.");
const QString kAddinFailure = QStringLiteral(
    "An error has occurred while trying to launch this Add-in module! Please reconfigure this module and try "
    "launching it again. If the problem persist, please contact the vendor of the software.");

class DesktopCommands : public ExploringFixture {
protected:
    void SetUp() override {
        c_ = fp.drives->nativeRoot(QLatin1Char('C'));
        path_.onPath({"xdg-open"});
        ProcessLauncher launcher = ProcessLauncher::system();
        launcher.startDetached = [this](const QString& program, const QStringList& arguments,
                                        const QString&) {
            started.push_back(program);
            startedArguments.push_back(arguments);
            return true;
        };
        fp.platform.starter =
            std::make_unique<LinuxProgramStarter>(*fp.platform.paths, *fp.platform.system, launcher);
        fp.starter = nullptr;  // the fake is gone: nothing may read it
        ExploringFixture::SetUp();
    }
    static void makeProgram(const QString& path) { ASSERT_TRUE(MakeProgramFile(path)); }

    DesktopPath path_;
    QString c_;  // drive C's folder
    QStringList started;
    std::vector<QStringList> startedArguments;
};

TEST_F(DesktopCommands, ExplorerOpensAnExistingFolderInTheFileManager) {
    QDir().mkpath(c_ + "/My Documents/Work");
    stored("Exploring", "Items", "3");
    stored("Exploring", "EItem1", "C:\\My Documents\\Work");
    stored("Exploring", "EItem2", "c:\\my documents\\WORK");  // matched without regard to case
    stored("Exploring", "EItem3", "C:\\Gone");
    for (int n : {1, 2}) {
        SCOPED_TRACE(n);
        started.clear();
        startedArguments.clear();
        choose(QStringLiteral("mnuExploring%1").arg(n));
        ASSERT_EQ(started.size(), 1);
        EXPECT_EQ(QFileInfo(started[0]).fileName(), "xdg-open");
        EXPECT_EQ(startedArguments[0], QStringList{QFileInfo(c_ + "/My Documents/Work").absoluteFilePath()});
        EXPECT_TRUE(fp.dialogs->events.empty());
    }
    started.clear();
    choose("mnuExploring3");
    EXPECT_TRUE(started.isEmpty());
    expectFailureBox(kExploringFailure);
}

TEST_F(DesktopCommands, AnAddinRunsFromTheInstallFolderAndNowhereElse) {
    // The default install folder, with its blank, as the first start may record another.
    fp.settings().removeKey(kAppName, "Version", "InstallPath");
    const QString install = c_ + "/Program Files/vantaSTRIP42";
    makeProgram(install + "/Clock.vse");
    makeProgram(install + "/Zip.vsa");  // copied under the wrong name: never started
    makeProgram(c_ + "/bin/sh.vse");    // outside the install folder
    stored("Addin", "Addin", "3");
    stored("Addin", "Addin1", "Clock");
    stored("Addin", "Addin2", "Zip");
    stored("Addin", "Addin3", "..\\..\\bin\\sh");

    choose("mnuAddin1");
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(started[0], QFileInfo(install + "/Clock.vse").absoluteFilePath());
    EXPECT_TRUE(startedArguments[0].isEmpty());
    EXPECT_TRUE(fp.dialogs->events.empty());

    for (const char* entry : {"mnuAddin2", "mnuAddin3"}) {
        SCOPED_TRACE(entry);
        started.clear();
        fp.dialogs->events.clear();
        fp.dialogs->boxes.clear();
        choose(entry);
        EXPECT_TRUE(started.isEmpty());
        expectFailureBox(kAddinFailure);
    }
}

}  // namespace
