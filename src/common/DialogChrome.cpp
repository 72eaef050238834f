/*
 * Builds dialog frames from plain panels by connecting lambdas to their mouse, key and click
 * signals. The strip comes first: it is the parent of the close box, and its width places the box.
 */
#include "common/DialogChrome.h"
#include "common/DragSurface.h"
#include "controls/SSControls.h"
#include "controls/Twips.h"

void MakePanelButton(SSPanel* panel) {
    panel->setBevelOuter(0);
    QObject::connect(panel, &SSControl::MouseDown, panel, [panel](const VbMouse&) { panel->setBevelOuter(1); });
    QObject::connect(panel, &SSControl::MouseUp, panel, [panel](const VbMouse&) { panel->setBevelOuter(0); });
}

void OnReleaseOrKey(SSControl* button, std::function<void()> action) {
    QObject::connect(button, &SSControl::MouseUp, button, [action](const VbMouse&) { action(); });
    QObject::connect(button, &SSControl::KeyPress, button, [action](int) { action(); });
}

void MakeDragSurface(QWidget* surface, QWidget* window) { DragSurface::Attach(surface, window); }

SSPanel* AddTitleStrip(QWidget* dialog, const QString& name, const QString& title, double dialogWidth,
                       double height) {
    auto* strip = new SSPanel(dialog);
    strip->setObjectName(name);
    strip->setCaption(QLatin1Char(' ') + title.toLower());
    strip->setAlignment(0);
    Twips(strip).Move(0, 0, dialogWidth, height);
    MakeDragSurface(strip, dialog);
    return strip;
}

SSPanel* AddCloseBox(SSPanel* strip, const QString& name, std::function<void()> onClose) {
    auto* box = new SSPanel(strip);
    box->setObjectName(name);
    box->setCaption(QStringLiteral("X"));
    // The box ends 30 twips short of the strip's right end: on a strip 6000 wide it starts at
    // 5685.
    Twips(box).Move(Twips(strip).Width() - 285 - 30, 30, 285, 240);
    MakePanelButton(box);
    QObject::connect(box, &SSControl::Click, box, [onClose = std::move(onClose)] {
        // Calling an empty std::function throws, so a box made without an action ignores the
        // click.
        if (onClose) onClose();
    });
    return box;
}
