#pragma once
// The launch subsystem on the menu window: the "Launch &Applications" submenu with its 15
// commands, and the commands of the accessories, Windows Explorer, Control Panel and the DOS
// prompt.
#include "launch/LaunchItems.h"

class frmClock;
class frmConfigure;

class LaunchMenu {
public:
    // Attaches the commands to their menu entries.
    explicit LaunchMenu(frmClock& panel);

    // Reads the store into LaunchItems and sets the 15 entries' captions and enabling.
    void LoadLaunchMenu();
    // The command of mnuL<position>.
    void Launch(int position);
    // "&Configure Launch Menu...": the editor, modal, with the alarm scan paused.
    void ConfigureLaunchMenu();
    frmConfigure* Editor() const { return editor_; }  // while shown

    // The table the editor changes in place; the next LoadLaunchMenu reads the store over it.
    LaunchItems& launchItems() { return items_; }

private:
    frmClock& panel_;
    LaunchItems items_;
    frmConfigure* editor_ = nullptr;
};
