#pragma once
// The folder list: the open folder with the folders above it, each one level further in, and
// below them the folders it holds. A double-click (or Enter) on an entry opens that folder;
// a single click only highlights it. Path is the open folder in Windows form ("C:\Windows",
// a drive root "C:\").
#include <QListWidget>

class Drives;
class Paths;

class FolderList : public QListWidget {
    Q_OBJECT
public:
    FolderList(const Drives& drives, const Paths& paths, QWidget* parent = nullptr);

    // Empty until a folder has been opened.
    QString Path() const { return path_; }
    // Opens a folder; a drive alone ("D:") opens that drive's current folder: the current folder
    // when it lies on that drive, else its root. Change follows when the open folder changes.
    // False, and nothing changes, when the folder cannot be read.
    bool setPath(const QString& path);
    // The folder that entry row stands for.
    QString entryPath(int row) const;
    // The row of the entry for the folder (compared without regard to case); -1 when none.
    int rowOf(const QString& folder) const;

signals:
    void Change();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString resolve(const QString& path) const;
    void fill(const QStringList& subfolders);
    void open(int row);

    const Drives& drives_;
    const Paths& paths_;
    QString path_;
};
