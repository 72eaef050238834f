#pragma once
#include <QString>

// Windows code page 1252, the one code page of our rich text. Its five unassigned bytes
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same number, as Windows does,
// so every byte has a character and back.
QChar Cp1252ToUnicode(uchar byte);
// The byte of a character, or -1 when code page 1252 has none.
int UnicodeToCp1252(QChar c);
// A whole byte string decoded byte by byte.
QString Cp1252ToString(const QByteArray& bytes);
