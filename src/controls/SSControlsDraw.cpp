/*
 * Draws what the 3D controls share: edges, captions with offset echoes, embossed pictures and the
 * focus mark. CaptionLayout keeps one laid-out caption: relayout() compares a new caption's glyphs
 * with the old ones and returns the rectangle to repaint, then draw() or drawOver() paints the
 * whole line or the glyphs that reach that rectangle. When nothing but digits changed,
 * swapDigits() exchanges glyphs in the kept list without shaping the line, using facts shared per
 * font; the text layout is then stale until layOut() runs again. drawOver() also keeps finished
 * pixels in one cache that serves all layouts.
 */
#include "controls/SSControlsDraw.h"
#include "controls/VbColor.h"
#include <QBitmap>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QTextLayout>
#include <QtMath>
#include <QHash>
#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace ss3d {

QColor HighlightColour() {
    return VbColorToQColor(SystemColour(20));
}
QColor ShadowColour() {
    return VbColorToQColor(SystemColour(16));
}
QColor DarkShadowColour() {
    return VbColorToQColor(SystemColour(21));
}
QColor LightColour() {
    return VbColorToQColor(SystemColour(22));
}
QColor WellColour() {
    return VbColorToQColor(SystemColour(5));
}

// The bottom and right lines are drawn last and so own the top-right and bottom-left corners. The
// result is the area inside: 10 x 10 gives 8 x 8. A rectangle without area is returned as it is,
// with nothing drawn.
QRect DrawEdge(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
    if (r.width() <= 0 || r.height() <= 0) return r;
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
    return r.adjusted(1, 1, -1, -1);
}

// Draws nested one-pixel rings, as many as width says, each inside the one before: style 1 has the
// shadow at the top left and looks sunken, 2 has the highlight there and looks raised. Another
// style, or a width of 0, draws nothing and gives r back.
QRect DrawBevel(QPainter& p, const QRect& r, int style, int width) {
    if (style != 1 && style != 2) return r;
    const bool raised = style == 2;
    QRect inner = r;
    for (int i = 0; i < width; ++i)
        inner = raised ? DrawEdge(p, inner, HighlightColour(), ShadowColour())
                       : DrawEdge(p, inner, ShadowColour(), HighlightColour());
    return inner;
}

// The area DrawBevel() leaves free, worked out without painting, for a rectangle that has room for
// the rings: 20 x 10 with width 2 gives 16 x 6. The two must change together, or contents would
// overlap the bevel.
QRect BevelInside(const QRect& r, int style, int width) {
    if (style != 1 && style != 2) return r;
    return r.adjusted(width, width, -width, -width);
}

// The inner DrawEdge() call runs first and draws the outer ring; its result is the rectangle for
// the second ring. The area returned is thus two pixels smaller on each side, pressed or not.
QRect DrawButtonFrame(QPainter& p, const QRect& r, bool pressed) {
    if (pressed)
        return DrawEdge(p, DrawEdge(p, r, DarkShadowColour(), HighlightColour()), ShadowColour(),
                        LightColour());
    return DrawEdge(p, DrawEdge(p, r, HighlightColour(), DarkShadowColour()), LightColour(), ShadowColour());
}

QRect DrawWell(QPainter& p, const QRect& r) {
    return DrawEdge(p, DrawEdge(p, r, ShadowColour(), HighlightColour()), DarkShadowColour(), LightColour());
}

QString DrawableCaption(const QString& caption) {
    QString s = caption;
    // Pairs are replaced before lone carriage returns; the other way round "\r\n" would become two
    // line breaks.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

QString ShownCaption(const QString& caption) {
    const QString text = DrawableCaption(caption);
    QString shown;
    for (int i = 0; i < text.size(); ++i) {
        // The "&" is skipped and the character after it taken as it is, so "A&&B &Go" shows as
        // "A&B Go". A "&" at the very end has nothing to mark and stays.
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size()) ++i;
        shown += text.at(i);
    }
    return shown;
}

// Works out where characters sit, one entry per UTF-16 unit of shown, with cell and ink in the
// coordinates of room. It lays the text out afresh at each call and uses none of CaptionLayout's
// state. Mnemonic marks must already be gone from shown, as ShownCaption() leaves it.
std::vector<CaptionGlyph> CaptionGlyphs(const QFont& font, const QRect& room, int flags,
                                        const QString& shown) {
    const bool wrap = flags & Qt::TextWordWrap;
    QString text = shown;
    if (!wrap) text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    double height = 0;
    const QFontMetricsF fm(font);
    const double leading = fm.leading();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Without wrapping the line is made far wider than a control, so that it does not break at
        // the room's edge.
        line.setLineWidth(wrap ? room.width() : 1e6);
        // Leading goes between lines, not above the first: height is still 0 there.
        height += (height > 0 ? leading : 0);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    double top = room.top();
    if (flags & Qt::AlignVCenter)
        top += (room.height() - height) / 2;
    else if (flags & Qt::AlignBottom)
        top += room.height() - height;
    std::vector<CaptionGlyph> glyphs(text.size());
    for (int l = 0; l < layout.lineCount(); ++l) {
        const QTextLine line = layout.lineAt(l);
        double left = room.left();
        const double natural = line.naturalTextWidth();
        if (flags & Qt::AlignHCenter)
            left += (room.width() - natural) / 2;
        else if (flags & Qt::AlignRight)
            left += room.width() - natural;
        for (int i = line.textStart(); i < line.textStart() + line.textLength(); ++i) {
            // In right-to-left text the cursor position after a character lies to its left, so x1
            // can be less than x0; min and abs keep the cell's width positive.
            const double x0 = line.cursorToX(i), x1 = line.cursorToX(i + 1);
            const QRectF cell(left + std::min(x0, x1), top + line.y(), std::abs(x1 - x0), line.height());
            // White space leaves no ink, so its ink rectangle stays empty while its cell keeps the
            // width.
            const QRectF ink = text.at(i).isSpace() ? QRectF() : fm.boundingRect(text.at(i));
            glyphs[i] = {cell, ink.translated(cell.left(), cell.top() + line.ascent())};
        }
    }
    return glyphs;
}

// Copies of the text drawn behind it, offset by (dx, dy), in the highlight or the shadow.
struct Echo {
    // Positive offsets go right and down, in pixels.
    int dx, dy;
    bool light;
};

namespace {
// Indexed by the Font3D value. Within a row the order is the drawing order, so a later echo covers
// an earlier one.
const std::array<std::vector<Echo>, 5> kFont3DEchoes = {{
    {},                                                // 0 plain
    {{-1, -1, true}, {1, 1, false}},                   // 1 raised
    {{-1, -1, true}, {1, 1, false}, {2, 2, false}},    // 2 raised heavy
    {{-1, -1, false}, {1, 1, true}},                   // 3 sunken
    {{-2, -2, false}, {-1, -1, false}, {1, 1, true}},  // 4 sunken heavy
}};
// A disabled caption gets this one echo whatever its Font3D is, with the text itself in the shadow
// colour over it.
const std::vector<Echo> kDisabledEchoes = {{1, 1, true}};

// Picks the echoes for a state; a Font3D outside 0 to 4 counts as plain. The reference is to one
// of the fixed tables above, and drawOver() compares its address to tell styles apart, so this
// must not return a temporary or a copy.
const std::vector<Echo>& EchoesOf(int font3D, bool enabled) {
    const bool known = font3D >= 0 && font3D < int(kFont3DEchoes.size());
    return !enabled ? kDisabledEchoes : known ? kFont3DEchoes[font3D] : kFont3DEchoes[0];
}

// Antialiasing and hinting reach a pixel or so past a glyph's outline.
constexpr int kInkMargin = 1;

// Every pixel a glyph with this ink can touch.
QRect ReachOf(const QRectF& ink) {
    // Rounds outwards to whole pixels, then adds the margin: ink from 3.2 to 7.6 covers pixels 3
    // to 7 and is taken to reach from 2 to 8.
    return ink.toAlignedRect().adjusted(-kInkMargin, -kInkMargin, kInkMargin, kInkMargin);
}

// The horizontal alignments layOut() can place: left, right and centre. Justified and absolute
// alignment are left out.
constexpr int kLaidOutFlags = Qt::AlignHorizontal_Mask & ~Qt::AlignJustify & ~Qt::AlignAbsolute;
// A flag outside this set makes prepare() answer false, so the caption is then drawn by
// QPainter::drawText. A flag may be added here once layOut() handles it.
constexpr int kKnownFlags = kLaidOutFlags | Qt::AlignVertical_Mask | Qt::TextSingleLine | Qt::TextWordWrap |
                            Qt::TextShowMnemonic;
}  // namespace

// The plain way to draw a caption, through QPainter::drawText, and the fallback for captions
// prepare() cannot lay out exactly. Echoes go first so that the text ends up on top of them.
void DrawCaption(QPainter& p, const QRect& r, int flags, const QString& caption, const QColor& fore,
                 int font3D, bool enabled) {
    const QString text = DrawableCaption(caption);
    if (text.isEmpty()) return;
    flags |= Qt::TextShowMnemonic;
    const std::vector<Echo>& echoes = EchoesOf(font3D, enabled);
    p.save();
    for (const Echo& e : echoes) {
        p.setPen(e.light ? HighlightColour() : ShadowColour());
        p.drawText(r.translated(e.dx, e.dy), flags, text);
    }
    p.setPen(enabled ? fore : ShadowColour());
    p.drawText(r, flags, text);
    p.restore();
}

CaptionLayout::CaptionLayout() = default;
CaptionLayout::~CaptionLayout() = default;

// Lays the text out as QPainter::drawText(rect, flags, text) does for the flags the controls use,
// left to right, without mnemonics or tabs; false where that would not be exact.
bool CaptionLayout::prepare(const QFont& font, Qt::LayoutDirection direction, const QRect& r, int flags,
                            const QString& text) {
    // The same request as last time gives the same answer without work. Of the room just the size
    // is compared: the layout is kept relative to the room's corner, so a caption that only moved
    // reuses it. The resolve mask is compared as well as the font, since equal fonts can differ in
    // which attributes were set explicitly.
    if (laid_ && text == text_ && r.size() == size_ && flags == flags_ && direction == direction_ &&
        font == font_ && font.resolveMask() == font_.resolveMask())
        return exact_;
    // The digit facts belong to the font, so they survive a new text, size or alignment but not a
    // new font.
    if (!laid_ || !(font == font_ && font.resolveMask() == font_.resolveMask())) digits_.reset();
    laid_ = true;
    text_ = text;
    size_ = r.size();
    flags_ = flags;
    font_ = font;
    direction_ = direction;
    glyphs_.clear();
    // The glyph list described the old text; glyphs() reads it again when it is next asked for.
    glyphsKnown_ = false;
    ++layouts_;
    // Left to right: the painter's direction, or its automatic one on a text that reads so.
    const bool leftToRight =
        direction == Qt::LeftToRight || (direction == Qt::LayoutDirectionAuto && !text.isRightToLeft());
    // An "&" would need mnemonic handling and a tab would need tab stops, neither of which
    // layOut() does. Lines under, through or over the text are not part of the glyphs, so such
    // fonts go to the fallback too.
    exact_ = !(flags & ~kKnownFlags) && leftToRight && !font.underline() &&
             !font.strikeOut() && !font.overline() && !text.contains(QLatin1Char('&')) &&
             !text.contains(QLatin1Char('\t')) && !text.contains(QChar(0x9c));
    // Dropped before the early return, so that after an answer of false no layout of an older
    // caption is left for glyphs() to read.
    layout_.reset();
    stale_ = false;
    if (!exact_) return false;
    layOut();
    return true;
}

// Lays text_ out for what it was asked for.
void CaptionLayout::layOut() {
    // swapDigits() changes text_ without touching layout_, and this call brings the two together
    // again. The glyph list is left alone, because the swap has kept it up to date.
    stale_ = false;
    const QString& text = text_;
    const int flags = flags_;
    const QRect r(QPoint(0, 0), size_);
    const bool singleLine = flags & Qt::TextSingleLine;
    const bool wrap = flags & Qt::TextWordWrap;
    QString shown = text;
    // One character is replaced by exactly one other, so an index into text_ is also an index into
    // the text laid out. QTextLayout breaks lines at a line separator, hence that replacement for
    // a newline that is to show as one.
    for (QChar& c : shown) {
        if (c == QLatin1Char('\r') || (singleLine && c == QLatin1Char('\n')))
            c = QLatin1Char(' ');
        else if (c == QLatin1Char('\n'))
            c = QChar::LineSeparator;
    }
    layout_ = std::make_unique<QTextLayout>(shown, font_);
    QTextOption option;
    option.setTextDirection(direction_);
    option.setAlignment(Qt::AlignLeft);
    layout_->setTextOption(option);
    layout_->setCacheEnabled(true);
    const double lineWidth = wrap ? std::max(0, r.width()) : double(0x01000000);
    const double leading = QFontMetricsF(font_).leading();
    double height = -leading, width = 0;
    layout_->beginLayout();
    for (;;) {
        QTextLine line = layout_->createLine();
        if (!line.isValid()) break;
        line.setLineWidth(lineWidth);
        height = qCeil(height + leading);  // lines on whole pixels
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
        width = std::max(width, line.naturalTextWidth());
        if (height >= r.height()) break;  // the rest would not show
    }
    layout_->endLayout();

    // top_ may be a fraction, or negative when the text is taller than the room: a height of 16
    // centred in 21 starts at 2.5, in 10 at -3.
    top_ = 0;
    if (flags & Qt::AlignBottom)
        top_ = r.height() - height;
    else if (flags & Qt::AlignVCenter)
        top_ = (r.height() - height) / 2;
    const auto leftFor = [&](double advance) {
        if (flags & Qt::AlignRight) return r.width() - advance;
        if (flags & Qt::AlignHCenter) return (r.width() - advance) / 2;
        return 0.0;
    };
    const QRectF bounds(r.x() + leftFor(width), r.y() + top_, width, height);
    // The clip is set just for text that reaches past the room. A clipped caption is also kept out
    // of the partial repaints in relayout(), draw() and drawOver().
    clip_ = !QRectF(r).contains(bounds);
    lineLeft_.clear();
    // Lines are placed by their own advance, so centred lines of different widths each sit in the
    // middle: an advance of 40 in a room of 100 starts at 30. swapDigits() relies on this: a digit
    // that changed the last advance would move the line.
    for (int i = 0; i < layout_->lineCount(); ++i) lineLeft_.push_back(leftFor(layout_->lineAt(i).horizontalAdvance()));
}

// For an echo r is the room moved by the echo's offset, so the clip moves along with the text. It
// is intersected with the painter's own clip and cannot widen what the caller allowed.
void CaptionLayout::drawAt(QPainter& p, const QRect& r) const {
    if (clip_) {
        p.save();
        p.setClipRect(QRectF(r), Qt::IntersectClip);
    }
    for (int i = 0; i < layout_->lineCount(); ++i)
        layout_->lineAt(i).draw(&p, QPointF(r.x() + lineLeft_[size_t(i)], r.y() + top_));
    if (clip_) p.restore();
}

// Reads the glyphs out of the layout on first use and keeps them; later calls return the same
// list, which swapDigits() edits in place. Positions are relative to the room's corner. Without a
// layout the list is returned as it stands.
const std::vector<CaptionLayout::Glyph>& CaptionLayout::glyphs() {
    if (glyphsKnown_ || !layout_) return glyphs_;
    glyphsKnown_ = true;
    for (int i = 0; i < layout_->lineCount(); ++i) {
        const QPointF origin(lineLeft_[size_t(i)], top_);
        for (const QGlyphRun& run : layout_->lineAt(i).glyphRuns()) {
            const QRawFont font = run.rawFont();
            const QList<quint32> indexes = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype g = 0; g < indexes.size() && g < positions.size(); ++g) {
                const QPointF at = origin + positions[g];
                const QRectF ink = font.boundingRect(indexes[g]).translated(at);
                // ink is the outline's box and decides what changed; reach adds the margin and
                // decides which glyphs a repaint has to include.
                glyphs_.push_back({font, indexes[g], at, ink, ReachOf(ink)});
            }
        }
    }
    return glyphs_;
}

// What the glyphs of a font's digits are, and the step from glyph to glyph of the pairs a digit
// stands in, as shaped: found once, when first asked for.
struct CaptionLayout::DigitFacts {
    // Two separate lessons: how the digit looks among other digits, filled in by DigitFactsOf(),
    // and how a line begins or ends with it, filled in by Alone() when first needed.
    struct Digit {
        bool alone = false;  // a glyph of its own, the same wherever it stands among digits
        QRawFont font;
        quint32 index = 0;
        QRectF ink;  // at the pen
        // Shaped alone, once asked for: where a line starts and ends with it.
        bool shapedAlone = false;
        bool ends = false;  // one glyph, the same as among digits
        double offset = 0, advance = 0, natural = 0;
    };
    std::array<Digit, 10> digit;
    // A pair that was tried without a clear result is stored too, with known false, so that it is
    // not shaped again at each tick.
    struct Step {
        bool known = false;  // two glyphs, the pair's own
        quint32 first = 0, second = 0;
        QRawFont firstFont, secondFont;
        QPointF step;  // from the first glyph's pen to the second's
    };
    std::unordered_map<quint32, Step> steps;  // by the pair's characters
};

namespace {
struct Shaped {
    QRawFont font;
    quint32 index;
    QPointF at;
};

// A line of text as one line of a QTextLayout shapes it, left to right.
std::vector<Shaped> Shape(const QString& text, const QFont& font, double* advance = nullptr,
                          double* natural = nullptr) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) line.setLineWidth(double(0x01000000));
    layout.endLayout();
    std::vector<Shaped> glyphs;
    // Text that breaks into several lines gives an empty list and leaves advance and natural as
    // they were; callers see the wrong glyph count and give up on it.
    if (layout.lineCount() != 1) return glyphs;
    if (advance) *advance = line.horizontalAdvance();
    if (natural) *natural = line.naturalTextWidth();
    for (const QGlyphRun& run : line.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype g = 0; g < indexes.size() && g < positions.size(); ++g)
            glyphs.push_back({raw, indexes[g], positions[g]});
    }
    return glyphs;
}

// The ten ASCII digits; other characters, digits of other scripts included, give -1.
int DigitOf(QChar c) {
    return c.unicode() >= '0' && c.unicode() <= '9' ? c.unicode() - '0' : -1;
}

// Characters that can reorder a line or join a neighbour's glyph.
bool MayMoveGlyphs(QChar c) {
    // ASCII characters keep their order in a left-to-right line, so they need no look at their
    // direction.
    if (c.unicode() < 0x80) return false;
    // A surrogate is half a character: two units for one glyph would break the rule of one glyph
    // per unit.
    if (c.isSurrogate()) return true;
    switch (c.direction()) {
    case QChar::DirR: case QChar::DirAL: case QChar::DirAN: case QChar::DirRLE: case QChar::DirRLO:
    case QChar::DirLRE: case QChar::DirLRO: case QChar::DirPDF: case QChar::DirRLI: case QChar::DirLRI:
    case QChar::DirFSI: case QChar::DirPDI: case QChar::DirNSM: case QChar::DirBN: return true;
    default: return false;
    }
}

void Learn(CaptionLayout::DigitFacts& facts, const QString& text, const std::vector<Shaped>& g);
QString DigitPairs();

std::shared_ptr<CaptionLayout::DigitFacts> DigitFactsOf(const QFont& font) {
    // Per font and pixel size (the font as resolved for the device); a few fonts are in use.
    static QHash<QString, std::shared_ptr<CaptionLayout::DigitFacts>> known;
    // The pixel size is part of the key because a font given in points can resolve to different
    // pixel sizes, and steps and ink depend on the size.
    const QString key = font.key() + QLatin1Char('/') + QString::number(QRawFont::fromFont(font).pixelSize());
    if (auto it = known.constFind(key); it != known.constEnd()) return *it;
    // The facts are shared pointers, so a layout that still holds some keeps them after the table
    // is emptied; others are found anew when asked for.
    if (known.size() >= 32) known.clear();
    auto facts = std::make_shared<CaptionLayout::DigitFacts>();
    // Every digit's glyph, and every pair's step, from one text.
    const QString pairs = DigitPairs();
    const std::vector<Shaped> glyphs = Shape(pairs, font);
    // With ligatures or missing glyphs the counts differ. The facts then stay empty, no digit
    // counts as alone, and swapDigits() refuses each change for this font.
    if (glyphs.size() == size_t(pairs.size())) {
        std::array<bool, 10> seen{}, same{};
        for (size_t i = 0; i < glyphs.size(); ++i) {
            const size_t d = size_t(DigitOf(pairs.at(qsizetype(i))));
            CaptionLayout::DigitFacts::Digit& digit = facts->digit[d];
            if (!seen[d]) {
                seen[d] = same[d] = true;
                digit.font = glyphs[i].font;
                digit.index = glyphs[i].index;
            } else if (digit.index != glyphs[i].index || !(digit.font == glyphs[i].font)) {
                // A font may pick another glyph for a digit depending on its neighbours. One such
                // place is enough to rule the digit out for swapping.
                same[d] = false;
            }
        }
        for (size_t d = 0; d < 10; ++d) {
            CaptionLayout::DigitFacts::Digit& digit = facts->digit[d];
            digit.alone = same[d];
            if (digit.alone) digit.ink = digit.font.boundingRect(digit.index);
        }
        Learn(*facts, pairs, glyphs);
    }
    // Stored even when nothing could be learnt, so that an unsuitable font is shaped here once and
    // not at each lookup.
    known.insert(key, facts);
    return facts;
}

// The steps between the neighbours of a shaped text, kept for the pairs not known yet; a pair
// that steps two ways in it is taken as unknown.
void Learn(CaptionLayout::DigitFacts& facts, const QString& text, const std::vector<Shaped>& g) {
    if (g.size() != size_t(text.size())) return;  // not a glyph for each character
    std::unordered_map<quint32, CaptionLayout::DigitFacts::Step> learnt;
    for (size_t i = 0; i + 1 < g.size(); ++i) {
        // The first character goes into the upper 16 bits and the second into the lower: "12"
        // gives 0x00310032, so "21" is another key.
        const quint32 key = quint32(text.at(qsizetype(i)).unicode()) << 16 | text.at(qsizetype(i) + 1).unicode();
        const CaptionLayout::DigitFacts::Step step{true, g[i].index, g[i + 1].index, g[i].font, g[i + 1].font,
                                                   g[i + 1].at - g[i].at};
        // emplace() keeps the first step seen for a pair; later ones are just compared with it.
        // Once known is false it stays so, even if a further occurrence matches.
        const auto [it, added] = learnt.emplace(key, step);
        const CaptionLayout::DigitFacts::Step& was = it->second;
        if (!added && (was.step != step.step || was.first != step.first || was.second != step.second ||
                       !(was.firstFont == step.firstFont) || !(was.secondFont == step.secondFont)))
            it->second.known = false;
    }
    for (auto& [key, step] : learnt) facts.steps.emplace(key, step);
}

void Learn(CaptionLayout::DigitFacts& facts, const QFont& font, const QString& text) {
    Learn(facts, text, Shape(text, font));
}

// A digit shaped alone: how a line that starts or ends with it starts or ends.
const CaptionLayout::DigitFacts::Digit& Alone(CaptionLayout::DigitFacts& facts, const QFont& font, int d) {
    CaptionLayout::DigitFacts::Digit& digit = facts.digit[size_t(d)];
    if (digit.shapedAlone) return digit;
    // Set before shaping, so a digit that turns out unsuitable is not tried again; ends then stays
    // false.
    digit.shapedAlone = true;
    const std::vector<Shaped> g = Shape(QString(QChar(u'0' + d)), font, &digit.advance, &digit.natural);
    // The digit must give one glyph, the very one it has among other digits; otherwise its
    // measures say nothing about a line that starts or ends with it.
    digit.ends = g.size() == 1 && g[0].index == digit.index && g[0].font == digit.font;
    if (digit.ends) digit.offset = g[0].at.x();
    return digit;
}

// Every pair of digits once (a de Bruijn sequence), then the first digit again.
QString DigitPairs() {
    // With the digits 0 to 2 alone the loops give "001021122" and the last line adds "0": the nine
    // pairs 00, 01, 10, 02, 21, 11, 12, 22 and 20. Ten digits take 101 characters for 100 pairs,
    // so one shaping replaces a hundred.
    QString text;
    for (int a = 0; a < 10; ++a) {
        text.append(QChar(u'0' + a));
        for (int b = a + 1; b < 10; ++b) text.append(QChar(u'0' + a)).append(QChar(u'0' + b));
    }
    return text.append(QLatin1Char('0'));
}

const CaptionLayout::DigitFacts::Step& StepOf(CaptionLayout::DigitFacts& facts, const QFont& font, QChar a,
                                              QChar b) {
    const quint32 key = quint32(a.unicode()) << 16 | b.unicode();
    auto it = facts.steps.find(key);
    if (it != facts.steps.end()) return it->second;
    if (facts.steps.size() >= 4096) facts.steps.clear();
    // Pairs with a character that may reorder or join are not shaped at all; they fall through to
    // the last line and are stored as unknown.
    if (!MayMoveGlyphs(a) && !MayMoveGlyphs(b)) {
        // A character beside digits: the ten digits around it at once (x0x1..x9x).
        const QChar x = DigitOf(a) >= 0 ? b : a;
        if (DigitOf(x) < 0 && (DigitOf(a) >= 0 || DigitOf(b) >= 0)) {
            QString text(x);
            // For ":" this builds ":0:1:2:3:4:5:6:7:8:9:", 21 characters that teach the twenty
            // pairs of a colon and a digit, in both orders. A running clock then needs one shaping
            // for its colons.
            for (int d = 0; d < 10; ++d) text.append(QChar(u'0' + d)).append(x);
            Learn(facts, font, text);
        }
        // The pair is shaped by itself when it was not covered above, or when the longer text did
        // not give one glyph per character.
        if (facts.steps.find(key) == facts.steps.end()) Learn(facts, font, QString(a) + b);
    }
    return facts.steps.emplace(key, CaptionLayout::DigitFacts::Step{}).first->second;  // the one learnt, or unknown
}
}  // namespace

// Turns the kept line into text when they differ just in digits and no glyph would move, and
// reports the old and new ink of the exchanged ones. For "12:34" to "12:35" it checks the step
// from "3" to the last digit and that both digits end a line alike. The first loops merely test,
// so an answer of false leaves text_ and the glyph list as they were.
bool CaptionLayout::swapDigits(const QString& text, std::vector<std::pair<QRectF, QRectF>>& changed) {
    changed.clear();
    const qsizetype n = text.size();
    // The kept list must have one glyph per character, since below glyph i stands for character i.
    if (n != text_.size() || glyphs_.size() != size_t(n)) return false;
    const bool singleLine = flags_ & Qt::TextSingleLine;
    // The same replacements as in layOut(), so that pairs are looked up as they were laid out.
    const auto shown = [&](QChar c) {
        return c == QLatin1Char('\r') || (singleLine && c == QLatin1Char('\n')) ? QChar(u' ') : c;
    };
    std::vector<qsizetype> at;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar a = text_.at(i), b = text.at(i);
        // Tested before the comparison, so unchanged characters count too: a combining mark or
        // right-to-left letter elsewhere in the line already spoils the match of glyph and
        // character.
        if (MayMoveGlyphs(a)) return false;
        if (a == b) continue;
        if (DigitOf(a) < 0 || DigitOf(b) < 0) return false;
        at.push_back(i);
    }
    // The same text again: nothing to exchange and nothing to repaint.
    if (at.empty()) return true;
    if (!digits_) digits_ = DigitFactsOf(font_);
    DigitFacts& facts = *digits_;
    // The glyph a pair's character has, in the line as laid out (before) or as it will be.
    const auto glyphOf = [&](qsizetype i, bool after, quint32& index, const QRawFont*& font) {
        // A changed digit's glyph comes from the font's facts, on both sides of the change; an
        // unchanged character's glyph comes from the line itself.
        const int d = DigitOf((after ? text : text_).at(i));
        if (d >= 0 && text.at(i) != text_.at(i)) {
            index = facts.digit[size_t(d)].index;
            font = &facts.digit[size_t(d)].font;
        } else {
            index = glyphs_[size_t(i)].index;
            font = &glyphs_[size_t(i)].font;
        }
    };
    // The pair at i, i + 1 shaped alone as the line has it, before and after; the step alike.
    const auto sameStep = [&](qsizetype i) {
        const DigitFacts::Step& before = StepOf(facts, font_, shown(text_.at(i)), shown(text_.at(i + 1)));
        const DigitFacts::Step& after = StepOf(facts, font_, shown(text.at(i)), shown(text.at(i + 1)));
        if (!before.known || !after.known || before.step != after.step) return false;
        quint32 index;
        const QRawFont* font;
        // The step of a pair shaped alone is of use only if that pair got the same glyphs and
        // fonts as the line has or will have, so both are compared, for the old pair and the new.
        for (int side = 0; side < 2; ++side) {
            const DigitFacts::Step& s = side ? after : before;
            glyphOf(i, side, index, font);
            if (s.first != index || !(s.firstFont == *font)) return false;
            glyphOf(i + 1, side, index, font);
            if (s.second != index || !(s.secondFont == *font)) return false;
        }
        return true;
    };
    const auto startsAlike = [&](int a, int b) {
        const DigitFacts::Digit &x = Alone(facts, font_, a), &y = Alone(facts, font_, b);
        return x.ends && y.ends && x.offset == y.offset;
    };
    // The advance places a centred or right-aligned line, and the natural width decides whether it
    // is clipped. If "1" is narrower than "4" in the font, the line would shift, and the change is
    // refused.
    const auto endsAlike = [&](int a, int b) {
        const DigitFacts::Digit &x = Alone(facts, font_, a), &y = Alone(facts, font_, b);
        return x.ends && y.ends && x.advance == y.advance && x.natural == y.natural;
    };
    for (qsizetype i : at) {
        const DigitFacts::Digit& a = facts.digit[size_t(DigitOf(text_.at(i)))];
        const DigitFacts::Digit& b = facts.digit[size_t(DigitOf(text.at(i)))];
        // The glyph laid out is the old digit's own; the new one of the same font.
        if (!a.alone || !b.alone || glyphs_[size_t(i)].index != a.index || !(glyphs_[size_t(i)].font == a.font) ||
            !(b.font == a.font))
            return false;
        // Nothing moves: the steps to and from it as before; the last glyph ends the line where it did.
        if (i > 0 ? !sameStep(i - 1) : !startsAlike(DigitOf(text_.at(i)), DigitOf(text.at(i)))) return false;
        // A changed digit has both neighbours checked; when two adjacent digits change, sameStep()
        // sees both changes at once because it reads the complete old and new texts.
        if (i + 1 < n ? !sameStep(i) : !endsAlike(DigitOf(text_.at(i)), DigitOf(text.at(i)))) return false;
    }
    // From here on the list is edited; all changed digits have passed the tests, so it cannot end
    // half changed.
    for (qsizetype i : at) {
        Glyph& g = glyphs_[size_t(i)];
        const DigitFacts::Digit& d = facts.digit[size_t(DigitOf(text.at(i)))];
        // The pen position g.at stays, as proved above, so the digit's ink at the pen needs just
        // moving there.
        const QRectF ink = d.ink.translated(g.at);
        changed.emplace_back(g.ink, ink);
        g.index = d.index;
        g.ink = ink;
        g.reach = ReachOf(ink);
    }
    text_ = text;
    // layout_ still holds the old digits. Glyph runs can be drawn at once from the list, but
    // drawing by lines must call layOut() first.
    stale_ = true;
    // The swap counts as a layout, one per changed caption. As text_ is now the new caption, the
    // prepare() call of the next paint finds it in place and does no work.
    ++layouts_;
    ++swaps_;
    return true;
}

// Moves the layout on to a new caption and tells what to repaint: no value means the whole
// caption, an empty rectangle means nothing, and otherwise the rectangle, in the coordinates of r,
// covers the changed glyphs and their echoes.
std::optional<QRect> CaptionLayout::relayout(const QFont& font, Qt::LayoutDirection direction, const QRect& r,
                                             int flags, const QString& caption, int font3D, bool enabled) {
    const QString text = DrawableCaption(caption);
    // draw() adds this flag as well. Without it the flags would differ from those kept and each
    // paint would lay the text out again.
    flags |= Qt::TextShowMnemonic;
    // What shows now: the caption laid out before, for this very font, room and flags, on one line.
    const bool comparable = laid_ && exact_ && !clip_ && layout_ && layout_->lineCount() == 1 &&
                            !(flags & Qt::TextWordWrap) && r.size() == size_ && flags == flags_ &&
                            direction == direction_ && font == font_ &&
                            font.resolveMask() == font_.resolveMask() && !text_.isEmpty();
    QRectF changed;
    std::vector<std::pair<QRectF, QRectF>> swapped;
    // glyphs() is called first for its effect: swapDigits() needs the list filled and answers
    // false when it is empty.
    if (comparable && !text.isEmpty() && (glyphs(), swapDigits(text, swapped))) {
        // The usual tick: a digit or two changed, every glyph stays where it was.
        for (const auto& [before, after] : swapped) {
            changed |= before;
            changed |= after;
        }
    } else {
        std::vector<Glyph> before;
        if (comparable) {
            glyphs();
            // The old glyphs are moved out before prepare() clears the list. Resetting
            // glyphsKnown_ makes glyphs() read the new line even if prepare() finds the request
            // unchanged.
            before = std::move(glyphs_);
            glyphs_.clear();
            glyphsKnown_ = false;
        }
        if (text.isEmpty()) return std::nullopt;  // nothing to lay out; drawn as nothing
        // prepare() stands first in the condition so that the new caption is laid out whatever the
        // other tests say.
        if (!prepare(font, direction, r, flags, text) || !comparable || clip_ || layout_->lineCount() != 1)
            return std::nullopt;
        const std::vector<Glyph>& after = glyphs();
        if (after.size() != before.size()) return std::nullopt;
        for (size_t i = 0; i < after.size(); ++i) {
            const Glyph &a = before[i], &b = after[i];
            // Glyphs that moved: the line is another, drawn whole.
            if (a.at != b.at || !(a.font == b.font)) return std::nullopt;
            // The same glyph in the same place adds nothing; where they differ, the old ink has to
            // be erased and the new drawn, so both are joined to the rectangle.
            if (a.index == b.index) continue;
            changed |= a.ink;
            changed |= b.ink;
        }
    }
    if (changed.isEmpty()) return QRect();
    // The echoes lie beside the text.
    int left = 0, top = 0, right = 0, bottom = 0;
    // Starting from 0 covers the text itself. Raised heavy has offsets from -1 to 2, so with the
    // margin the rectangle grows by 2 to the left and top and by 3 to the right and bottom.
    for (const Echo& e : EchoesOf(font3D, enabled)) {
        left = std::min(left, e.dx);
        right = std::max(right, e.dx);
        top = std::min(top, e.dy);
        bottom = std::max(bottom, e.dy);
    }
    return changed.toAlignedRect()
        .adjusted(left - kInkMargin, top - kInkMargin, right + kInkMargin, bottom + kInkMargin)
        .translated(r.topLeft());
}

// The glyphs that reach into `dirty` in any of the echoes, as runs of one font each.
QRect CaptionLayout::reachedBy(const QRect& dirty, const std::vector<Echo>& echoes) {
    QRect reached = dirty;
    // Moved by minus the offset: an echo at (2, 2) paints inside dirty where its glyph lies two
    // pixels up and left of it, so that area must be searched too.
    for (const Echo& e : echoes) reached |= dirty.translated(-e.dx, -e.dy);
    return reached;
}

// dirty is relative to the room, as the glyph positions are. The font pointer used here points
// into glyphs_, so the list must not change while the runs are built.
std::vector<QGlyphRun> CaptionLayout::glyphsIn(const QRect& dirty, const std::vector<Echo>& echoes) const {
    const QRect reached = reachedBy(dirty, echoes);
    std::vector<QGlyphRun> runs;
    QList<quint32> indexes;
    QList<QPointF> positions;
    const QRawFont* font = nullptr;
    // A QGlyphRun has a single font, so a change of font closes the run. With no glyph collected
    // nothing is added, which also covers the last call when no glyph was reached.
    const auto flush = [&] {
        if (indexes.isEmpty()) return;
        runs.emplace_back();
        runs.back().setRawFont(*font);
        runs.back().setGlyphIndexes(indexes);
        runs.back().setPositions(positions);
        indexes.clear();
        positions.clear();
    };
    for (const Glyph& g : glyphs_) {
        if (!reaches(g, reached)) continue;
        if (font && !(*font == g.font)) flush();
        font = &g.font;
        indexes.push_back(g.index);
        positions.push_back(g.at);
    }
    flush();
    return runs;
}

// Draws the caption in the painter's font: the whole line when dirty is null, else the glyphs that
// reach into dirty. Those are drawn complete and may stick out of dirty; no clip is set for it
// here.
void CaptionLayout::draw(QPainter& p, const QRect& r, int flags, const QString& caption, const QColor& fore,
                         int font3D, bool enabled, const QRect& dirty) {
    const QString text = DrawableCaption(caption);
    if (text.isEmpty()) return;
    if (!prepare(p.font(), p.layoutDirection(), r, flags | Qt::TextShowMnemonic, text)) {
        DrawCaption(p, r, flags, caption, fore, font3D, enabled);
        return;
    }
    const std::vector<Echo>& echoes = EchoesOf(font3D, enabled);
    // The echoes behind, then the text, each drawn by `drawAtOffset` at its offset from the room.
    const auto drawEchoesAndText = [&](const auto& drawAtOffset) {
        for (const Echo& e : echoes) {
            p.setPen(e.light ? HighlightColour() : ShadowColour());
            drawAtOffset(QPoint(e.dx, e.dy));
        }
        p.setPen(enabled ? fore : ShadowColour());
        drawAtOffset(QPoint());
    };
    p.save();
    // Glyph runs stand for the line exactly when drawn unscaled, as the line draws them.
    if (dirty.isNull() || !glyphsKnown_ || clip_ || p.deviceTransform().type() > QTransform::TxTranslate) {
        // After swapDigits() the lines in layout_ still show the old digits, so they are rebuilt
        // before being drawn.
        if (stale_) layOut();
        drawEchoesAndText([&](const QPoint& offset) { drawAt(p, r.translated(offset)); });
    } else {
        // Only the glyphs that reach into the dirty rectangle, from the positions the line itself
        // draws them at; the clip keeps each echo to it.
        const std::vector<QGlyphRun> runs = glyphsIn(dirty.translated(-r.topLeft()), echoes);
        if (!runs.empty())
            drawEchoesAndText([&](const QPoint& offset) {
                for (const QGlyphRun& run : runs) p.drawGlyphRun(QPointF(r.topLeft() + offset), run);
            });
    }
    p.restore();
}

namespace {
// The pixels of a dirty rectangle as drawn, and all that made them.
struct PixelKey {
    struct Glyph {
        QRawFont font;
        quint32 index;
        QPointF at;
        bool operator==(const Glyph& o) const { return index == o.index && at == o.at && font == o.font; }
    };
    // Relative to the room, so the same digits at the same place within another control of equal
    // looks can share pixels.
    QRect rect;  // relative to the room
    QRgb fore = 0, light = 0, shadow = 0, background = 0;
    // Compared by address, which works because EchoesOf() returns its fixed tables.
    const std::vector<Echo>* echoes = nullptr;
    QImage::Format format = QImage::Format_Invalid;
    int hints = 0;
    std::vector<Glyph> glyphs;
    size_t hash = 0;

    // Must run after the last field is set, since comparison starts with the hash. Fonts are not
    // hashed; two keys that differ in a font alone get the same hash and are told apart by the
    // full comparison.
    void seal() {
        size_t h = qHashMulti(0, rect.x(), rect.y(), rect.width(), rect.height(), fore, light, shadow, background,
                              quintptr(echoes), int(format), hints);
        for (const Glyph& g : glyphs) h = qHashMulti(h, g.index, g.at.x(), g.at.y());
        hash = h;
    }
    bool operator==(const PixelKey& o) const {
        return hash == o.hash && rect == o.rect && fore == o.fore && light == o.light && shadow == o.shadow &&
               background == o.background && echoes == o.echoes && format == o.format && hints == o.hints &&
               glyphs == o.glyphs;
    }
};

struct PixelCache {
    static constexpr size_t kEntries = 128;
    struct Entry {
        PixelKey key;
        QImage pixels;
        // The clock's value at the last use; the smallest marks the entry unused for longest.
        quint64 used = 0;
    };
    std::vector<Entry> entries;
    quint64 clock = 0;
    int hits = 0, misses = 0;

    // The pointer leads into the entry, which the next keep() may move or overwrite, so use it
    // before then.
    const QImage* find(const PixelKey& key) {
        for (Entry& e : entries)
            if (e.key == key) {
                e.used = ++clock;
                return &e.pixels;
            }
        return nullptr;
    }
    // Takes over key and pixels. Once 128 entries exist, the one unused for longest gives way. It
    // does not look for an equal key, so call it after find() has found none.
    void keep(PixelKey&& key, QImage&& pixels) {
        Entry* slot = nullptr;
        if (entries.size() < kEntries) {
            slot = &entries.emplace_back();
        } else {
            slot = &*std::min_element(entries.begin(), entries.end(),
                                      [](const Entry& a, const Entry& b) { return a.used < b.used; });
        }
        slot->key = std::move(key);
        slot->pixels = std::move(pixels);
        slot->used = ++clock;
    }
};

// One cache for the whole program, without a lock, so captions must be drawn from a single thread.
PixelCache& Pixels() {
    static PixelCache cache;
    return cache;
}
}  // namespace

int CaptionLayout::pixelHits() {
    return Pixels().hits;
}
int CaptionLayout::pixelMisses() {
    return Pixels().misses;
}

// Fills dirty with the background and draws the caption over it, or copies the finished pixels
// when the same ones were drawn before. Each case that cannot be copied exactly goes through
// plain(), which gives the picture without the cache.
void CaptionLayout::drawOver(QPainter& p, const QRect& r, int flags, const QString& caption, const QColor& fore,
                             int font3D, bool enabled, const QColor& background, const QRect& dirty) {
    const auto plain = [&] {
        p.fillRect(dirty, background);
        draw(p, r, flags, caption, fore, font3D, enabled, dirty);
    };
    // Pixels that can be read back where they were drawn, one for one, and drawn again so.
    QPaintEngine* engine = p.paintEngine();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    const QTransform t = p.deviceTransform();
    // The translation must be whole pixels: with a shift of 10.5 the pixels on the image would not
    // match those of the rectangle. Opacity or another mode would mix in what lay beneath, which
    // the key does not record.
    if (dirty.isEmpty() || !device || device->devType() != QInternal::Image || t.type() > QTransform::TxTranslate ||
        t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()) || p.opacity() != 1.0 ||
        p.compositionMode() != QPainter::CompositionMode_SourceOver)
        return plain();
    QImage& image = *static_cast<QImage*>(device);
    const QRect onImage = dirty.translated(int(t.dx()), int(t.dy()));
    // A background that is not opaque would let older content show through, and the copy would
    // carry it to other places.
    if (image.devicePixelRatio() != 1 || !image.rect().contains(onImage) || background.alpha() != 255) return plain();
    const QString text = DrawableCaption(caption);
    // Drawn as draw() draws a known line in part: glyph runs.
    if (text.isEmpty() || !prepare(p.font(), p.layoutDirection(), r, flags | Qt::TextShowMnemonic, text) ||
        !glyphsKnown_ || clip_)
        return plain();
    const std::vector<Echo>& echoes = EchoesOf(font3D, enabled);
    PixelKey key;
    key.rect = dirty.translated(-r.topLeft());
    // The colour really used for the text, so a disabled caption does not depend on the fore
    // colour it does not show.
    key.fore = (enabled ? fore : ShadowColour()).rgba();
    key.light = HighlightColour().rgba();
    key.shadow = ShadowColour().rgba();
    key.background = background.rgba();
    key.echoes = &echoes;
    key.format = image.format();
    key.hints = int(p.renderHints());
    // The same choice of glyphs as in glyphsIn(), so the key lists just what draw() will paint. A
    // digit changing elsewhere in the line leaves the key equal.
    const QRect reached = reachedBy(key.rect, echoes);
    for (const Glyph& g : glyphs_)
        if (reaches(g, reached)) key.glyphs.push_back({g.font, g.index, g.at});
    key.seal();
    PixelCache& cache = Pixels();
    if (const QImage* pixels = cache.find(key)) {
        ++cache.hits;
        p.save();
        // Source mode writes the kept pixels as they are instead of blending them; they already
        // contain the background.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(dirty.topLeft(), *pixels);
        p.restore();
        return;
    }
    ++cache.misses;
    plain();
    // Read back after drawing. copy() makes the pixels independent of the image, so later painting
    // there does not change the entry.
    cache.keep(std::move(key), image.copy(onImage));
}

// An enabled picture is drawn as it is. A disabled one is reduced to its outline and drawn twice,
// which loses its own colours; a null picture draws nothing.
void DrawPicture(QPainter& p, const QPoint& at, const QPixmap& picture, bool enabled) {
    if (picture.isNull()) return;
    if (enabled) {
        p.drawPixmap(at, picture);
        return;
    }
    // The shape: every pixel that is not (nearly) transparent.
    const QBitmap shape =
        QBitmap::fromImage(picture.toImage().createAlphaMask(Qt::MonoOnly | Qt::ThresholdDither));
    QPixmap tinted(picture.size());
    // Without the same ratio the tinted copy of a high-resolution picture would be drawn at
    // another size.
    tinted.setDevicePixelRatio(picture.devicePixelRatio());
    // The highlight goes first, one pixel down and right, and the shadow over it at the picture's
    // own place, so just a rim of highlight stays visible.
    for (const auto& [offset, colour] :
         {std::pair{QPoint(1, 1), HighlightColour()}, std::pair{QPoint(0, 0), ShadowColour()}}) {
        tinted.fill(colour);
        // Set after the fill, since the fill covers the whole pixmap and not just the shape.
        tinted.setMask(shape);
        p.drawPixmap(at + offset, tinted);
    }
}

void DrawFocusMark(QPainter& p, const QRect& r) {
    p.save();
    QPen pen(DarkShadowColour(), 1, Qt::DotLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // drawRect() with a one-pixel pen covers one pixel more than the rectangle's width and height,
    // so it is made one smaller: a mark for 10 x 10 stays within those 10 x 10.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.restore();
}

}  // namespace ss3d
