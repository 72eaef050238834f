// The "Add-i&ns" submenu: its entries rebuilt from "Addin" at each popup, the add-in commands
// started from the install folder, and the naming of the add-in files.
#include "ExploringFixture.h"

namespace {

// Both failure tests expect this one text: when the start is attempted and fails, and when the
// stored name is refused before any start.
const QString kFailure = QStringLiteral(
    "An error has occurred while trying to launch this Add-in module! Please reconfigure this module and try "
    "launching it again. If the problem persist, please contact the vendor of the software.");

// Entries and their name keys count from 1, so entry(3) is mnuAddin3 and its module name sits in
// key Addin3. The number of entries is a separate key, plain "Addin" in the same section.
class AddinSubmenu : public ExploringFixture {
protected:
    static QString entry(int n) { return QStringLiteral("mnuAddin%1").arg(n); }
    // Writes list[0] to Addin1, list[1] to Addin2 and so on. Neither the count nor keys past the
    // end of the list are touched, so a test stores the count itself.
    void names(const QStringList& list) {
        for (int k = 1; k <= list.size(); ++k) stored("Addin", QStringLiteral("Addin%1").arg(k), list[k - 1]);
    }
};

TEST_F(AddinSubmenu, TheCountDecidesWhichEntriesShow) {
    struct Case {
        const char* count;  // nullptr: not stored
        int shown;
    };
    // A count works when it is a whole number from 1 to 10, and "3.0" passes as 3. Other values
    // show nothing: "11" is not cut down to ten entries, nor "2.5" to two.
    const Case cases[] = {
        {nullptr, 0}, {"0", 0},  {"3", 3},   {"10", 10}, {"11", 0},    {"25", 0},
        {"2.5", 0},   {"-1", 0}, {"3.0", 3}, {"", 0},    {"three", 0}, {"1", 1},
    };
    QStringList list;
    // Eleven names for ten entries: the count 11 then shows nothing because of its range, not
    // because a name is missing.
    for (int k = 1; k <= 11; ++k) list << QStringLiteral("Module%1").arg(k);
    names(list);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count ? c.count : "(missing)");
        // An absent key and a stored empty text are separate cases, so nullptr has to remove the
        // key instead of storing "".
        if (c.count)
            stored("Addin", "Addin", QString::fromUtf8(c.count));
        else
            fp.settings().removeKey(kAppName, "Addin", "Addin");
        // With all ten visible beforehand, the loader has to hide entries as well as show them:
        // for "3", entries 4 to 10 must disappear.
        for (int k = 1; k <= 10; ++k) menu().SetVisible(entry(k), true);  // what the last popup left
        addins->LoadAddinMenu();
        EXPECT_EQ(shown("mnuAddin", 10), upTo(c.shown));
        // The separator goes when no module is listed, while the configure entry stays, so add-ins
        // can still be set up from an empty submenu.
        EXPECT_EQ(menu().Visible("mnuAddinBar1"), c.shown > 0);
        EXPECT_TRUE(menu().Visible("mnuAddin"));
        EXPECT_EQ(menu().Caption("mnuAddin"), "&Configure Add-ins...");
        for (int k = 1; k <= c.shown; ++k) EXPECT_EQ(menu().Caption(entry(k)), list[k - 1]) << k;
    }
    // Unusable counts are passed over silently; no dialog may have come up in any of the cases.
    EXPECT_TRUE(fp.dialogs->events.empty());
}

TEST_F(AddinSubmenu, AShrinkingListHidesTheRestAndMissingNamesShowNone) {
    stored("Addin", "Addin", "5");
    names({"Clock", "Notes", "Zip", "Four", "Five"});
    addins->LoadAddinMenu();
    EXPECT_EQ(shown("mnuAddin", 10), upTo(5));

    // Just the count drops. Addin3 to Addin5 are still stored, so those entries vanish because of
    // the count alone.
    stored("Addin", "Addin", "2");
    addins->LoadAddinMenu();
    EXPECT_EQ(shown("mnuAddin", 10), upTo(2));
    EXPECT_EQ(menu().Caption(entry(4)), "Four");  // hidden, as it was

    stored("Addin", "Addin", "3");
    // Now the count is 3 but the third name is gone: its caption becomes "(none)", and the
    // neighbouring entry keeps its own name.
    fp.settings().removeKey(kAppName, "Addin", "Addin3");
    addins->LoadAddinMenu();
    EXPECT_EQ(menu().Caption(entry(3)), "(none)");
    EXPECT_EQ(menu().Caption(entry(2)), "Notes");
}

TEST_F(AddinSubmenu, EachCommandStartsItsModuleFromTheInstallFolderNormally) {
    struct Case {
        const char* installPath;  // nullptr: not stored
        const char* name;         // nullptr: not stored
        const char* started;
    };
    // The started path is the folder, a backslash, the name and ".vse". The backslash is added
    // even after "C:\", which gives two in a row. Without a stored folder the default one is used,
    // and without a stored name the file is "0.vse".
    const Case cases[] = {
        {"D:\\Tools\\Strip", "Clock", "D:\\Tools\\Strip\\Clock.vse"},
        {"C:\\", "Clock", "C:\\\\Clock.vse"},
        {nullptr, "Clock", "c:\\Program Files\\vantaSTRIP42\\Clock.vse"},
        {"D:\\Tools\\Strip", nullptr, "D:\\Tools\\Strip\\0.vse"},
        {"D:\\Tools\\Strip", "World Clock", "D:\\Tools\\Strip\\World Clock.vse"},
        {"D:\\Tools\\Strip", "..", "D:\\Tools\\Strip\\...vse"},  // a file name, still in the folder
    };
    stored("Addin", "Addin", "10");
    // Each case takes the next entry, so the six cases also try the commands of entries 1 to 6.
    int n = 0;
    for (const Case& c : cases) {
        ++n;
        SCOPED_TRACE(c.started);
        forget();
        if (c.installPath)
            stored("Version", "InstallPath", QString::fromUtf8(c.installPath));
        else
            fp.settings().removeKey(kAppName, "Version", "InstallPath");
        // The caption is not used: the name is read at the click.
        stored("Addin", QStringLiteral("Addin%1").arg(n), "Before");
        addins->LoadAddinMenu();
        if (c.name)
            stored("Addin", QStringLiteral("Addin%1").arg(n), QString::fromUtf8(c.name));
        else
            fp.settings().removeKey(kAppName, "Addin", QStringLiteral("Addin%1").arg(n));
        // Taken after the name was changed, so a difference later could come only from the click.
        const QByteArray before = settingsBytes();
        choose(entry(n));
        expectOneStart(QString::fromUtf8(c.started), 1);
        // One refresh, noted while 0 starts had been made: the active window is refreshed before
        // the module starts.
        EXPECT_EQ(refreshesBeforeStart, std::vector<size_t>{0});
        EXPECT_TRUE(fp.dialogs->events.empty());
        EXPECT_EQ(settingsBytes(), before);
    }
    // The tenth entry has its own command too.
    forget();
    // No popup comes between storing the name and the click. The install folder is still the one
    // from the last case.
    stored("Addin", "Addin10", "Last");
    choose(entry(10));
    expectOneStart("D:\\Tools\\Strip\\Last.vse", 1);
}

TEST_F(AddinSubmenu, AModuleThatDoesNotStartBeepsAndExplainsAndChangesNothing) {
    stored("Version", "InstallPath", "D:\\Tools\\Strip");
    stored("Addin", "Addin", "1");
    names({"Deleted"});
    addins->LoadAddinMenu();
    const QByteArray before = settingsBytes();
    // Set after the popup, so the entry is already listed when its start fails.
    fp.starter->fails = true;
    choose(entry(1));
    expectOneStart("D:\\Tools\\Strip\\Deleted.vse", 1);  // one attempt
    expectFailureBox(kFailure);
    EXPECT_EQ(settingsBytes(), before);
    // A failed start leaves the entry in the menu with its name, so it can be chosen again.
    EXPECT_TRUE(menu().Visible(entry(1)));
    EXPECT_EQ(menu().Caption(entry(1)), "Deleted");
}

// A stored name is the file's name in the install folder: one that would lead out of it, or is
// no file name, is not started.
TEST_F(AddinSubmenu, ANameThatLeavesTheInstallFolderIsNotStarted) {
    stored("Version", "InstallPath", "D:\\Tools\\Strip");
    stored("Addin", "Addin", "1");
    addins->LoadAddinMenu();
    // Backslashes, slashes, a drive colon, wildcards, quotes, pipes and control characters are
    // each refused. The plain ".." of the earlier test passes because ".vse" turns it into the
    // file name "...vse".
    const char* names[] = {"..\\..\\bin\\sh",  "../../bin/sh", "sub\\Clock", "C:evil",
                           "D:\\Other\\Clock", "a|b",          "a\"b",       "a*",
                           "line\nx",          "tab\tx"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        forget();
        stored("Addin", "Addin1", QString::fromUtf8(name));
        const QByteArray before = settingsBytes();
        choose(entry(1));
        EXPECT_TRUE(fp.starter->starts.empty());
        // The refresh still takes place once for a refused name; only the start is left out.
        EXPECT_EQ(refreshesBeforeStart.size(), 1u);
        expectFailureBox(kFailure);
        EXPECT_EQ(settingsBytes(), before);
    }
}

TEST_F(AddinSubmenu, AModuleStartsWithoutAnActiveWindow) {
    // With the hook empty, the command must skip the refresh and still start the module.
    panel->hooks().RefreshActiveWindow = nullptr;
    stored("Version", "InstallPath", "D:\\Tools\\Strip");
    stored("Addin", "Addin", "1");
    names({"Clock"});
    // No popup was loaded here: the command works from the stored name alone.
    choose(entry(1));
    expectOneStart("D:\\Tools\\Strip\\Clock.vse", 1);
}

TEST(AddinFiles, TheNameTheCopyAndTheModuleOfAChosenFile) {
    struct Case {
        const char* title;  // of the chosen file
        const char* name;
        const char* copy;
        const char* module;  // in the install folder C:\Strip
    };
    // The name loses the ending, whatever it is. The copy gets "e" as its last character, so
    // "Clock.VSA" becomes "Clock.VSe" and "Clock.exe" stays as it is. The module path is built
    // from the name with a fresh ".vse".
    const Case cases[] = {
        {"Clock.vsa", "Clock", "Clock.vse", "C:\\Strip\\Clock.vse"},
        {"World Clock.vsa", "World Clock", "World Clock.vse", "C:\\Strip\\World Clock.vse"},
        // Another ending keeps it in the copy, so the module looked for is never there.
        {"Clock.exe", "Clock", "Clock.exe", "C:\\Strip\\Clock.vse"},
        {"Clock.VSA", "Clock", "Clock.VSe", "C:\\Strip\\Clock.vse"},
        {"a.vsa", "a", "a.vse", "C:\\Strip\\a.vse"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const QString name = AddinName(QString::fromUtf8(c.title));
        EXPECT_EQ(name, QString::fromUtf8(c.name));
        EXPECT_EQ(AddinCopyTitle(QString::fromUtf8(c.title)), QString::fromUtf8(c.copy));
        EXPECT_EQ(AddinModulePath("C:\\Strip", name), QString::fromUtf8(c.module));
    }
    // A name with a separator gives no path at all, instead of one outside the folder.
    EXPECT_EQ(AddinModulePath("C:\\Strip", "..\\Clock"), std::nullopt);
}

}  // namespace
