#pragma once
// What our rich text keeps of a document, in one place for the reader, the writer and the
// rich-text box: per run of characters the font name, size, colour, bold, italic and underline;
// per paragraph the alignment and whether it is a bullet. Everything else is not kept.
#include <QFont>
#include <QHashFunctions>
#include <QString>
#include <QTextBlock>
#include <QTextCharFormat>
#include <optional>

class QTextDocument;

struct RtfCharProps {
    QString fontName;
    double pointSize = 12;
    std::optional<qint32> colour;  // the system's colour number; none is the box's own text colour
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const RtfCharProps&) const = default;
};
inline size_t qHash(const RtfCharProps& p, size_t seed = 0) {
    return qHashMulti(seed, p.fontName, p.pointSize, p.colour.value_or(-1), p.colour.has_value(), p.bold, p.italic,
                      p.underline);
}

// Font sizes are kept in half points in the file; sizes outside this range are brought into it.
constexpr int kMinHalfPoints = 2;
constexpr int kMaxHalfPoints = 3276;
int HalfPoints(double pointSize);

// A format's properties; those it does not set come from the document's default font.
RtfCharProps CharPropsOf(const QTextCharFormat& format, const QFont& defaultFont);
// A format that sets every kept property explicitly.
QTextCharFormat CharFormatOf(const RtfCharProps& props);

// Paragraph alignment as the rich-text box numbers it: 0 left, 1 right, 2 centre.
// Justified text counts as left, the box knows no other.
enum RtfAlignment { rtfLeft = 0, rtfRight = 1, rtfCenter = 2 };
int AlignmentOf(const QTextBlockFormat& format);
Qt::Alignment QtAlignmentOf(int alignment);

bool IsBullet(const QTextBlock& block);
// Makes a paragraph a bullet (joining the list of the paragraph before it, if that is one) or a
// plain paragraph again, keeping its other formatting. A list joined holds at most
// kMaxListItems paragraphs, since every paragraph a list takes in costs a pass over all it has; a
// list of discs looks the same when it is two.
constexpr int kMaxListItems = 32;
void SetBullet(const QTextBlock& block, bool on);
