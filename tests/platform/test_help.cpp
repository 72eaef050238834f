// Help pages are copied out of the program, pictures and all, so the browser can open them.
#include "platform/DesktopHelp.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The parent folders are made first because QFile does not create them. The path must contain a
// slash.
bool write(const QString& path, const QByteArray& text) {
    QDir().mkpath(path.left(path.lastIndexOf('/')));
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

// A missing file reads as empty, so a copy that was not made shows up as a mismatch below.
QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(DesktopHelpTest, ThePageOrElseTheContentsIsCopiedWithWhatItNeeds) {
    QTemporaryDir pages, cache;
    ASSERT_TRUE(write(pages.path() + "/contents.html", "contents"));
    ASSERT_TRUE(write(pages.path() + "/5.html", "preferences <img src='img/p.png'>"));
    ASSERT_TRUE(write(pages.path() + "/img/p.png", "png"));
    // QFile::copy refuses to replace an existing file, so this leftover proves that the page is
    // really renewed.
    ASSERT_TRUE(write(cache.path() + "/5.html", "stale page of an older version"));
    const DesktopHelp help(cache.path(), pages.path());

    EXPECT_EQ(help.preparePage(5), cache.path() + "/5.html");
    EXPECT_EQ(read(cache.path() + "/5.html"), "preferences <img src='img/p.png'>");
    EXPECT_EQ(read(cache.path() + "/img/p.png"), "png");
    // A page number without a file and no number at all both fall back to the contents.
    EXPECT_EQ(help.preparePage(99), cache.path() + "/contents.html");
    EXPECT_EQ(help.preparePage(std::nullopt), cache.path() + "/contents.html");
    EXPECT_EQ(read(cache.path() + "/contents.html"), "contents");
}

// With neither the page nor the contents to copy, the empty path is the sign of failure.
TEST(DesktopHelpTest, NoPagesOpenNothing) {
    QTemporaryDir pages, cache;
    EXPECT_TRUE(DesktopHelp(cache.path(), pages.path()).preparePage(5).isEmpty());
}

// The viewer is started with the page; one that cannot start, or says by its exit code that no
// program could show the page, is reported once, and one that shows it is not reported at all.
TEST(DesktopHelpTest, AViewerThatCannotShowThePageIsReportedOnce) {
    QTemporaryDir pages, cache, tools;
    ASSERT_TRUE(write(pages.path() + "/contents.html", "contents"));
    ASSERT_TRUE(write(pages.path() + "/5.html", "preferences"));
    struct Case {
        const char* name;
        int exitCode;  // -1: no such program
        bool reported;
    };
    for (const Case c : {Case{"shows", 0, false}, Case{"no-program", 3, true}, Case{"gave-up", 4, true},
                         Case{"missing", -1, true}}) {
        const QString viewer = tools.path() + '/' + c.name;
        const QString marker = viewer + ".page";
        if (c.exitCode >= 0) {
            ASSERT_TRUE(write(viewer, "#!/bin/sh\nprintf '%s' \"$1\" > \"$0.page\"\nexit " +
                                          QByteArray::number(c.exitCode) + "\n"));
            QFile::setPermissions(viewer, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        }
        std::vector<QString> reports;
        {
            DesktopHelp help(cache.path(), pages.path(), viewer);
            help.show(5, [&](const QString& why) { reports.push_back(why); });
            if (c.exitCode >= 0) {
                EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(marker); }, 5000)) << c.name;
                EXPECT_EQ(read(marker), (cache.path() + "/5.html").toUtf8()) << c.name;
            }
            if (c.reported) EXPECT_TRUE(QTest::qWaitFor([&] { return !reports.empty(); }, 5000)) << c.name;
            // Time for the viewer's end to be seen, and for a second report to show.
            QTest::qWait(200);
        }
        EXPECT_EQ(reports.size(), c.reported ? 1u : 0u) << c.name;
    }
}

TEST(DesktopHelpTest, MissingPagesAreReportedAtOnce) {
    QTemporaryDir pages, cache;
    std::vector<QString> reports;
    DesktopHelp(cache.path(), pages.path(), QStringLiteral("/bin/true")).show(5, [&](const QString& why) {
        reports.push_back(why);
    });
    EXPECT_EQ(reports, (std::vector<QString>{"The help pages are missing from this installation."}));
}

}  // namespace
