/*
 * Maps designed font names to installed ones, as a case-blind lookup for callers and as
 * substitutions registered with Qt.
 */
#include "controls/DesignFonts.h"
#include <QFont>
#include <QStringList>

QString InstalledFace(const QString& designed) {
    for (const DesignFace& f : kDesignFaces)
        if (designed.compare(QLatin1String(f.designed), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(f.installed);
    return designed;
}

void InstallDesignFaces() {
    for (const DesignFace& f : kDesignFaces) {
        const QString designed = QString::fromLatin1(f.designed);
        // The test keeps a repeated call from listing the same substitute twice.
        if (!QFont::substitutes(designed).contains(QLatin1String(f.installed)))
            QFont::insertSubstitution(designed, QString::fromLatin1(f.installed));
    }
}
