#pragma once
// The drawing shared by the 3D controls: bevels, wells and captions in the classic grey look
// (light on the top and left edges, dark on the bottom and right).
#include <QColor>
#include <QPoint>
#include <QRect>
#include <QFont>
#include <QRawFont>
#include <QString>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QGlyphRun;
class QPainter;
class QPixmap;
class QTextLayout;

namespace ss3d {

struct Echo;

QColor HighlightColour();   // button highlight
QColor ShadowColour();      // button shadow
QColor DarkShadowColour();  // 3D dark shadow
QColor LightColour();       // 3D light
QColor WellColour();        // inside of a check box or option circle

// A one-pixel edge just inside r; returns what lies within it.
QRect DrawEdge(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight);
// A bevel of `width` pixels: style 0 none, 1 inset, 2 raised (other values none).
QRect DrawBevel(QPainter& p, const QRect& r, int style, int width);
// What lies within such a bevel, without drawing it.
QRect BevelInside(const QRect& r, int style, int width);
// The two-pixel frame of a push button, raised or pressed in.
QRect DrawButtonFrame(QPainter& p, const QRect& r, bool pressed);
// The sunken two-pixel well of a check box.
QRect DrawWell(QPainter& p, const QRect& r);

// Caption text as drawn: CR LF and a lone CR break the line.
QString DrawableCaption(const QString& caption);
// The caption as it shows: line breaks as drawn, "&" of a mnemonic dropped, "&&" as "&".
QString ShownCaption(const QString& caption);
// Where each character of the shown caption stands when drawn in `room` with `flags` (Qt
// alignment with TextWordWrap or TextSingleLine), as QPainter::drawText lays it out: its cell
// on the line, and the ink of its glyph.
struct CaptionGlyph {
    QRectF cell;
    QRectF ink;
};
std::vector<CaptionGlyph> CaptionGlyphs(const QFont& font, const QRect& room, int flags,
                                        const QString& shown);
// Draws a caption as plain text with its mnemonic underlined ("&&" shows "&"). font3D is
// SSPanel's: 0 plain, 1 raised, 2 raised heavy, 3 sunken, 4 sunken heavy; other values plain.
// A disabled caption is drawn grey and embossed.
void DrawCaption(QPainter& p, const QRect& r, int flags, const QString& caption, const QColor& fore,
                 int font3D, bool enabled);
// DrawCaption with the caption laid out once and kept: drawn again, and its echoes, from the
// same layout until the caption, the painter's font, the room's size or the flags change. The
// pixels are DrawCaption's; a caption the layout cannot stand for exactly (a mnemonic, a tab,
// right-to-left painting, a decorated font) is drawn as DrawCaption draws it.
class CaptionLayout {
public:
    CaptionLayout();
    ~CaptionLayout();
    CaptionLayout(const CaptionLayout&) = delete;
    CaptionLayout& operator=(const CaptionLayout&) = delete;

    // `dirty` is what the paint changes (the paint event's rectangle; the painter is clipped to
    // it): only the glyphs that reach into it are drawn. Null: all of it.
    void draw(QPainter& p, const QRect& r, int flags, const QString& caption, const QColor& fore, int font3D,
              bool enabled, const QRect& dirty = QRect());
    // Fills `dirty` with `background` and draws over it as draw() does, for a painter on an image
    // (a window's backing store) whose paint is exactly `dirty` and clipped to no less: the
    // pixels of a rectangle drawn so before, with the same glyphs at the same places, colours,
    // look and format, are copied from a small cache shared by all captions instead.
    void drawOver(QPainter& p, const QRect& r, int flags, const QString& caption, const QColor& fore, int font3D,
                  bool enabled, const QColor& background, const QRect& dirty);
    // How often drawOver found its pixels in the cache, and how often it drew and kept them.
    static int pixelHits();
    static int pixelMisses();
    // Lays a new caption out ahead of its paint, for the font and direction a painter of the
    // control starts with, and says which pixels can differ from the caption laid out before:
    // the rectangles of the glyphs that changed in place, old and new, widened by the echoes of the look
    // and a margin for antialiasing. Empty: none. Nothing: not known, the whole caption may have
    // changed (the caption laid out before was for another font, room or flags, either caption
    // is drawn the plain way, wraps, spills over the room, or a glyph stands elsewhere or in
    // another font).
    std::optional<QRect> relayout(const QFont& font, Qt::LayoutDirection direction, const QRect& r, int flags,
                                  const QString& caption, int font3D, bool enabled);
    int layouts() const { return layouts_; }  // how often a caption was laid out
    int digitSwaps() const { return swaps_; }  // of those, how often by swapping digits' glyphs

    // A font's digits as shaped alone and in the pairs they stand in, found once per font and
    // pair: where a change of digits keeps every step from glyph to glyph, the new caption's
    // glyphs are the old ones with the digits' glyphs swapped, laid out without shaping.
    struct DigitFacts;

private:
    // A glyph as drawn, relative to the room's top left.
    struct Glyph {
        QRawFont font;
        quint32 index = 0;
        QPointF at;
        QRectF ink;
        QRect reach;  // every pixel it can touch
    };
    bool prepare(const QFont& font, Qt::LayoutDirection direction, const QRect& r, int flags,
                 const QString& text);
    void layOut();
    // The glyphs of `text`, which differs from the text laid out only in digits, from the glyphs
    // laid out: the changed digits' glyphs swapped, nothing moved. False where that would not
    // be exact; then nothing is changed.
    bool swapDigits(const QString& text, std::vector<std::pair<QRectF, QRectF>>& changed);
    void drawAt(QPainter& p, const QRect& r) const;
    const std::vector<Glyph>& glyphs();
    std::vector<QGlyphRun> glyphsIn(const QRect& dirty, const std::vector<Echo>& echoes) const;
    bool reaches(const Glyph& g, const QRect& reached) const { return g.reach.intersects(reached); }
    static QRect reachedBy(const QRect& dirty, const std::vector<Echo>& echoes);

    // What the layout was made for.
    QString text_;
    QFont font_;
    Qt::LayoutDirection direction_ = Qt::LeftToRight;
    QSize size_;
    int flags_ = 0;
    bool laid_ = false;
    bool exact_ = false;  // false: drawn as DrawCaption draws it
    std::unique_ptr<QTextLayout> layout_;
    std::vector<double> lineLeft_;  // each line's offset from the room's left
    double top_ = 0;                // the lines' offset from the room's top
    bool clip_ = false;             // the text overflows the room
    std::vector<Glyph> glyphs_;     // of the layout, once asked for
    bool glyphsKnown_ = false;
    bool stale_ = false;  // layout_ is of the text before digits were swapped: laid out again when drawn whole
    std::shared_ptr<DigitFacts> digits_;  // of font_, once asked for
    int layouts_ = 0;
    int swaps_ = 0;
};
// A picture at `at`; disabled, its shape embossed: the highlight one pixel down and right, the
// shadow over it.
void DrawPicture(QPainter& p, const QPoint& at, const QPixmap& picture, bool enabled);
// A dotted focus mark.
void DrawFocusMark(QPainter& p, const QRect& r);

}  // namespace ss3d
