// The launch submenu: its 15 entries rebuilt from "Launch Menu" at each popup, and their commands.
#include "PanelFixture.h"
#include "app/Program.h"
#include "launch/LaunchMenu.h"
#include <QAction>
#include <QFile>
#include <QMenu>

namespace {

// The box text is compared with this string whole, so the space that ends the first literal and
// the two \r in the second are part of what must match.
const QString kFailure = QStringLiteral(
    "An error has occurred while trying to launch this application! Please reconfigure this item and try "
    "launching it again.\r\r(Note: You can only configure a valid program executable file to be launched.)");

// A test writes items to the store, calls LoadLaunchMenu() to carry them into the menu, triggers
// an entry, and then reads what the fake starter and the fake dialogs recorded.
class LaunchSubmenu : public PanelFixture {
protected:
    // load() has to come first, because the LaunchMenu and the hook below are both set up on the
    // panel.
    void SetUp() override {
        load();
        launch = std::make_unique<LaunchMenu>(*panel);
        // Storing the number of starts, not just counting repaints, captures the order as well:
        // one launch should leave {0}, while a repaint that came after the start would leave {1}.
        panel->hooks().RefreshActiveWindow = [this] {
            refreshesBeforeStart.push_back(fp.starter->starts.size());
        };
    }
    static QString entry(int n) { return QStringLiteral("mnuL%1").arg(n); }
    // A nullptr argument writes nothing, which is not the same as storing an empty text: the key
    // stays as the store had it, so at a position not used before it is missing.
    void item(int n, const char* name, const char* path, const char* style) {
        if (name) stored("Launch Menu", LaunchKey(n, "Name"), QString::fromUtf8(name));
        if (path) stored("Launch Menu", LaunchKey(n, "Path"), QString::fromUtf8(path));
        if (style) stored("Launch Menu", LaunchKey(n, "Style"), QString::fromUtf8(style));
    }
    void choose(int n) { menu().entry(entry(n))->trigger(); }
    // A file that cannot be opened reads as empty bytes, so comparing two calls also notices a
    // settings file that was created and filled in between.
    QByteArray settingsBytes() {
        QFile f(fp.settings().path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // As a member of the derived class it is destroyed before the panel, which belongs to the base
    // fixture and which it was built on.
    std::unique_ptr<LaunchMenu> launch;
    std::vector<size_t> refreshesBeforeStart;  // the number of starts made when each repaint came
};

TEST_F(LaunchSubmenu, EmptyStoreShowsFifteenGreyedPositions) {
    const QStringList others = {"mnuLBar1", "mnuLBar2", "mnuLBar3", "mnuConfigure"};
    menu().SetEnabled("mnuConfigure", false);  // whatever the other entries are, they stay so
    const QString launchCaption = menu().Caption("mnuLaunch");
    launch->LoadLaunchMenu();
    for (int n = 1; n <= 15; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(menu().Caption(entry(n)), "-- n o n e --");
        EXPECT_FALSE(menu().Enabled(entry(n)));
        EXPECT_TRUE(menu().Visible(entry(n)));
        choose(n);
        launch->Launch(n);  // the entry is disabled, so its command is run directly: it does nothing at all
    }
    for (const QString& name : others) EXPECT_TRUE(menu().Visible(name)) << name.toStdString();
    EXPECT_FALSE(menu().Enabled("mnuConfigure"));
    EXPECT_EQ(menu().Caption("mnuLaunch"), launchCaption);
    // Checked after the loop, so these cover both the trigger and the direct Launch() of all
    // fifteen positions.
    EXPECT_TRUE(fp.starter->starts.empty());
    EXPECT_TRUE(fp.dialogs->events.empty());
    EXPECT_TRUE(refreshesBeforeStart.empty());
}

TEST_F(LaunchSubmenu, ConfiguredPositionsShowAndStartWhatIsStored) {
    struct Case {
        int position;
        const char* name;  // nullptr: not stored
        const char* path;
        const char* style;
        bool enabled;
        const char* started;  // nullptr: nothing starts
        int startedStyle;
    };
    // The name alone decides whether an entry is greyed, and only on an exact match: positions 2
    // (capitals) and 3 (an extra space) stay enabled, while position 4 is greyed although it has a
    // path. The path goes to the starter whole, with its spaces and arguments, and a missing one
    // is started as "(none)". A style of "fast", 40000 or none at all becomes 0, but 2 is passed
    // on unchanged.
    const Case cases[] = {
        {1, "Calculator", R"(C:\WINDOWS\calc.exe)", "1", true, R"(C:\WINDOWS\calc.exe)", 1},
        {2, "-- N O N E --", R"(C:\Tools\a.exe)", "3", true, R"(C:\Tools\a.exe)", 3},
        {3, "--  n o n e --", R"(C:\Tools\b.exe)", "6", true, R"(C:\Tools\b.exe)", 6},
        {4, "-- n o n e --", R"(C:\Tools\real.exe)", "1", false, nullptr, 0},
        {5, "Editor", R"(C:\Program Files\Ed\ed.exe C:\Docs\a b.txt)", "1", true,
         R"(C:\Program Files\Ed\ed.exe C:\Docs\a b.txt)", 1},
        {6, "Hidden helper", R"(C:\Tools\svc.exe)", "0", true, R"(C:\Tools\svc.exe)", 0},
        {7, "Style not a number", R"(C:\Tools\c.exe)", "fast", true, R"(C:\Tools\c.exe)", 0},
        {8, "Style out of range", R"(C:\Tools\d.exe)", "40000", true, R"(C:\Tools\d.exe)", 0},
        {9, "Style never stored", R"(C:\Tools\e.exe)", nullptr, true, R"(C:\Tools\e.exe)", 0},
        {10, "Style the desktop cannot honour", R"(C:\Tools\f.exe)", "2", true, R"(C:\Tools\f.exe)", 2},
        {11, "Path never stored", nullptr, "1", true, "(none)", 1},
        {15, "Tom && Jerry", "tj", "1", true, "tj", 1},
    };
    for (const Case& c : cases) item(c.position, c.name, c.path, c.style);
    launch->LoadLaunchMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        // Both records are emptied for each case, so that starts[0] and the expected {0} below
        // speak of this position and not of an earlier one.
        fp.starter->starts.clear();
        refreshesBeforeStart.clear();
        EXPECT_EQ(menu().Caption(entry(c.position)), QString::fromUtf8(c.name));
        EXPECT_EQ(menu().Enabled(entry(c.position)), c.enabled);
        choose(c.position);
        if (!c.started) {
            launch->Launch(c.position);  // a disabled entry ignores the trigger: run its command directly
            EXPECT_TRUE(fp.starter->starts.empty());
            EXPECT_TRUE(refreshesBeforeStart.empty());
            continue;
        }
        ASSERT_EQ(fp.starter->starts.size(), 1u);
        EXPECT_EQ(fp.starter->starts[0].commandLine, QString::fromUtf8(c.started));
        EXPECT_EQ(fp.starter->starts[0].style, c.startedStyle);
        // One element says the repaint came once, and its value 0 says that nothing had been
        // started by then.
        EXPECT_EQ(refreshesBeforeStart, std::vector<size_t>{0});
    }
    // The positions not stored stay empty.
    EXPECT_EQ(menu().Caption(entry(12)), "-- n o n e --");
    EXPECT_FALSE(menu().Enabled(entry(12)));
    EXPECT_TRUE(fp.dialogs->events.empty());
}

TEST_F(LaunchSubmenu, EachPopupShowsWhatTheStoreHoldsThen) {
    item(1, "Old", R"(C:\Tools\old.exe)", "1");
    launch->LoadLaunchMenu();
    EXPECT_EQ(menu().Caption(entry(1)), "Old");

    // Saved by the editor: the next popup shows it.
    item(1, "New", R"(C:\Tools\new.exe)", "3");
    // Writing to the store does not touch the menu; the old caption stays until the next
    // LoadLaunchMenu().
    EXPECT_EQ(menu().Caption(entry(1)), "Old");
    launch->LoadLaunchMenu();
    EXPECT_EQ(menu().Caption(entry(1)), "New");

    // Changed in the editor and not saved: the popup reads the store over it before any launch.
    launch->launchItems()[0] = {"Unsaved", R"(C:\Tools\unsaved.exe)", 1};
    launch->LoadLaunchMenu();
    choose(1);
    ASSERT_EQ(fp.starter->starts.size(), 1u);
    EXPECT_EQ(fp.starter->starts[0].commandLine, R"(C:\Tools\new.exe)");
    // Style 3 belongs to the stored item, whereas the unsaved one had 1, so the whole item was
    // replaced and not just its path.
    EXPECT_EQ(fp.starter->starts[0].style, 3);

    // Emptied again in the store.
    item(1, "-- n o n e --", "", "0");
    launch->LoadLaunchMenu();
    EXPECT_FALSE(menu().Enabled(entry(1)));
}

TEST_F(LaunchSubmenu, AFailedStartBeepsAndExplainsAndChangesNothing) {
    item(4, "Broken", "(none)", "1");
    launch->LoadLaunchMenu();
    // Taken after the load, so the comparison at the end covers the failed launch alone.
    const QByteArray before = settingsBytes();
    fp.starter->fails = true;
    choose(4);
    EXPECT_EQ(fp.starter->starts.size(), 1u);  // one attempt, no second try
    // The events are kept in the order they came, so this also requires the beep to precede the
    // box.
    EXPECT_EQ(fp.dialogs->events, (std::vector<QString>{"beep", "box"}));
    ASSERT_EQ(fp.dialogs->boxes.size(), 1u);
    EXPECT_EQ(fp.dialogs->boxes[0].text, kFailure);
    EXPECT_EQ(fp.dialogs->boxes[0].style, 48);
    EXPECT_EQ(fp.dialogs->boxes[0].title, "vantaSTRIP42");
    EXPECT_EQ(menu().Caption(entry(4)), "Broken");
    EXPECT_TRUE(menu().Enabled(entry(4)));
    // The array counts from 0 and the menu from 1, so position 4 is element 3.
    EXPECT_EQ(launch->launchItems()[3].LaunchPath, "(none)");
    EXPECT_EQ(settingsBytes(), before);
}

TEST_F(LaunchSubmenu, StartsWithoutAnActiveWindowAndWritesNothing) {
    panel->hooks().RefreshActiveWindow = nullptr;  // opened from the tray: no window of ours is active
    item(2, "Tool", R"(C:\Tools\tool.exe)", "1");
    // Taken before the load here, so neither filling the submenu nor the launch may write to the
    // settings.
    const QByteArray before = settingsBytes();
    launch->LoadLaunchMenu();
    choose(2);
    EXPECT_EQ(fp.starter->starts.size(), 1u);
    EXPECT_EQ(settingsBytes(), before);
}

// The program's own wiring: every popup, from the panel or from the icon, rebuilds the submenu.
TEST_F(LaunchSubmenu, TheProgramLoadsTheSubmenuAtEveryPopup) {
    // The fixture's own menu and panel go first, in that order, and the program then builds its
    // own on the same fake platform.
    launch.reset();
    panel.reset();
    Program program(fp.platform);
    program.Start();
    // Stored after Start(), so the caption can reach the menu only through the popup that follows.
    item(3, "Notes", R"(C:\WINDOWS\notepad.exe C:\Docs\todo.txt)", "1");
    program.clock().PopupMainMenu(true);
    program.clock().menu().menu("mnuPrimary1")->hide();
    EXPECT_EQ(program.clock().menu().Caption(entry(3)), "Notes");
    EXPECT_TRUE(program.clock().menu().Enabled(entry(3)));

    item(3, "Notes again", R"(C:\WINDOWS\notepad.exe)", "3");
    program.clock().PopupMainMenu(false);
    program.clock().menu().menu("mnuPrimary1")->hide();
    EXPECT_EQ(program.clock().menu().Caption(entry(3)), "Notes again");
    program.clock().menu().entry(entry(3))->trigger();
    ASSERT_EQ(fp.starter->starts.size(), 1u);
    EXPECT_EQ(fp.starter->starts[0].commandLine, R"(C:\WINDOWS\notepad.exe)");
    EXPECT_EQ(fp.starter->starts[0].style, 3);
}

}  // namespace
