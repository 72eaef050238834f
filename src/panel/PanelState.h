#pragma once
#include <QString>
#include <array>

// The live panel state: one record for the whole program, owned by the panel.
struct PanelState {
    int CurrentPStyle = 0;  // 0 until GetSaved: the rows keep their text
    int CurrentSStyle = 0;
    bool CurrentPFlood = false;
    bool CurrentSFlood = false;
    std::array<QString, 5> PDriveRoots;  // "C:\" for PD1 to PD5
    QString SDriveRoot;
    QString QuickLaunchKind;  // empty until first set
    QString ExplorerCustomPath;
    QString TrayState;  // "On", "Off", or empty before either
    QString WarnDriveRoot;
    int WarnThreshold = 0;
};

// The look of one panel row.
struct PanelAppearance {
    qint32 ForeColor = 0;
    qint32 BackColor = 0;
    qint32 FloodColor = 0;
    int Font3D = 0;  // 0 normal, 1 raised, 3 sunken
    QString FontName;
    bool operator==(const PanelAppearance&) const = default;
};

enum class PanelRow { Primary, Secondary };
