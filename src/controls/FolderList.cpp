/*
 * Shows one branch of the folder tree as a flat, indented list. A request from code, a
 * double-click or Enter ends in setPath, which normalises the path, checks the folder on disk and
 * only then replaces the state and rebuilds the rows. Each row stores its full path and level as
 * item data, which opening, searching and painting read back.
 */
#include "controls/FolderList.h"
#include "platform/Drives.h"
#include "platform/Paths.h"
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStyle>
#include <QStyledItemDelegate>
#include <optional>

namespace {
constexpr int kPathRole = Qt::UserRole;
constexpr int kLevelRole = Qt::UserRole + 1;
constexpr int kIndentPixels = 10;

bool hasDrive(const QString& path) {
    return path.size() >= 2 && path.at(1) == u':' && path.at(0).isLetter();
}

QString child(const QString& folder, const QString& name) {
    return folder.endsWith(u'\\') ? folder + name : folder + u'\\' + name;
}

// Each entry drawn one step further in per level.
class IndentDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem o(option);
        // Only the left edge moves, so level 2 starts 20 pixels in and the right edge stays put.
        o.rect.adjust(index.data(kLevelRole).toInt() * kIndentPixels, 0, 0, 0);
        QStyledItemDelegate::paint(painter, o, index);
    }
};
}  // namespace

FolderList::FolderList(const Drives& drives, const Paths& paths, QWidget* parent)
    : QListWidget(parent), drives_(drives), paths_(paths) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new IndentDelegate(this));
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { open(row(item)); });
}

// "d:", "D:\Docs\" and "d:\docs" in one form: the letter in capitals, no trailing backslash but
// on a root. Empty for a path without a drive.
QString FolderList::resolve(const QString& path) const {
    if (!hasDrive(path)) return {};
    const QChar letter = path.at(0).toUpper();
    QString rest = path.mid(2);
    if (rest.isEmpty()) {
        const QString here = paths_.currentFolder();
        // With C:\Docs as the current folder, "c:" gives C:\Docs, while "d:" falls through to D:\.
        if (hasDrive(here) && here.at(0).toUpper() == letter) return QString(letter) + here.mid(1);
        return QString(letter) + QStringLiteral(":\\");
    }
    rest.replace(u'/', u'\\');
    const QStringList parts = rest.split(u'\\', Qt::SkipEmptyParts);
    return QString(letter) + QStringLiteral(":\\") + parts.join(u'\\');
}

bool FolderList::setPath(const QString& path) {
    const QString folder = resolve(path);
    if (folder.isEmpty() || drives_.nativeRoot(folder.at(0)).isEmpty()) return false;
    const QString native = paths_.toNative(folder);
    const QFileInfo info(native);
    // On Unix a directory needs the execute permission to be entered, so being readable is not
    // enough. All these tests come before path_ is touched, which is what leaves the list
    // unchanged on failure.
    if (native.isEmpty() || !info.isDir() || !info.isReadable() || !info.isExecutable()) return false;
    const QStringList subfolders =
        QDir(native).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    const bool changed = folder != path_;
    path_ = folder;
    // Runs for the same folder too, so opening it again picks up folders added or removed since.
    fill(subfolders);
    // Raised last, so a handler that reads Path or the rows sees the new folder.
    if (changed) emit Change();
    return true;
}

void FolderList::fill(const QStringList& subfolders) {
    clear();
    const QIcon opened = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    auto add = [this](const QString& text, const QString& folder, int level, const QIcon& icon) {
        auto* item = new QListWidgetItem(icon, text, this);
        item->setData(kPathRole, folder);
        item->setData(kLevelRole, level);
    };
    QString folder = path_.left(3);  // the root, "C:\"
    add(folder, folder, 0, opened);
    int level = 1;
    for (const QString& part : path_.mid(3).split(u'\\', Qt::SkipEmptyParts)) {
        folder = child(folder, part);
        add(part, folder, level++, opened);
    }
    // Taken before the subfolders are added, while the last row is still the open folder.
    const int open = count() - 1;
    for (const QString& name : subfolders) add(name, child(path_, name), level, closed);
    setCurrentRow(open);  // the open folder highlighted
}

QString FolderList::entryPath(int r) const {
    const QListWidgetItem* it = item(r);
    return it ? it->data(kPathRole).toString() : QString();
}

int FolderList::rowOf(const QString& folder) const {
    for (int r = 0; r < count(); ++r)
        if (entryPath(r).compare(folder, Qt::CaseInsensitive) == 0) return r;
    return -1;
}

void FolderList::open(int r) {
    // A copy of the path is needed because setPath deletes the items when it refills the list.
    // With no current row, r is -1 and the path comes back empty.
    const QString folder = entryPath(r);
    if (!folder.isEmpty()) setPath(folder);  // a folder gone meanwhile: the list stays as it was
}

void FolderList::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        open(currentRow());
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}
