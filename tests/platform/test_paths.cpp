// Windows-form paths against a file tree of ours: drive C and E are folders of a temporary dir.
#include "platform/Paths.h"
#include "support/FakePlatform.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class PathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp_.isValid());
        root_ = tmp_.path();
        for (const char* d :
             {"C/Tools", "C/Program Files/Some Dir", "C/Mixed", "C/Mnt/Inner", "C/Mnt2", "D/Data"})
            ASSERT_TRUE(QDir().mkpath(root_ + '/' + d));
        for (const char* f :
             {"C/Tools/App.exe", "C/Program Files/Some Dir/x.txt", "C/Mixed/Case", "C/Mixed/case"})
            ASSERT_TRUE(touch(root_ + '/' + f));
        drives_.drives.insert(QChar('C'), {root_ + "/C", {}});
        drives_.drives.insert(QChar('D'), {root_ + "/D", {}});
        drives_.drives.insert(QChar('E'), {root_ + "/C/Mnt", {}});  // a drive inside another
        savedCwd_ = QDir::currentPath();
    }
    void TearDown() override { QDir::setCurrent(savedCwd_); }

    static bool touch(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly);
    }

    QTemporaryDir tmp_;
    QString root_;
    FakeDrives drives_;
    Paths paths_{drives_};
    QString savedCwd_;
};

TEST_F(PathsTest, WindowsFormBecomesNative) {
    struct Case {
        const char* windows;
        const char* native;  // "@" stands for the temporary folder; "" is a failure
    };
    const Case cases[] = {
        {"C:\\Tools\\App.exe", "@/C/Tools/App.exe"},
        {"c:\\tools\\app.EXE", "@/C/Tools/App.exe"},
        {"C:\\program files\\SOME DIR\\X.TXT", "@/C/Program Files/Some Dir/x.txt"},
        {"C:\\Tools\\new.txt", "@/C/Tools/new.txt"},  // a file yet to be made keeps its spelling
        {"C:\\NoSuch\\Sub\\f.txt", "@/C/NoSuch/Sub/f.txt"},
        {"C:\\", "@/C"},
        {"C:", "@/C"},
        {"C:\\Tools\\", "@/C/Tools"},
        {"C:\\\\Tools\\\\\\App.exe", "@/C/Tools/App.exe"},
        {"C:\\Tools\\.\\..\\Tools\\App.exe", "@/C/Tools/App.exe"},
        {"C:\\..\\..\\Tools", "@/C/Tools"},  // never above the drive's root
        {"C:/Tools/App.exe", "@/C/Tools/App.exe"},
        {"d:\\data", "@/D/Data"},
        {"E:\\inner", "@/C/Mnt/Inner"},
        {"C:\\Mixed\\case", "@/C/Mixed/case"},  // an exact spelling wins over another case
        {"C:\\Mixed\\CASE", "@/C/Mixed/Case"},
        {"Q:\\Tools", ""},  // a letter that stands for nothing
        {"\\\\server\\share", ""},
        {"/usr/bin/env", "/usr/bin/env"},  // native paths pass unchanged
        {"plain.txt", "plain.txt"},
        {"", ""},
    };
    for (const Case& c : cases) {
        const QString expected = QString::fromUtf8(c.native).replace('@', root_);
        EXPECT_EQ(paths_.toNative(QString::fromUtf8(c.windows)), expected) << c.windows;
    }
}

TEST_F(PathsTest, RelativeAndRootedFormsUseTheCurrentFolder) {
    ASSERT_TRUE(QDir::setCurrent(root_ + "/C/Tools"));
    EXPECT_EQ(paths_.toNative("..\\program files\\some dir"), root_ + "/C/Program Files/Some Dir");
    EXPECT_EQ(paths_.toNative("\\mixed\\CASE"), root_ + "/C/Mixed/Case");
}

TEST_F(PathsTest, NativeBecomesWindowsFormOnTheDeepestDrive) {
    struct Case {
        const char* native;
        const char* windows;
    };
    const Case cases[] = {
        {"@/C/Tools/App.exe", "C:\\Tools\\App.exe"},
        {"@/C", "C:\\"},
        {"@/C/", "C:\\"},
        {"@/C/Tools/", "C:\\Tools"},
        {"@/D/Data", "D:\\Data"},
        {"@/C/Mnt/Inner", "E:\\Inner"},
        {"@/C/Mnt", "E:\\"},
        {"@/C/Mnt2", "C:\\Mnt2"},  // shares a prefix with E's root but is not under it
        {"@/C/Tools/../Mixed", "C:\\Mixed"},
        {"/usr/bin/env", "/usr/bin/env"},  // on no drive: unchanged
        {"C:\\Already", "C:\\Already"},
        {"@/C/we\\ird/App.exe", "@/C/we\\ird/App.exe"},  // a backslash in a name: no Windows form
        {"@/C/Tools/a\\b.vsa", "@/C/Tools/a\\b.vsa"},
    };
    for (const Case& c : cases) {
        const QString native = QString::fromUtf8(c.native).replace('@', root_);
        EXPECT_EQ(paths_.toWindows(native), QString::fromUtf8(c.windows).replace('@', root_)) << c.native;
    }
}

TEST_F(PathsTest, CurrentFolderEndsInABackslashOnlyAtARoot) {
    ASSERT_TRUE(QDir::setCurrent(root_ + "/C"));
    EXPECT_EQ(paths_.currentFolder(), "C:\\");
    ASSERT_TRUE(QDir::setCurrent(root_ + "/C/Program Files/Some Dir"));
    EXPECT_EQ(paths_.currentFolder(), "C:\\Program Files\\Some Dir");
}

// The install folder is where the note and the add-ins go: never a folder others may write to.
TEST_F(PathsTest, InstallFolderIsTheCurrentOneOnlyWhenItIsTheUsersOwn) {
    const QByteArray savedData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", (root_ + "/C/data home").toUtf8());
    const QString start = root_ + "/C/start";
    ASSERT_TRUE(QDir().mkpath(start));

    struct Case {
        mode_t mode;
        bool givenAway;  // owned by another user (only when we may change owners)
        const char* expected;
    };
    const Case cases[] = {
        {0700, false, "C:\\start"},
        {0755, false, "C:\\start"},
        {0775, false, "C:\\data home\\vantaSTRIP42"},
        {0757, false, "C:\\data home\\vantaSTRIP42"},
        {01777, false, "C:\\data home\\vantaSTRIP42"},  // like /tmp
        {0755, true, "C:\\data home\\vantaSTRIP42"},
    };
    for (const Case& c : cases) {
        if (c.givenAway && geteuid() != 0) continue;
        const QByteArray s = start.toLocal8Bit();
        ASSERT_EQ(chmod(s.constData(), c.mode), 0);
        ASSERT_EQ(chown(s.constData(), c.givenAway ? 65534 : geteuid(), gid_t(-1)), 0);
        ASSERT_TRUE(QDir::setCurrent(start));
        EXPECT_EQ(paths_.installFolder(), QString::fromUtf8(c.expected)) << std::oct << c.mode;
        QDir::setCurrent(savedCwd_);
    }
    EXPECT_TRUE(QFileInfo(root_ + "/C/data home/vantaSTRIP42").isDir());

    if (savedData.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", savedData);
}

}  // namespace
