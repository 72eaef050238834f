#pragma once
#include <QByteArrayView>
#include <QString>
#include <unordered_map>

// Windows code page 1252, the one code page our own rich text is written in. Its five unassigned
// bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same number, as Windows does,
// so every byte has a character and back.
QChar Cp1252ToUnicode(uchar byte);
// The byte of a character, or -1 when code page 1252 has none.
int UnicodeToCp1252(QChar c);
// A whole byte string decoded byte by byte.
QString Cp1252ToString(const QByteArray& bytes);

// Rich text of other systems names its code page with \ansicpgN and each font's with \fcharsetN.
constexpr int kCodePage1252 = 1252;
constexpr int kCodePageSymbol = 42;  // the Symbol font's own characters
// The code page of a font's character set; the ANSI set and unknown ones use the document's page.
int CodePageOfCharset(int charset, int ansiCodePage);
// Whether the page has characters of two bytes, whose second byte may be plain ASCII.
bool IsDoubleByteCodePage(int codePage);

// Decodes runs of bytes by their code page. A page it does not know is read as code page 1252;
// a byte that is no character of the page, or a pair cut short, gives U+FFFD. The conversions are
// opened once per page and kept for the decoder's life.
class CodePageDecoder {
public:
    CodePageDecoder() = default;
    ~CodePageDecoder();
    CodePageDecoder(const CodePageDecoder&) = delete;
    CodePageDecoder& operator=(const CodePageDecoder&) = delete;

    QString Decode(int codePage, QByteArrayView bytes);

private:
    std::unordered_map<int, void*> conversions_;  // iconv handles; null where the page cannot open
};
