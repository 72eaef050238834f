#pragma once
#include <QPixmap>
#include <QString>

// The panel's hidden pictures: the quick-launch kinds ("Image41" Explorer, "Image40" Control
// Panel, "Image4", "Image2", "Image3" the three named file managers), the design picture of
// the icon ("Image1") and the tray's two arrows ("DownArrow", "UpArrow").
QPixmap PanelPicture(const QString& imageName);
