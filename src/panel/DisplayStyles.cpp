/*
 * Turns a style number and the facts of one tick into the text, percentage and overlay flag of a
 * panel row. Each row has a fixed table whose entries hold either time and date pieces or a
 * function that builds the row from disk or memory figures. PrimaryDisplay and SecondaryDisplay
 * check the number, pick the entry at style minus one and run whichever of the two it has. Nothing
 * is kept between ticks except the tables themselves, so every call works from the facts it is
 * given.
 */
#include "panel/DisplayStyles.h"
#include "common/Formats.h"
#include <algorithm>
#include <cmath>
#include <variant>
#include <vector>

namespace {
using Piece = std::variant<TimePattern, DatePattern>;
using T = TimePattern;
using D = DatePattern;

constexpr double kMb = 1048576.0;

// Joins the pieces in table order with one space between them. The space depends on the text so
// far, so the first piece never gets one in front.
QString piecesText(const std::vector<Piece>& pieces, const QDateTime& now) {
    QString text;
    for (const Piece& p : pieces) {
        if (!text.isEmpty()) text += QLatin1Char(' ');
        if (const auto* t = std::get_if<TimePattern>(&p))
            text += FormatTime(now.time(), *t);
        else
            text += FormatDate(now.date(), std::get<DatePattern>(p));
    }
    return text;
}

// A row's percentage as the whole number it holds: rounded half to even, within 0..100.
int wholePercent(double share) {
    // Converting NaN or infinity to int is undefined, so both are answered here, before the cast.
    // Under the default rounding mode 0.125 gives 12 and 0.375 gives 38.
    if (!std::isfinite(share)) return 0;
    return std::clamp(static_cast<int>(std::nearbyint(share * 100.0)), 0, 100);
}

int ratioPercent(quint64 part, quint64 total) {
    // A failed query reports a total of 0, which must not reach the division. 512 of 2048 gives
    // 25.
    if (part == 0 || total == 0) return 0;
    return wholePercent(double(part) / double(total));
}

// The percentage is the free share of the drive, not the used one: 500 of 2000 free gives 25.
struct Disk {
    double freeMb;
    int percent;
};

Disk queryDisk(const DisplayFacts& f, const QString& root) {
    // Calling an empty std::function throws, so facts without a disk query yield a default
    // DiskSpace instead.
    const DiskSpace s = f.disk ? f.disk(root) : DiskSpace{};
    return {double(s.freeBytes) / kMb, ratioPercent(s.freeBytes, s.totalBytes)};
}

MemoryStatus queryMemory(const DisplayFacts& f) { return f.memory ? f.memory() : MemoryStatus{}; }

// The load arrives as a percentage already and is only held within 0..100, unlike the ratios
// below.
int memoryLoadPercent(const MemoryStatus& m) { return std::clamp(int(m.memoryLoad), 0, 100); }

QString pct(int p) { return QString::number(p); }

using Special = std::function<RowDisplay(const DisplayFacts&, const std::array<QString, 5>&)>;

// Each table entry fills just one of the two members; an empty special means that the pieces are
// used.
struct PrimaryStyle {
    std::vector<Piece> pieces;  // time and date styles
    Special special;            // disk and memory styles
};

// One percentage serves both the text and the flood bar, so the two cannot disagree.
RowDisplay memoryRow(const DisplayFacts& f, const QString& label, int percent) {
    return {FormatTime(f.now.time(), T::T3) + label + pct(percent) + QStringLiteral("%"), percent, true};
}

const std::vector<PrimaryStyle>& primaryStyles() {
    // Built once, on the first call. An entry's position is its style number less one, so an entry
    // inserted in the middle would renumber all the styles after it, and the length must stay
    // equal to kPrimaryStyles.
    static const std::vector<PrimaryStyle> table = {
        {{T::T1, D::D1}, {}},  // 1
        {{T::T1, D::D2}, {}},  // 2
        {{T::T1, D::D3}, {}},  // 3
        {{T::T2, D::D1}, {}},  // 4
        {{T::T2, D::D2}, {}},  // 5
        {{T::T2, D::D3}, {}},  // 6
        {{T::T3, D::D1}, {}},  // 7
        {{T::T3, D::D2}, {}},  // 8
        {{T::T3, D::D3}, {}},  // 9
        {{D::D1, T::T1}, {}},  // 10
        {{D::D1, T::T3}, {}},  // 11
        {{T::T1}, {}},         // 12
        {{T::T3}, {}},         // 13
        {{T::T2}, {}},         // 14
        {{T::T4}, {}},         // 15
        {{D::D4}, {}},         // 16
        {{D::D5}, {}},         // 17
        {{D::D2}, {}},         // 18
        {{D::D3}, {}},         // 19
        {{},
         [](const DisplayFacts& f, const std::array<QString, 5>& roots) {  // 20
             const Disk d = queryDisk(f, roots[0]);
             return RowDisplay{QStringLiteral("Drive ") + roots[0].left(1) + QStringLiteral(": ") +
                                   FormatFigureF(d.freeMb) + QStringLiteral("Mb free"),
                               d.percent, true};
         }},
        {{},
         [](const DisplayFacts& f, const std::array<QString, 5>& roots) {  // 21
             // Two characters of the root keep the colon, so "D:\" puts "D:" directly before the
             // figure.
             const Disk d = queryDisk(f, roots[1]);
             return RowDisplay{FormatTime(f.now.time(), T::T3) + QStringLiteral(" / ") + roots[1].left(2) +
                                   FormatFigureF(d.freeMb) + QStringLiteral("Mb"),
                               d.percent, true};
         }},
        {{},
         [](const DisplayFacts& f, const std::array<QString, 5>& roots) {  // 22
             QStringList parts;
             // Asks for three drives, the third to the fifth root. A row can carry only one
             // percentage, so this style sets none.
             for (int i = 2; i < 5; ++i) parts << roots[i].left(2) + FormatFigureG(queryDisk(f, roots[i]).freeMb);
             return RowDisplay{parts.join(QStringLiteral(" ~ ")), std::nullopt, false};
         }},
        {{},
         [](const DisplayFacts& f, const std::array<QString, 5>&) {  // 23
             return memoryRow(f, QStringLiteral(" / Mem:"), memoryLoadPercent(queryMemory(f)));
         }},
        {{},
         [](const DisplayFacts& f, const std::array<QString, 5>&) {  // 24
             const MemoryStatus m = queryMemory(f);
             // Shows the available share, where style 23 shows the load: 64 of 256 available reads
             // 25%. One query supplies both figures, so they belong to the same moment.
             return memoryRow(f, QStringLiteral(" / PMem:"), ratioPercent(m.availPhys, m.totalPhys));
         }},
        {{},
         [](const DisplayFacts& f, const std::array<QString, 5>&) {  // 25
             const MemoryStatus m = queryMemory(f);
             return memoryRow(f, QStringLiteral(" / VMem:"), ratioPercent(m.availVirtual, m.totalVirtual));
         }},
    };
    return table;
}

struct SecondaryStyle {
    std::vector<Piece> pieces;
    std::function<RowDisplay(const DisplayFacts&, const QString&)> special;
};

const std::vector<SecondaryStyle>& secondaryStyles() {
    // Follows the same rule as the primary table, with kSecondaryStyles entries; its functions get
    // a single drive root.
    static const std::vector<SecondaryStyle> table = {
        {{D::D6}, {}},  // 1
        {{D::D7}, {}},  // 2
        {{D::D4}, {}},  // 3
        {{D::D5}, {}},  // 4
        {{D::D2}, {}},  // 5
        {{D::D3}, {}},  // 6
        {{T::T1}, {}},  // 7
        {{T::T3}, {}},  // 8
        {{T::T2}, {}},  // 9
        {{T::T4}, {}},  // 10
        {{},
         [](const DisplayFacts& f, const QString& root) {  // 11
             const Disk d = queryDisk(f, root);
             return RowDisplay{QStringLiteral("Drive ") + root.left(1) + QStringLiteral(": ") +
                                   FormatFigureF(d.freeMb) + QStringLiteral("Mb"),
                               d.percent, true};
         }},
        {{},
         [](const DisplayFacts& f, const QString&) {  // 12
             const int p = memoryLoadPercent(queryMemory(f));
             return RowDisplay{QStringLiteral("Memory Load:") + pct(p) + QStringLiteral("%"), p, true};
         }},
    };
    return table;
}
}  // namespace

std::optional<RowDisplay> PrimaryDisplay(int style, const DisplayFacts& facts,
                                         const std::array<QString, 5>& driveRoots) {
    // The check must come before the indexing. Style 0, which the panel holds until its settings
    // are read, ends here, and style 25 reads index 24.
    if (style < 1 || style > kPrimaryStyles) return std::nullopt;
    const PrimaryStyle& s = primaryStyles()[style - 1];
    if (s.special) return s.special(facts, driveRoots);
    return RowDisplay{piecesText(s.pieces, facts.now), std::nullopt, false};
}

std::optional<RowDisplay> SecondaryDisplay(int style, const DisplayFacts& facts, const QString& driveRoot) {
    if (style < 1 || style > kSecondaryStyles) return std::nullopt;
    const SecondaryStyle& s = secondaryStyles()[style - 1];
    if (s.special) return s.special(facts, driveRoot);
    return RowDisplay{piecesText(s.pieces, facts.now), std::nullopt, false};
}

// These numbers must match the table entries that set a percentage; 22 is a disk style but has
// none. The panel also uses the answer to choose which label it measures for its width, so a
// changed table needs a change here too.
bool PrimaryFloods(int style) { return style == 20 || style == 21 || (style >= 23 && style <= 25); }
bool SecondaryFloods(int style) { return style == 11 || style == 12; }
