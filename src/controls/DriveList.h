#pragma once
// The drive list: one entry per drive letter, shown as its letter in lower case with a colon and
// the folder it stands for ("c: [/]"). Drive is the text of the chosen entry; its first two
// characters are the letter and the colon.
#include <QComboBox>

class Drives;
class Paths;

class DriveList : public QComboBox {
    Q_OBJECT
public:
    // Filled from the drives; it starts on the drive of the current folder (the first drive when
    // the current folder lies on none).
    DriveList(const Drives& drives, const Paths& paths, QWidget* parent = nullptr);

    QString Drive() const { return currentText(); }
    // Chooses the drive whose letter the text starts with ("d:", "D:\x", "d: [/home]"); Change
    // follows when that is another drive. False, and nothing changes, for a letter not listed.
    bool setDrive(const QString& drive);

signals:
    // Another drive chosen, by the user or by setDrive.
    void Change();

private:
    int indexOfLetter(QChar letter) const;
};
