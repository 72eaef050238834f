// The "Expl&oring..." submenu: its entries rebuilt from "Exploring" by either loader, and the
// folder commands with their command lines and their failure.
#include "ExploringFixture.h"

namespace {

// Expected both when Explorer's start fails and when no Windows folder is known. The two carriage
// returns are part of the compared text.
const QString kFailure = QStringLiteral(
    "An error has occurred while trying to launch Explorer to this folder. The folder may no longer exist, "
    "please verify and reconfigure this item.\r\rIf the problem persist, please contact the vendor of the "
    "software.");

// Each folder has two keys with the same number: EItem holds the path and EItems the short name. A
// loader takes its captions from one of them, but the command always opens the path in EItem, so
// caption and target can differ.
class ExploringSubmenu : public ExploringFixture {
protected:
    static QString entry(int n) { return QStringLiteral("mnuExploring%1").arg(n); }
    // Writes both keys of folder n. Tests that need one of the two missing call stored() directly.
    void folder(int n, const QString& path, const QString& shortName) {
        stored("Exploring", QStringLiteral("EItem%1").arg(n), path);
        stored("Exploring", QStringLiteral("EItems%1").arg(n), shortName);
    }
    // Folders 1 to 21 stored, so that a count never runs out of keys.
    void storeFolders() {
        // One folder more than the twenty entries, so the count 21 is refused for its range and
        // not for a missing key.
        for (int n = 1; n <= 21; ++n)
            folder(n, QStringLiteral("C:\\Folder%1").arg(n), QStringLiteral("Folder%1 (C:)").arg(n));
    }
};

TEST_F(ExploringSubmenu, TheCountDecidesWhichEntriesShowInBothForms) {
    struct Case {
        const char* items;  // nullptr: not stored
        int shown;
    };
    // Whole numbers from 1 to 20 count, "3.0" included. Fractions are not rounded: "20.000001"
    // does not become 20, nor "0.5" become 1; both show nothing.
    const Case cases[] = {
        {nullptr, 0}, {"0", 0},   {"3", 3},    {"20", 20}, {"21", 0},        {"-1", 0},
        {"2.5", 0},   {"3.0", 3}, {"many", 0}, {"", 0},    {"20.000001", 0}, {"0.5", 0},
    };
    storeFolders();
    using Loader = void (ExploringFolders::*)();
    // Pairs each loader with the caption pattern it should give. For entry 3 the full path form
    // expects "C:\Folder3" and the short form "Folder3 (C:)", so a loader reading the wrong key
    // fails.
    const struct {
        Loader load;
        const char* caption;  // the key each caption is read from
    } forms[] = {{&ExploringFolders::LoadExploringFullPath, "C:\\Folder%1"},
                 {&ExploringFolders::LoadExploringShortName, "Folder%1 (C:)"}};
    for (const auto& form : forms) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << form.caption << " Items=" << (c.items ? c.items : "(missing)"));
            // A missing count is made by removing the key, since the previous case, or the
            // previous form, may have left a value there.
            if (c.items)
                stored("Exploring", "Items", QString::fromUtf8(c.items));
            else
                fp.settings().removeKey(kAppName, "Exploring", "Items");
            // Whatever the last popup showed, the loader starts from all hidden.
            for (int k = 1; k <= 20; ++k) menu().SetVisible(entry(k), true);
            (exploring.get()->*form.load)();
            EXPECT_EQ(shown("mnuExploring", 20), upTo(c.shown));
            // The separator shows only above at least one folder, while the setup entry stays in
            // the empty submenu too.
            EXPECT_EQ(menu().Visible("mnuExploringBar1"), c.shown > 0);
            EXPECT_TRUE(menu().Visible("mnuExploringSetup"));
            for (int k = 1; k <= c.shown; ++k)
                EXPECT_EQ(menu().Caption(entry(k)), QString::fromLatin1(form.caption).arg(k)) << k;
        }
    }
    EXPECT_TRUE(fp.dialogs->events.empty());
}

TEST_F(ExploringSubmenu, HiddenEntriesKeepTheirCaptionsAndTheStoreIsReadAtEveryPopup) {
    storeFolders();
    stored("Exploring", "Items", "5");
    exploring->LoadExploringFullPath();
    EXPECT_EQ(menu().Caption(entry(5)), "C:\\Folder5");

    // Count and loader both change. Entries 1 and 2 get short names, while entry 5 keeps the full
    // path the first loader gave it.
    stored("Exploring", "Items", "2");
    exploring->LoadExploringShortName();
    EXPECT_EQ(shown("mnuExploring", 20), upTo(2));
    EXPECT_EQ(menu().Caption(entry(2)), "Folder2 (C:)");
    EXPECT_EQ(menu().Caption(entry(5)), "C:\\Folder5");  // hidden, as it was
    EXPECT_EQ(menu().Caption(entry(6)), "Exploring6");   // never shown: the design caption

    // A folder's keys deleted through the maintenance dialog show "error" at the next popup.
    fp.settings().removeKey(kAppName, "Exploring", "EItem2");
    // The count is still 2, so the entry is filled although its path is gone. The full path loader
    // is the one that reads the removed key.
    exploring->LoadExploringFullPath();
    EXPECT_EQ(menu().Caption(entry(2)), "error");
}

// Folder 1 has both keys, folder 2 only the short name and folder 3 only the path, so each loader
// meets exactly one gap, and not the same one.
TEST_F(ExploringSubmenu, MissingCaptionKeysShowErrorWhileTheCommandOpensTheStoredFolder) {
    stored("Exploring", "Items", "3");
    folder(1, "C:\\Windows\\Desktop", "Desktop (C:)");
    stored("Exploring", "EItems2", "Docs (D:)");  // its path is missing
    stored("Exploring", "EItem3", "D:\\Work");    // its short name is missing

    exploring->LoadExploringFullPath();
    EXPECT_EQ(menu().Caption(entry(1)), "C:\\Windows\\Desktop");
    EXPECT_EQ(menu().Caption(entry(2)), "error");
    EXPECT_EQ(menu().Caption(entry(3)), "D:\\Work");
    exploring->LoadExploringShortName();
    EXPECT_EQ(menu().Caption(entry(1)), "Desktop (C:)");
    EXPECT_EQ(menu().Caption(entry(2)), "Docs (D:)");
    EXPECT_EQ(menu().Caption(entry(3)), "error");

    // The caption reads "error" at this moment, but the path is stored, so the right folder opens.
    choose(entry(3));
    expectOneStart("C:\\WINDOWS\\explorer.exe /e,D:\\Work", 3);
    forget();
    // The reverse case: the caption is the good "Docs (D:)", but the path is missing, and the
    // substitute text "error" is handed to Explorer as the folder.
    choose(entry(2));
    expectOneStart("C:\\WINDOWS\\explorer.exe /e,error", 3);
}

TEST_F(ExploringSubmenu, EachFolderCommandStartsExplorerMaximisedOnTheFolderStoredAtTheClick) {
    struct Case {
        const char* windowsDir;  // as the system reports it
        const char* path;
        const char* started;
    };
    // The Windows folder is put in upper case and the stored path is left as typed. "D:\" gets no
    // second backslash. Blanks and "&" go through without quotes, and an empty path leaves nothing
    // after "/e,".
    const Case cases[] = {
        {"C:\\WINDOWS", "C:\\Windows\\Desktop", "C:\\WINDOWS\\explorer.exe /e,C:\\Windows\\Desktop"},
        {"c:\\winnt", "C:\\Windows\\Desktop", "C:\\WINNT\\explorer.exe /e,C:\\Windows\\Desktop"},
        {"D:\\", "C:\\", "D:\\explorer.exe /e,C:\\"},
        {"C:\\WINDOWS", "D:\\My Documents\\Tom & Jerry",
         "C:\\WINDOWS\\explorer.exe /e,D:\\My Documents\\Tom & Jerry"},
        {"C:\\WINDOWS", "c:\\lower case\\Mixed", "C:\\WINDOWS\\explorer.exe /e,c:\\lower case\\Mixed"},
        {"C:\\WINDOWS", "", "C:\\WINDOWS\\explorer.exe /e,"},
    };
    // Moves to a new entry for each case, so entries 1 to 6 each have their own command tried.
    int n = 0;
    for (const Case& c : cases) {
        ++n;
        SCOPED_TRACE(c.path);
        forget();
        fp.system->windowsDir = QString::fromUtf8(c.windowsDir);
        stored("Exploring", "Items", "20");
        // The popup sees "C:\Before" and the click comes after the real path is stored; a command
        // that remembered the popup's value would open the wrong folder.
        stored("Exploring", QStringLiteral("EItem%1").arg(n), "C:\\Before");
        exploring->LoadExploringShortName();
        stored("Exploring", QStringLiteral("EItem%1").arg(n), QString::fromUtf8(c.path));
        const QByteArray before = settingsBytes();
        choose(entry(n));
        // The 3 asks for a maximised window, where the add-in commands ask for 1, a normal one.
        expectOneStart(QString::fromUtf8(c.started), 3);
        // The single refresh was noted with 0 starts made, so it comes before Explorer.
        EXPECT_EQ(refreshesBeforeStart, std::vector<size_t>{0});
        EXPECT_TRUE(fp.dialogs->events.empty());
        EXPECT_EQ(settingsBytes(), before);
    }
    // The twentieth entry has its own command too, and two entries with one path both work.
    forget();
    fp.system->windowsDir = QStringLiteral("C:\\WINDOWS");
    stored("Exploring", "EItem19", "C:\\Same");
    stored("Exploring", "EItem20", "C:\\Same");
    // Nothing is cleared between the two clicks, so both starts must be on record, in the order of
    // the clicks.
    choose(entry(19));
    choose(entry(20));
    ASSERT_EQ(fp.starter->starts.size(), 2u);
    EXPECT_EQ(fp.starter->starts[0].commandLine, "C:\\WINDOWS\\explorer.exe /e,C:\\Same");
    EXPECT_EQ(fp.starter->starts[1].commandLine, "C:\\WINDOWS\\explorer.exe /e,C:\\Same");
}

TEST_F(ExploringSubmenu, AFolderThatCannotBeOpenedBeepsAndExplainsAndChangesNothing) {
    stored("Exploring", "Items", "1");
    folder(1, "C:\\Gone", "Gone (C:)");
    exploring->LoadExploringFullPath();
    const QByteArray before = settingsBytes();

    // The popup already succeeded; only the start at the click fails.
    fp.starter->fails = true;
    choose(entry(1));
    EXPECT_EQ(fp.starter->starts.size(), 1u);  // one attempt
    expectFailureBox(kFailure);
    EXPECT_EQ(settingsBytes(), before);
    // The failed folder keeps its caption and is not dropped from the list.
    EXPECT_EQ(menu().Caption(entry(1)), "C:\\Gone");

    // Without a Windows folder there is no Explorer: the same message, nothing started.
    forget();
    // Starts would work again, so the failure that follows can come only from the missing Windows
    // folder.
    fp.starter->fails = false;
    fp.system->windowsDir.reset();
    choose(entry(1));
    EXPECT_TRUE(fp.starter->starts.empty());
    // The refresh is made even though no start follows it.
    EXPECT_EQ(refreshesBeforeStart, std::vector<size_t>{0});
    expectFailureBox(kFailure);
    EXPECT_EQ(settingsBytes(), before);
}

TEST_F(ExploringSubmenu, AFolderCommandStartsWithoutAnActiveWindow) {
    // An empty hook must be skipped without holding up the start.
    panel->hooks().RefreshActiveWindow = nullptr;  // opened from the tray: no window of ours is active
    stored("Exploring", "Items", "1");
    folder(1, "C:\\Docs", "Docs (C:)");
    // The submenu was never loaded in this test; the click needs only the stored path.
    choose(entry(1));
    expectOneStart("C:\\WINDOWS\\explorer.exe /e,C:\\Docs", 3);
}

TEST(FolderShortName, TheLastNameAndTheDriveInBrackets) {
    struct Case {
        const char* path;
        const char* drive;  // the drive list's text
        const char* shortName;
    };
    // The drive letter is taken from the drive list's text, in upper case and without the label:
    // "c: [SYSTEM]" gives "(C:)". A root folder has no last name, so "C:\" leaves just the blank
    // and the brackets.
    const Case cases[] = {
        {"C:\\Windows\\Desktop", "c: [SYSTEM]", "Desktop (C:)"},
        {"C:\\", "c: [SYSTEM]", " (C:)"},
        {"D:\\Projects\\a b", "d:", "a b (D:)"},
        {"E:\\Music", "E: [DATA]", "Music (E:)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FolderShortName(QString::fromUtf8(c.path), QString::fromUtf8(c.drive)),
                  QString::fromUtf8(c.shortName))
            << c.path;
}

}  // namespace
