#pragma once
#include "platform/Help.h"
#include <QString>
#include <memory>

class QObject;

// The help pages live in the resources under ":/help"; each is copied, with everything beside
// it, to a cache folder and opened from there in the desktop's browser.
class DesktopHelp : public Help {
public:
    // cacheFolder: where the pages are copied; empty means $XDG_CACHE_HOME/vantaSTRIP42/help.
    // pagesFolder: the tree of pages, the resources unless a test gives its own.
    // viewer: the program that opens a page, given its path; empty means xdg-open from PATH, and
    // without it Qt's own way to the desktop's browser.
    explicit DesktopHelp(QString cacheFolder = {}, QString pagesFolder = QStringLiteral(":/help"),
                         QString viewer = {});
    ~DesktopHelp() override;
    void show(std::optional<int> context, Failure failed) override;
    // Copies the pages and gives the local file for context, the contents when that page is
    // missing; empty when there are no pages at all.
    QString preparePage(std::optional<int> context) const;

private:
    QString cache_;
    QString pages_;
    QString viewer_;
    std::unique_ptr<QObject> running_;  // the viewers still starting or showing a page
};
