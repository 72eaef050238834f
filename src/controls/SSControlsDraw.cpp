#include "controls/SSControlsDraw.h"
#include "controls/VbColor.h"
#include <QBitmap>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QPixmap>
#include <QTextLayout>
#include <QtMath>
#include <array>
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

QRect DrawEdge(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
    if (r.width() <= 0 || r.height() <= 0) return r;
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
    return r.adjusted(1, 1, -1, -1);
}

QRect DrawBevel(QPainter& p, const QRect& r, int style, int width) {
    if (style != 1 && style != 2) return r;
    const bool raised = style == 2;
    QRect inner = r;
    for (int i = 0; i < width; ++i)
        inner = raised ? DrawEdge(p, inner, HighlightColour(), ShadowColour())
                       : DrawEdge(p, inner, ShadowColour(), HighlightColour());
    return inner;
}

QRect BevelInside(const QRect& r, int style, int width) {
    if (style != 1 && style != 2) return r;
    return r.adjusted(width, width, -width, -width);
}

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
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

QString ShownCaption(const QString& caption) {
    const QString text = DrawableCaption(caption);
    QString shown;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size()) ++i;
        shown += text.at(i);
    }
    return shown;
}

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
        line.setLineWidth(wrap ? room.width() : 1e6);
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
            const double x0 = line.cursorToX(i), x1 = line.cursorToX(i + 1);
            const QRectF cell(left + std::min(x0, x1), top + line.y(), std::abs(x1 - x0), line.height());
            const QRectF ink = text.at(i).isSpace() ? QRectF() : fm.boundingRect(text.at(i));
            glyphs[i] = {cell, ink.translated(cell.left(), cell.top() + line.ascent())};
        }
    }
    return glyphs;
}

// Copies of the text drawn behind it, offset by (dx, dy), in the highlight or the shadow.
struct Echo {
    int dx, dy;
    bool light;
};

namespace {
const std::array<std::vector<Echo>, 5> kFont3DEchoes = {{
    {},                                                // 0 plain
    {{-1, -1, true}, {1, 1, false}},                   // 1 raised
    {{-1, -1, true}, {1, 1, false}, {2, 2, false}},    // 2 raised heavy
    {{-1, -1, false}, {1, 1, true}},                   // 3 sunken
    {{-2, -2, false}, {-1, -1, false}, {1, 1, true}},  // 4 sunken heavy
}};
const std::vector<Echo> kDisabledEchoes = {{1, 1, true}};

const std::vector<Echo>& EchoesOf(int font3D, bool enabled) {
    const bool known = font3D >= 0 && font3D < int(kFont3DEchoes.size());
    return !enabled ? kDisabledEchoes : known ? kFont3DEchoes[font3D] : kFont3DEchoes[0];
}

// Antialiasing and hinting reach a pixel or so past a glyph's outline.
constexpr int kInkMargin = 1;

constexpr int kLaidOutFlags = Qt::AlignHorizontal_Mask & ~Qt::AlignJustify & ~Qt::AlignAbsolute;
constexpr int kKnownFlags = kLaidOutFlags | Qt::AlignVertical_Mask | Qt::TextSingleLine | Qt::TextWordWrap |
                            Qt::TextShowMnemonic;
}  // namespace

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
    if (laid_ && text == text_ && r.size() == size_ && flags == flags_ && direction == direction_ &&
        font == font_ && font.resolveMask() == font_.resolveMask())
        return exact_;
    laid_ = true;
    text_ = text;
    size_ = r.size();
    flags_ = flags;
    font_ = font;
    direction_ = direction;
    glyphs_.clear();
    glyphsKnown_ = false;
    ++layouts_;
    // Left to right: the painter's direction, or its automatic one on a text that reads so.
    const bool leftToRight =
        direction == Qt::LeftToRight || (direction == Qt::LayoutDirectionAuto && !text.isRightToLeft());
    exact_ = !(flags & ~kKnownFlags) && leftToRight && !font.underline() &&
             !font.strikeOut() && !font.overline() && !text.contains(QLatin1Char('&')) &&
             !text.contains(QLatin1Char('\t')) && !text.contains(QChar(0x9c));
    layout_.reset();
    if (!exact_) return false;

    const bool singleLine = flags & Qt::TextSingleLine;
    const bool wrap = flags & Qt::TextWordWrap;
    QString shown = text;
    for (QChar& c : shown) {
        if (c == QLatin1Char('\r') || (singleLine && c == QLatin1Char('\n')))
            c = QLatin1Char(' ');
        else if (c == QLatin1Char('\n'))
            c = QChar::LineSeparator;
    }
    layout_ = std::make_unique<QTextLayout>(shown, font);
    QTextOption option;
    option.setTextDirection(direction);
    option.setAlignment(Qt::AlignLeft);
    layout_->setTextOption(option);
    layout_->setCacheEnabled(true);
    const double lineWidth = wrap ? std::max(0, r.width()) : double(0x01000000);
    const double leading = QFontMetricsF(font).leading();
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
    clip_ = !QRectF(r).contains(bounds);
    lineLeft_.clear();
    for (int i = 0; i < layout_->lineCount(); ++i) lineLeft_.push_back(leftFor(layout_->lineAt(i).horizontalAdvance()));
    return true;
}

void CaptionLayout::drawAt(QPainter& p, const QRect& r) const {
    if (clip_) {
        p.save();
        p.setClipRect(QRectF(r), Qt::IntersectClip);
    }
    for (int i = 0; i < layout_->lineCount(); ++i)
        layout_->lineAt(i).draw(&p, QPointF(r.x() + lineLeft_[size_t(i)], r.y() + top_));
    if (clip_) p.restore();
}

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
                glyphs_.push_back(
                    {font, indexes[g], at, ink,
                     ink.toAlignedRect().adjusted(-kInkMargin, -kInkMargin, kInkMargin, kInkMargin)});
            }
        }
    }
    return glyphs_;
}

std::optional<QRect> CaptionLayout::relayout(const QFont& font, Qt::LayoutDirection direction, const QRect& r,
                                             int flags, const QString& caption, int font3D, bool enabled) {
    const QString text = DrawableCaption(caption);
    flags |= Qt::TextShowMnemonic;
    // What shows now: the caption laid out before, for this very font, room and flags, on one line.
    const bool comparable = laid_ && exact_ && !clip_ && layout_ && layout_->lineCount() == 1 &&
                            !(flags & Qt::TextWordWrap) && r.size() == size_ && flags == flags_ &&
                            direction == direction_ && font == font_ &&
                            font.resolveMask() == font_.resolveMask() && !text_.isEmpty();
    std::vector<Glyph> before;
    if (comparable) {
        glyphs();
        before = std::move(glyphs_);
        glyphs_.clear();
        glyphsKnown_ = false;
    }
    if (text.isEmpty()) return std::nullopt;  // nothing to lay out; drawn as nothing
    if (!prepare(font, direction, r, flags, text) || !comparable || clip_ || layout_->lineCount() != 1)
        return std::nullopt;
    const std::vector<Glyph>& after = glyphs();
    if (after.size() != before.size()) return std::nullopt;
    QRectF changed;
    for (size_t i = 0; i < after.size(); ++i) {
        const Glyph &a = before[i], &b = after[i];
        // Glyphs that moved: the line is another, drawn whole.
        if (a.at != b.at || !(a.font == b.font)) return std::nullopt;
        if (a.index == b.index) continue;
        changed |= a.ink;
        changed |= b.ink;
    }
    if (changed.isEmpty()) return QRect();
    // The echoes lie beside the text.
    int left = 0, top = 0, right = 0, bottom = 0;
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
std::vector<QGlyphRun> CaptionLayout::glyphsIn(const QRect& dirty, const std::vector<Echo>& echoes) const {
    QRect reached = dirty;
    for (const Echo& e : echoes) reached |= dirty.translated(-e.dx, -e.dy);
    std::vector<QGlyphRun> runs;
    QList<quint32> indexes;
    QList<QPointF> positions;
    const QRawFont* font = nullptr;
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
        if (!g.reach.intersects(reached)) continue;
        if (font && !(*font == g.font)) flush();
        font = &g.font;
        indexes.push_back(g.index);
        positions.push_back(g.at);
    }
    flush();
    return runs;
}

void CaptionLayout::draw(QPainter& p, const QRect& r, int flags, const QString& caption, const QColor& fore,
                         int font3D, bool enabled, const QRect& dirty) {
    const QString text = DrawableCaption(caption);
    if (text.isEmpty()) return;
    if (!prepare(p.font(), p.layoutDirection(), r, flags | Qt::TextShowMnemonic, text)) {
        DrawCaption(p, r, flags, caption, fore, font3D, enabled);
        return;
    }
    const std::vector<Echo>& echoes = EchoesOf(font3D, enabled);
    p.save();
    // Glyph runs stand for the line exactly when drawn unscaled, as the line draws them.
    if (dirty.isNull() || !glyphsKnown_ || clip_ || p.deviceTransform().type() > QTransform::TxTranslate) {
        for (const Echo& e : echoes) {
            p.setPen(e.light ? HighlightColour() : ShadowColour());
            drawAt(p, r.translated(e.dx, e.dy));
        }
        p.setPen(enabled ? fore : ShadowColour());
        drawAt(p, r);
    } else {
        // Only the glyphs that reach into the dirty rectangle, from the positions the line itself
        // draws them at; the clip keeps each echo to it.
        const std::vector<QGlyphRun> runs = glyphsIn(dirty.translated(-r.topLeft()), echoes);
        const auto drawRuns = [&](const QPointF& at) {
            for (const QGlyphRun& run : runs) p.drawGlyphRun(at, run);
        };
        if (!runs.empty()) {
            for (const Echo& e : echoes) {
                p.setPen(e.light ? HighlightColour() : ShadowColour());
                drawRuns(QPointF(r.topLeft() + QPoint(e.dx, e.dy)));
            }
            p.setPen(enabled ? fore : ShadowColour());
            drawRuns(QPointF(r.topLeft()));
        }
    }
    p.restore();
}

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
    tinted.setDevicePixelRatio(picture.devicePixelRatio());
    for (const auto& [offset, colour] :
         {std::pair{QPoint(1, 1), HighlightColour()}, std::pair{QPoint(0, 0), ShadowColour()}}) {
        tinted.fill(colour);
        tinted.setMask(shape);
        p.drawPixmap(at + offset, tinted);
    }
}

void DrawFocusMark(QPainter& p, const QRect& r) {
    p.save();
    QPen pen(DarkShadowColour(), 1, Qt::DotLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.restore();
}

}  // namespace ss3d
