#pragma once
#include "controls/VbColor.h"
#include <QLabel>

// The overlay labels take the row's text colour and font name.
inline void SetLabelColour(QLabel* label, qint32 colour) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, VbColorToQColor(colour));
    label->setPalette(pal);
}

inline void SetLabelFontName(QLabel* label, const QString& name) {
    QFont f = label->font();
    f.setFamily(name);
    label->setFont(f);
}
