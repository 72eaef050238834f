#pragma once
#include <QColor>
#include <QtGlobal>

// The system's colour numbers: red + 256 x green + 65536 x blue, or, with the top bit set, a
// system colour whose index is the low byte (15 is the button face).
constexpr qint32 kSystemColourFlag = qint32(0x80000000u);
constexpr qint32 SystemColour(int index) { return kSystemColourFlag | index; }
constexpr qint32 kButtonFace = SystemColour(15);
constexpr qint32 kLightGrey = 12632256;
constexpr qint32 kLightBlue = 16744576;

// True for a plain colour (0 to 0xFFFFFF) or a known system colour index.
bool IsValidVbColor(qint64 value);
// The one conversion to QColor; an invalid number gives black.
QColor VbColorToQColor(qint32 value);
// The nearest number of a QColor, as a plain colour.
qint32 QColorToVbColor(const QColor& colour);
