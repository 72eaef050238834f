// The drive list and the folder list over the fake drives: what they show, how they are set and
// when they report a change.
#include "FakePlatform.h"
#include "controls/DriveList.h"
#include "controls/FolderList.h"
#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The fixture builds a small folder tree under the fake platform's folder and makes C/Work the
// process's current folder, so both lists start from known content. Only drive D is registered
// here; the tests count on C coming with FakePlatform.
class DriveFolderLists : public ::testing::Test {
protected:
    // The old current folder must be read before setCurrent replaces it. It belongs to the whole
    // process, so the destructor puts it back, and does so while fp still exists. mkpath also
    // creates the parents, so C and D themselves come from the longer paths.
    DriveFolderLists() {
        previous_ = QDir::currentPath();
        for (const char* folder :
             {"C/Work/beta", "C/Work/Alpha", "C/Work/gamma", "C/Work/.hidden", "C/Tools", "D/Music"})
            QDir().mkpath(fp.dir.path() + '/' + folder);
        fp.drives->drives.insert(QChar('D'), {fp.dir.path() + "/D", {}});
        QDir::setCurrent(fp.dir.path() + "/C/Work");
    }
    ~DriveFolderLists() override { QDir::setCurrent(previous_); }

    static QStringList texts(const FolderList& list) {
        QStringList out;
        for (int r = 0; r < list.count(); ++r) out << list.item(r)->text();
        return out;
    }
    // The point is in viewport coordinates, so mouse events that use it must go to
    // list.viewport().
    static QPoint centre(FolderList& list, int row) { return list.visualItemRect(list.item(row)).center(); }

    FakePlatform fp;

private:
    QString previous_;
};

TEST_F(DriveFolderLists, TheDriveListShowsEachLetterAndStartsOnTheCurrentDrive) {
    DriveList drives(*fp.platform.drives, *fp.platform.paths);
    ASSERT_EQ(drives.count(), 2);
    EXPECT_EQ(drives.itemText(0), "c: [" + fp.dir.path() + "/C]");
    EXPECT_EQ(drives.itemText(1), "d: [" + fp.dir.path() + "/D]");
    EXPECT_EQ(drives.Drive().left(2), "c:");

    // The starting drive is chosen at construction, so a fresh list is built after the current
    // folder moves to D.
    QDir::setCurrent(fp.dir.path() + "/D/Music");
    EXPECT_EQ(DriveList(*fp.platform.drives, *fp.platform.paths).Drive().left(2), "d:");
}

TEST_F(DriveFolderLists, SettingTheDriveReportsAChangeOnlyForAnotherDrive) {
    DriveList drives(*fp.platform.drives, *fp.platform.paths);
    QSignalSpy changes(&drives, &DriveList::Change);
    struct Case {
        const char* set;
        bool accepted;
        const char* after;
        // A running total, since the spy is never cleared and the rows share one list. "D:" makes
        // it 1, "d: [x]" names the same drive and leaves it at 1, and "C:\Work" goes back to C and
        // makes it 2. The order of the rows therefore matters.
        int changes;
    };
    const Case cases[] = {
        {"c:", true, "c:", 0},       {"D:", true, "d:", 1},  {"d: [x]", true, "d:", 1},
        {"C:\\Work", true, "c:", 2}, {"q:", false, "c:", 2}, {"", false, "c:", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        EXPECT_EQ(drives.setDrive(QString::fromLatin1(c.set)), c.accepted);
        EXPECT_EQ(drives.Drive().left(2), QString::fromLatin1(c.after));
        EXPECT_EQ(changes.count(), c.changes);
    }
}

TEST_F(DriveFolderLists, AFolderShowsItsAncestorsThenItsVisibleSubfoldersInNameOrder) {
    FolderList dir(*fp.platform.drives, *fp.platform.paths);
    ASSERT_TRUE(dir.setPath("c:"));  // the drive alone: its current folder
    EXPECT_EQ(dir.Path(), "C:\\Work");
    // Row 0 is the root, row 1 the open folder, then come its subfolders; .hidden is left out. Row
    // 3 is therefore beta.
    EXPECT_EQ(texts(dir), (QStringList{"C:\\", "Work", "Alpha", "beta", "gamma"}));
    EXPECT_EQ(dir.entryPath(0), "C:\\");
    EXPECT_EQ(dir.entryPath(3), "C:\\Work\\beta");
    EXPECT_EQ(dir.currentRow(), 1);  // the open folder

    // Another drive alone opens at its root; roots keep their backslash, others lose theirs.
    const struct {
        const char* set;
        // The drive letter comes back in upper case, but the folder keeps the case it was given:
        // "c:\work\" gives "C:\work" although the folder was made as "Work".
        const char* path;
    } forms[] = {{"D:", "D:\\"}, {"d:\\", "D:\\"}, {"c:\\work\\", "C:\\work"}, {"C:/Tools", "C:\\Tools"}};
    for (const auto& f : forms) {
        SCOPED_TRACE(f.set);
        ASSERT_TRUE(dir.setPath(QString::fromLatin1(f.set)));
        EXPECT_EQ(dir.Path(), QString::fromLatin1(f.path));
    }
    ASSERT_TRUE(dir.setPath("D:"));
    EXPECT_EQ(texts(dir), (QStringList{"D:\\", "Music"}));
}

TEST_F(DriveFolderLists, AFolderThatCannotBeReadLeavesTheListAsItWas) {
    // A is a known drive whose folder is never created, so it fails on reading, while Q is not a
    // known drive at all.
    fp.drives->drives.insert(QChar('A'), {fp.dir.path() + "/no-disk", {}});
    FolderList dir(*fp.platform.drives, *fp.platform.paths);
    ASSERT_TRUE(dir.setPath("C:\\Work"));
    // The spy starts after the first setPath, so the change to C:\Work is not counted.
    QSignalSpy changes(&dir, &FolderList::Change);
    for (const char* bad : {"A:", "Q:", "C:\\Work\\missing", "Work", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(dir.setPath(QString::fromLatin1(bad)));
        EXPECT_EQ(dir.Path(), "C:\\Work");
        // Five rows: the root, Work and its three visible subfolders.
        EXPECT_EQ(dir.count(), 5);
    }
    EXPECT_EQ(changes.count(), 0);
    EXPECT_TRUE(dir.setPath("C:\\Work"));  // the same folder again: refreshed, no change
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(DriveFolderLists, ADoubleClickOrEnterOpensAnEntryAndASingleClickOnlyHighlightsIt) {
    FolderList dir(*fp.platform.drives, *fp.platform.paths);
    dir.resize(200, 300);
    dir.show();
    ASSERT_TRUE(dir.setPath("C:\\Work"));
    QSignalSpy changes(&dir, &FolderList::Change);

    QTest::mouseClick(dir.viewport(), Qt::LeftButton, {}, centre(dir, 3));
    EXPECT_EQ(dir.Path(), "C:\\Work");
    EXPECT_EQ(changes.count(), 0);

    QTest::mouseDClick(dir.viewport(), Qt::LeftButton, {}, centre(dir, 3));
    EXPECT_EQ(dir.Path(), "C:\\Work\\beta");
    // beta has no subfolders, so only its ancestors and the folder itself remain.
    EXPECT_EQ(texts(dir), (QStringList{"C:\\", "Work", "beta"}));
    EXPECT_EQ(changes.count(), 1);

    dir.setCurrentRow(0);
    QTest::keyClick(&dir, Qt::Key_Return);
    EXPECT_EQ(dir.Path(), "C:\\");
    EXPECT_EQ(changes.count(), 2);
}

}  // namespace
