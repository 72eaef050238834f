#pragma once
// A modal dialog blocks the program's other windows, and no window of the program is put over it:
// a window on top of all windows leaves that place while a modal dialog is open and takes it
// again when the last one has closed.
class QWidget;

// Whether one of the program's modal dialogs or message boxes is open now.
bool ModalDialogOpen();

// Puts window on top of all windows, or takes it off; while a modal dialog is open it goes on top
// only once none is, and a window on top steps down whenever one opens.
void SetOnTop(QWidget* window, bool onTop);

// Puts the open modal dialog, if any, over the program's other windows again (after one of them
// was shown).
void RaiseModalDialog();
