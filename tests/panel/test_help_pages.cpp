// The help pages the program ships: one for the contents and one for each dialog's context.
#include "PanelFixture.h"
#include "platform/DesktopHelp.h"
#include <QFile>
#include <QTemporaryDir>

TEST(HelpPages, EveryContextHasItsOwnPage) {
    FakePlatform fp;
    frmClock panel(fp.platform);  // the panel's library carries the pages
    QTemporaryDir cache;
    DesktopHelp help(cache.path());
    struct Case {
        std::optional<int> context;
        const char* title;
    } cases[] = {
        {std::nullopt, "<title>vantaSTRIP42 help</title>"},
        {5, "<title>Preferences"},
        {6, "<title>Configure Launch Menu"},
        {8, "<title>Alarms"},
        {10, "<title>Configure Add-ins"},
        {11, "<title>Exploring Setup"},
    };
    for (const Case& c : cases) {
        const QString page = help.preparePage(c.context);
        ASSERT_FALSE(page.isEmpty()) << c.title;
        EXPECT_TRUE(page.startsWith(cache.path())) << page.toStdString();
        QFile f(page);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << page.toStdString();
        EXPECT_TRUE(f.readAll().contains(c.title)) << c.title;
    }
}
