#pragma once
// The 25 primary and 12 secondary display styles: what each row shows at one tick.
#include "platform/Drives.h"
#include "platform/Memory.h"
#include <QDateTime>
#include <functional>
#include <optional>

// What one tick knows of the world. The system is asked only by the styles that show its
// figures: the memory by the memory styles, each drive by the disk styles that show it.
struct DisplayFacts {
    QDateTime now;
    std::function<MemoryStatus()> memory;  // all 0 when the query failed
    std::function<DiskSpace(const QString& root)> disk;
};

struct RowDisplay {
    QString text;
    std::optional<int> floodPercent;  // set by the styles that carry a percentage
    bool overlay = false;             // the overlay label takes the text too
};

constexpr int kPrimaryStyles = 25;
constexpr int kSecondaryStyles = 12;

// nullopt for a style outside the range: the row keeps what it shows.
std::optional<RowDisplay> PrimaryDisplay(int style, const DisplayFacts& facts,
                                         const std::array<QString, 5>& driveRoots);
std::optional<RowDisplay> SecondaryDisplay(int style, const DisplayFacts& facts, const QString& driveRoot);

// The styles whose percentage can show as a flood bar.
bool PrimaryFloods(int style);    // 20, 21, 23, 24, 25
bool SecondaryFloods(int style);  // 11, 12
