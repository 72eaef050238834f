// Help pages are copied out of the program, pictures and all, so the browser can open them.
#include "platform/DesktopHelp.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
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

}  // namespace
