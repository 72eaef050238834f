#pragma once
// The frame of the captionless windows: drag surfaces, the title strip and the "X" close box,
// and flat panels that serve as push buttons.
#include <QString>
#include <functional>

class QWidget;
class SSControl;
class SSPanel;

// A flat panel as a push button: inset while a button is down, flat again when it comes up.
void MakePanelButton(SSPanel* panel);

// A command button that acts when a mouse button is released over it and when a key is pressed
// on it, one action for both.
void OnReleaseOrKey(SSControl* button, std::function<void()> action);

// A panel or label that drags its window with the left button.
void MakeDragSurface(QWidget* surface, QWidget* window);

// The title strip along the dialog's top edge, its full width: caption " " + the title in lower
// case; it drags the dialog.
SSPanel* AddTitleStrip(QWidget* dialog, const QString& name, const QString& title, double dialogWidth,
                       double height);

// The "X" close box near the strip's right end, 30 twips below its top: a panel button whose
// click runs onClose (the dialog's own steps, then its unload).
SSPanel* AddCloseBox(SSPanel* strip, const QString& name, std::function<void()> onClose);
