/*
 * Fills a combo box once, at construction, with a display text and a capital drive letter per
 * entry. Selection by code goes through that hidden letter, so neither case nor the folder shown
 * in brackets matters.
 */
#include "controls/DriveList.h"
#include "platform/Drives.h"
#include "platform/Paths.h"

DriveList::DriveList(const Drives& drives, const Paths& paths, QWidget* parent) : QComboBox(parent) {
    for (const QString& letter : drives.letters()) {
        if (letter.isEmpty()) continue;
        const QChar l = letter.at(0);
        const QString root = drives.nativeRoot(l);
        QString text = QString(l.toLower()) + QLatin1Char(':');
        if (!root.isEmpty()) text += QStringLiteral(" [") + root + QLatin1Char(']');
        addItem(text, QString(l.toUpper()));
    }
    const QString here = paths.currentFolder();
    // C:\Docs looks up C; a path without a colon in second place gives -1, as does an unlisted
    // letter.
    const int start = here.size() >= 2 && here.at(1) == u':' ? indexOfLetter(here.at(0)) : -1;
    setCurrentIndex(start >= 0 ? start : (count() > 0 ? 0 : -1));
    connect(this, &QComboBox::currentIndexChanged, this, [this](int) { emit Change(); });
}

int DriveList::indexOfLetter(QChar letter) const {
    return findData(QString(letter.toUpper()));
}

bool DriveList::setDrive(const QString& drive) {
    if (drive.isEmpty()) return false;
    // Only the first character counts, so a whole path works as well.
    const int i = indexOfLetter(drive.at(0));
    if (i < 0) return false;
    setCurrentIndex(i);  // Change only when it is another drive
    return true;
}
