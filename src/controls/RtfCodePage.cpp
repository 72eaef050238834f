#include "controls/RtfCodePage.h"
#include <QByteArray>
#include <cerrno>
#include <iconv.h>
#include <utility>

namespace {
// Bytes 0x80 to 0x9F; the rest of the code page is Latin-1.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98
};

// The upper half of the Symbol font where its characters are in common use (bullets, arrows,
// mathematics); 0 where we read the byte as code page 1252. Its lower half is read as ASCII, as
// our own files write text in that font.
// clang-format off
constexpr char16_t kSymbolHigh[96] = {
    0x20AC, 0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663,  // A0
    0x2666, 0x2665, 0x2660, 0x2194, 0x2190, 0x2191, 0x2192, 0x2193,  // A8
    0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022,  // B0
    0x00F7, 0x2260, 0x2261, 0x2248, 0x2026, 0,      0,      0x21B5,  // B8
    0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205, 0x2229,  // C0
    0x222A, 0x2283, 0x2287, 0x2284, 0x2282, 0x2286, 0x2208, 0x2209,  // C8
    0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F, 0x221A, 0x22C5,  // D0
    0x00AC, 0x2227, 0x2228, 0x21D4, 0x21D0, 0x21D1, 0x21D2, 0x21D3,  // D8
    0x25CA, 0x2329, 0x00AE, 0x00A9, 0x2122, 0x2211, 0,      0,       // E0
    0,      0,      0,      0,      0,      0,      0,      0,       // E8
    0,      0x232A, 0x222B, 0x2320, 0,      0x2321, 0,      0,       // F0
    0,      0,      0,      0,      0,      0,      0,      0,       // F8
};

// \fcharsetN and the code page it stands for; 0 (ANSI) is the document's.
constexpr std::pair<int, int> kCharsets[] = {
    {2, kCodePageSymbol}, {77, 10000}, {128, 932}, {129, 949}, {134, 936}, {136, 950}, {161, 1253},
    {162, 1254}, {163, 1258}, {177, 1255}, {178, 1256}, {186, 1257}, {204, 1251}, {222, 874},
    {238, 1250}, {255, 437},
};

// The pages glibc's iconv converts for us, by its names.
constexpr std::pair<int, const char*> kIconvNames[] = {
    {437, "CP437"}, {850, "CP850"}, {874, "CP874"}, {932, "CP932"}, {936, "CP936"}, {949, "CP949"},
    {950, "CP950"}, {1250, "CP1250"}, {1251, "CP1251"}, {1253, "CP1253"}, {1254, "CP1254"},
    {1255, "CP1255"}, {1256, "CP1256"}, {1257, "CP1257"}, {1258, "CP1258"}, {10000, "MACINTOSH"},
};
// clang-format on

constexpr int kDoubleByte[] = {932, 936, 949, 950};

const iconv_t kNoConversion = reinterpret_cast<iconv_t>(-1);

void appendUtf32(QString& out, const char* bytes, size_t size) {
    for (size_t i = 0; i + 4 <= size; i += 4) {
        const char32_t u = char32_t(uchar(bytes[i])) | char32_t(uchar(bytes[i + 1])) << 8 |
                           char32_t(uchar(bytes[i + 2])) << 16 | char32_t(uchar(bytes[i + 3])) << 24;
        if (QChar::requiresSurrogates(u)) {
            out += QChar(QChar::highSurrogate(u));
            out += QChar(QChar::lowSurrogate(u));
        } else if (u <= 0xFFFF) {
            out += QChar(char16_t(u));
        } else {
            out += QChar::ReplacementCharacter;
        }
    }
}

// Appends what the conversion holds back (a letter that waits for its accent) and starts afresh.
void flushIconv(iconv_t cd, QString& out) {
    char buffer[64];
    char* to = buffer;
    size_t toLeft = sizeof buffer;
    iconv(cd, nullptr, nullptr, &to, &toLeft);
    appendUtf32(out, buffer, size_t(to - buffer));
}

QString decodeWithIconv(iconv_t cd, QByteArrayView bytes) {
    QString out;
    out.reserve(bytes.size());
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = size_t(bytes.size());
    while (inLeft > 0) {
        char buffer[1024];
        char* to = buffer;
        size_t toLeft = sizeof buffer;
        const bool failed = iconv(cd, &in, &inLeft, &to, &toLeft) == size_t(-1);
        const int error = failed ? errno : 0;
        appendUtf32(out, buffer, size_t(to - buffer));
        if (!failed || error == E2BIG) continue;
        flushIconv(cd, out);
        out += QChar::ReplacementCharacter;
        if (error != EILSEQ) break;  // a pair cut short at the end, or a failure of the conversion
        ++in, --inLeft;
    }
    flushIconv(cd, out);
    return out;
}
}  // namespace

QChar Cp1252ToUnicode(uchar byte) {
    if (byte >= 0x80 && byte < 0xA0) return QChar(kHigh[byte - 0x80]);
    return QChar(byte);
}

int UnicodeToCp1252(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u) return 0x80 + i;
    return -1;
}

QString Cp1252ToString(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (char b : bytes) out.append(Cp1252ToUnicode(uchar(b)));
    return out;
}

int CodePageOfCharset(int charset, int ansiCodePage) {
    for (const auto& [set, page] : kCharsets)
        if (set == charset) return page;
    return ansiCodePage;
}

bool IsDoubleByteCodePage(int codePage) {
    for (int page : kDoubleByte)
        if (page == codePage) return true;
    return false;
}

CodePageDecoder::~CodePageDecoder() {
    for (const auto& [page, cd] : conversions_)
        if (cd) iconv_close(static_cast<iconv_t>(cd));
}

QString CodePageDecoder::Decode(int codePage, QByteArrayView bytes) {
    if (codePage == kCodePageSymbol) {
        QString out;
        out.reserve(bytes.size());
        for (char b : bytes) {
            const uchar byte = uchar(b);
            const char16_t symbol = byte >= 0xA0 ? kSymbolHigh[byte - 0xA0] : 0;
            out += symbol ? QChar(symbol) : Cp1252ToUnicode(byte);
        }
        return out;
    }
    auto it = conversions_.find(codePage);
    if (it == conversions_.end()) {
        void* cd = nullptr;
        for (const auto& [page, name] : kIconvNames) {
            if (page != codePage) continue;
            const iconv_t opened = iconv_open("UTF-32LE", name);
            if (opened != kNoConversion) cd = opened;  // a system without the page reads it as 1252
        }
        it = conversions_.emplace(codePage, cd).first;
    }
    if (!it->second) return Cp1252ToString(bytes.toByteArray());
    return decodeWithIconv(static_cast<iconv_t>(it->second), bytes);
}
