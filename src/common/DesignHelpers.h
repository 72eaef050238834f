#pragma once
// The small steps every window's layout code repeats: a control with its name, its twips
// geometry, its caption and its design font.
#include "controls/Twips.h"
#include <QFont>
#include <QString>
#include <QWidget>

inline void SetDesignFont(QWidget* w, const QString& family, double points, bool bold = false) {
    QFont f = w->font();
    f.setFamily(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    w->setFont(f);
}

// A window's design font: every control whose design gives it no font takes it, as the
// original's controls take their form's.
inline void SetFormFont(QWidget* form, const QString& family = QStringLiteral("MS Sans Serif"),
                        double points = 8.25) {
    SetDesignFont(form, family, points);
}

// The 3D controls take their caption and keep their own FontName/FontSize properties (their
// boldness is left as it is); plain Qt widgets take a text where they have one, and a regular
// design font.
template <typename Control>
Control* MakeControl(QWidget* parent, const QString& name, double left, double top, double width,
                     double height, const QString& caption = {},
                     const QString& family = QStringLiteral("MS Sans Serif"), double points = 8.25) {
    auto* c = new Control(parent);
    c->setObjectName(name);
    Twips(c).Move(left, top, width, height);
    if constexpr (requires { c->setCaption(caption); })
        c->setCaption(caption);
    else if constexpr (requires { c->setText(caption); })
        c->setText(caption);
    if constexpr (requires {
                      c->setFontName(family);
                      c->setFontSize(points);
                  }) {
        c->setFontName(family);
        c->setFontSize(points);
    } else {
        SetDesignFont(c, family, points);
    }
    return c;
}

// The same in regular weight whatever the parent's: a bold frame or strip does not make the
// controls on it bold.
template <typename Control>
Control* MakeRegularControl(QWidget* parent, const QString& name, double left, double top, double width,
                            double height, const QString& caption = {}) {
    auto* c = MakeControl<Control>(parent, name, left, top, width, height, caption);
    c->setFontBold(false);
    return c;
}
