#pragma once
#include <QPixmap>
#include <QString>

// The picture at the left of an accessory box, by its key in "Accessories" (16 x 16); none for
// an unknown key.
QPixmap AccessoryPicture(const QString& key);
// The pictures of the warning and tray frames: Image43 a drive running low, Image44 the warning
// sign, Image45 the panel's icon in the notification area (32 x 32).
QPixmap WarningFramePicture(int image);
