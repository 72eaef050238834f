// The program's own wiring: every popup of the main menu, from the panel or from the icon,
// rebuilds the add-in and Exploring submenus, choosing the form by "Exploring"/FullPath.
#include "PanelFixture.h"
#include "app/Program.h"
#include <QAction>
#include <QMenu>

namespace {

// Runs the whole Program on the fake platform. Each popup goes through the clock's
// PopupMainMenu(), and the tests then read captions and visibility from the menu object, which
// keeps them after the menu is hidden.
class ProgramMenus : public PanelFixture {
protected:
    void SetUp() override {
        program = std::make_unique<Program>(fp.platform);
        program->Start();
        // Stored after Start(), so these entries can reach the menus only if a popup reads the
        // store again.
        stored("Exploring", "Items", "2");
        stored("Exploring", "EItem1", "C:\\Windows\\Desktop");
        stored("Exploring", "EItems1", "Desktop (C:)");
        stored("Exploring", "EItem2", "D:\\Work");
        stored("Exploring", "EItems2", "Work (D:)");
        stored("Addin", "Addin", "3");
        stored("Addin", "Addin1", "Clock");
        stored("Addin", "Addin2", "Notes");
        stored("Addin", "Addin3", "Zip");
    }
    frmMenu& menus() { return program->clock().menu(); }
    void popup(bool full) {
        program->clock().PopupMainMenu(full);
        // Hidden at once, so that no open menu is left over for the next popup.
        menus().menu("mnuPrimary1")->hide();
    }

    // A member of the derived class, so it is destroyed before the fake platform in the base class
    // that it refers to.
    std::unique_ptr<Program> program;
};

// The captions are full paths when FullPath is missing or exactly "Yes"; "yes", "No" and an empty
// value give the short names.
TEST_F(ProgramMenus, EveryPopupRebuildsBothSubmenusInTheStoredForm) {
    struct Case {
        const char* fullPath;  // nullptr: not stored
        bool full;
        const char* first;  // the caption of mnuExploring1
    };
    const Case cases[] = {
        {nullptr, true, "C:\\Windows\\Desktop"},
        {"Yes", false, "C:\\Windows\\Desktop"},
        {"yes", true, "Desktop (C:)"},
        {"No", false, "Desktop (C:)"},
        {"", true, "Desktop (C:)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fullPath ? c.fullPath : "(missing)");
        if (c.fullPath)
            stored("Exploring", "FullPath", QString::fromUtf8(c.fullPath));
        else
            fp.settings().removeKey(kAppName, "Exploring", "FullPath");
        popup(c.full);
        EXPECT_EQ(menus().Caption("mnuExploring1"), QString::fromUtf8(c.first));
        EXPECT_TRUE(menus().Visible("mnuExploring2"));
        // Two entries are stored, so the third slot must be hidden.
        EXPECT_FALSE(menus().Visible("mnuExploring3"));
        EXPECT_TRUE(menus().Visible("mnuExploringBar1"));
        EXPECT_EQ(menus().Caption("mnuAddin3"), "Zip");
        EXPECT_TRUE(menus().Visible("mnuAddin3"));
        EXPECT_FALSE(menus().Visible("mnuAddin4"));
        EXPECT_TRUE(menus().Visible("mnuAddinBar1"));
        // The two submenus belong to the full menu only.
        EXPECT_EQ(menus().Visible("mnuExploring"), c.full);
        EXPECT_EQ(menus().Visible("mnuAddins"), c.full);
    }

    // A change in the store shows at the next popup.
    stored("Addin", "Addin", "0");
    // The counts alone go to 0 while the entry keys remain, so entries and separator bars must
    // follow the count. The fixed commands stay visible.
    stored("Exploring", "Items", "0");
    popup(true);
    EXPECT_FALSE(menus().Visible("mnuAddin1"));
    EXPECT_FALSE(menus().Visible("mnuAddinBar1"));
    EXPECT_FALSE(menus().Visible("mnuExploring1"));
    EXPECT_FALSE(menus().Visible("mnuExploringBar1"));
    EXPECT_TRUE(menus().Visible("mnuExploringSetup"));
    EXPECT_TRUE(menus().Visible("mnuAddin"));
}

// The caption plays no part in what is started: with FullPath = No the entry reads "Work (D:)",
// yet Explorer is given the stored path D:\Work. The add-in line is built from the install folder,
// a backslash, the stored name and ".vse".
TEST_F(ProgramMenus, TheEntriesStartTheirFolderAndModule) {
    stored("Version", "InstallPath", "D:\\Tools\\Strip");
    stored("Exploring", "FullPath", "No");
    popup(false);
    menus().entry("mnuExploring2")->trigger();
    menus().entry("mnuAddin2")->trigger();
    // Both starts must be on record before they are read by index, in the order of the triggers.
    ASSERT_EQ(fp.starter->starts.size(), 2u);
    EXPECT_EQ(fp.starter->starts[0].commandLine, "C:\\WINDOWS\\explorer.exe /e,D:\\Work");
    EXPECT_EQ(fp.starter->starts[0].style, 3);
    EXPECT_EQ(fp.starter->starts[1].commandLine, "D:\\Tools\\Strip\\Notes.vse");
    EXPECT_EQ(fp.starter->starts[1].style, 1);
    EXPECT_TRUE(fp.dialogs->events.empty());
}

}  // namespace
