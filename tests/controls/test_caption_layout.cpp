// A caption laid out once and drawn from its layout looks exactly as drawn afresh each time,
// and is laid out again only when what it was laid out for changes.
#include "controls/SSControls.h"
#include "controls/SSControlsDraw.h"
#include "support/FakePlatform.h"  // readable QString failures
#include <QImage>
#include <QPainter>
#include <QGlyphRun>
#include <QTest>
#include <QTextLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Holds a kept caption layout to the pixels of ss3d::DrawCaption. The first three tests draw the
// same caption both ways on equal grey canvases and compare the images exactly, so one differing
// pixel is a fault. Two of them also change the caption: they draw the old one, ask relayout for
// the rectangle that changes, then clear and repaint only that rectangle. Since equal pixels
// cannot tell a reused layout from a new one, the later tests read the counters digitSwaps(),
// layouts() and the panel's CaptionLayouts(). The image tests count every fault but report at most
// ten.
QImage Canvas(const QSize& size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // The repaints further down clear with this same grey. If the two differed, each cleared
    // rectangle would show up as a fault however well the caption was drawn.
    image.fill(QColor(192, 192, 192));
    return image;
}

// The caption drawn whole on a fresh canvas, the old way: what any repaint must match.
QImage DrawnAfresh(const QSize& canvas, const QFont& font, const QRect& room, int flags, const QString& text,
                   const QColor& fore, int font3D, bool enabled) {
    // Each call starts from an untouched canvas and goes through DrawCaption, with no
    // CaptionLayout involved, so the reference cannot inherit a mistake from a kept layout.
    QImage afresh = Canvas(canvas);
    QPainter p(&afresh);
    p.setFont(font);
    ss3d::DrawCaption(p, room, flags, text, fore, font3D, enabled);
    return afresh;
}

// Each combination is drawn once by DrawCaption and twice through one CaptionLayout. The loops
// make 3 fonts x 4 rooms x 2 wraps x 5 alignments x 10 captions x 6 looks, which is 7200
// comparisons.
TEST(CaptionLayout, DrawsThePixelsOfACaptionDrawnAfresh) {
    // The captions cover what can upset a layout: blanks at both ends, the three kinds of line
    // break (CR LF, a lone CR, a lone LF), text longer than the rooms, letters outside ASCII, a
    // mnemonic and a tab.
    const QString captions[] = {
        QStringLiteral("9:41:06 AM 30Sep26"),
        QStringLiteral("Wednesday, 30 September 2026"),
        QStringLiteral("Drive C: 1,234.33Mb free"),
        QStringLiteral("  blanks around  "),
        QStringLiteral("two\r\nlines"),
        QStringLiteral("one\rtwo\nthree"),
        QStringLiteral("The quick brown fox jumps over the lazy dog and over it again"),
        QStringLiteral("Ärger ÿ € ½ fi ffl"),
        QStringLiteral("&Mnemonic && more"),  // drawn the plain way
        QStringLiteral("a\ttab"),
    };
    // QFont's setters return nothing, so each font is built in a lambda called on the spot. That
    // lets the array be const.
    const QFont fonts[] = {
        [] { QFont f(QStringLiteral("Arial")); f.setPointSizeF(8.25); return f; }(),
        [] { QFont f(QStringLiteral("Times New Roman")); f.setPointSizeF(10); f.setBold(true); return f; }(),
        [] { QFont f(QStringLiteral("Courier New")); f.setPointSizeF(9); return f; }(),
    };
    // In order: a one-line room, one too narrow for most of the captions, one tall enough for
    // several lines, and one only 6 pixels high, where the text has to be cut above or below.
    const QRect rooms[] = {QRect(3, 2, 123, 16), QRect(3, 2, 50, 16), QRect(2, 2, 90, 44), QRect(2, 2, 90, 6)};
    const int alignments[] = {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignRight | Qt::AlignVCenter,
                              Qt::AlignCenter, Qt::AlignLeft | Qt::AlignTop, Qt::AlignHCenter | Qt::AlignBottom};
    const QColor fore(0, 0, 128);
    int compared = 0, faults = 0;
    for (const QFont& font : fonts)
        for (const QRect& room : rooms)
            for (int wrap : {int(Qt::TextSingleLine), int(Qt::TextWordWrap)})
                for (int align : alignments)
                    for (const QString& caption : captions)
                        for (int look = 0; look <= 5; ++look) {  // 5: disabled
                            // Looks 0 to 4 are passed on as font3D. Look 5 stands for a disabled
                            // caption, drawn with font3D 0 and enabled false, so a single loop
                            // covers both settings.
                            const int font3D = look == 5 ? 0 : look;
                            const bool enabled = look != 5;
                            const int flags = align | wrap;
                            QImage afresh = Canvas(QSize(130, 50)), kept = afresh;
                            {
                                // The inner block ends this painter before the image is compared.
                                QPainter p(&afresh);
                                p.setFont(font);
                                ss3d::DrawCaption(p, room, flags, caption, fore, font3D, enabled);
                            }
                            // A new layout for each combination, so the first pass has to lay the
                            // caption out and the second finds it kept. Declared outside the
                            // loops, it would carry over what earlier combinations left in it.
                            ss3d::CaptionLayout layout;
                            for (int twice = 0; twice < 2; ++twice) {  // the second draw from the kept layout
                                // Each pass needs a clean canvas: smoothed glyph edges drawn twice
                                // over each other come out darker, and the image would differ
                                // though the layout was right. The comparison after the loop
                                // therefore sees the second pass alone.
                                kept = Canvas(QSize(130, 50));
                                QPainter p(&kept);
                                p.setFont(font);
                                layout.draw(p, room, flags, caption, fore, font3D, enabled);
                            }
                            ++compared;
                            // The count goes up only when the images differ, and it goes on past
                            // ten, so the final message gives the true total while the log stays
                            // short.
                            if (kept != afresh && ++faults <= 10)
                                ADD_FAILURE() << "\"" << caption.toStdString() << "\" in "
                                              << font.family().toStdString() << " " << font.pointSizeF() << ", room "
                                              << room.width() << "x" << room.height() << ", flags " << flags
                                              << ", look " << look;
                        }
    EXPECT_EQ(faults, 0) << "of " << compared;
}

// A new caption laid out ahead of its paint: painting only the rectangle it names over the old
// caption's pixels gives the new caption's pixels; and drawn in small pieces, only the glyphs
// that reach into each piece, it gives them too.
TEST(CaptionLayout, TheChangedRectangleOverTheOldPixelsGivesTheNewCaption) {
    // The pairs range from one changed digit, through captions that grow or shrink ("9:59:59 AM"
    // to "10:00:00 AM"), to an empty caption on either side, where everything appears or
    // disappears.
    const struct {
        QString before, after;
    } changes[] = {
        {QStringLiteral("9:41:06 AM 30Sep26"), QStringLiteral("9:41:07 AM 30Sep26")},
        {QStringLiteral("9:41:09 AM 30Sep26"), QStringLiteral("9:41:10 AM 30Sep26")},
        {QStringLiteral("9:41:10 AM"), QStringLiteral("9:41:11 AM")},
        {QStringLiteral("9:41:11 AM"), QStringLiteral("9:41:12 AM")},
        {QStringLiteral("1:11:11"), QStringLiteral("7:47:47")},
        {QStringLiteral("9:59:59 AM"), QStringLiteral("10:00:00 AM")},
        {QStringLiteral("12:59:59 PM"), QStringLiteral("1:00:00 PM")},
        {QStringLiteral("Drive C: 1,234.33Mb free"), QStringLiteral("Drive C: 1,234.88Mb free")},
        {QStringLiteral("Mem: 37% Ärger"), QStringLiteral("Mem: 38% Ärger")},
        {QStringLiteral("Wednesday, 30 September 2026 9:41:06"), QStringLiteral("Wednesday, 30 September 2026 9:41:07")},
        {QStringLiteral("two\r\nlines 1"), QStringLiteral("two\r\nlines 2")},
        {QStringLiteral("&Mnemonic 1"), QStringLiteral("&Mnemonic 2")},
        {QStringLiteral("9:41"), QString()},
        {QString(), QStringLiteral("9:41")},
    };
    const QFont fonts[] = {
        [] { QFont f(QStringLiteral("Arial")); f.setPointSizeF(8.25); return f; }(),
        [] { QFont f(QStringLiteral("Times New Roman")); f.setPointSizeF(10); f.setBold(true); return f; }(),
        [] { QFont f(QStringLiteral("Arial")); f.setPointSizeF(12); f.setItalic(true); return f; }(),
        [] { QFont f(QStringLiteral("MS Sans Serif")); f.setPointSizeF(8.25); return f; }(),
        [] { QFont f(QStringLiteral("Courier New")); f.setPointSizeF(9); return f; }(),
    };
    // Only the last room is higher than 40 pixels, and the flags below use that: it wraps its
    // caption, while the other two keep theirs on one line.
    const QRect rooms[] = {QRect(2, 1, 125, 18), QRect(3, 2, 60, 16), QRect(2, 2, 90, 44)};
    const int alignments[] = {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignRight | Qt::AlignVCenter,
                              Qt::AlignCenter};
    const QColor fore(0, 0, 128);
    const QSize canvas(130, 50);
    int compared = 0, partial = 0, faults = 0;
    // Both checks of a case report through this lambda and share its limit of ten messages. A case
    // that fails repainted and in pieces counts as two faults.
    const auto fault = [&](const char* what, const QString& caption, const QFont& font, const QRect& room,
                           int flags, int look) {
        if (++faults <= 10)
            ADD_FAILURE() << what << ": \"" << caption.toStdString() << "\" in " << font.family().toStdString()
                          << " " << font.pointSizeF() << (font.italic() ? " italic" : "") << ", room "
                          << room.width() << "x" << room.height() << ", flags " << flags << ", look " << look;
    };
    for (const QFont& font : fonts)
        for (const QRect& room : rooms)
            for (int align : alignments)
                for (const auto& change : changes)
                    for (int look = 0; look <= 5; ++look) {  // 5: disabled
                        const int font3D = look == 5 ? 0 : look;
                        const bool enabled = look != 5;
                        const int flags = align | (room.height() > 40 ? Qt::TextWordWrap : Qt::TextSingleLine);
                        // The reference shows the new caption alone. A trace of the old caption
                        // left outside the rectangle named by relayout therefore makes the images
                        // differ.
                        const QImage afresh =
                            DrawnAfresh(canvas, font, room, flags, change.after, fore, font3D, enabled);
                        QImage shown = Canvas(canvas);
                        ss3d::CaptionLayout layout;
                        QPainter p(&shown);
                        p.setFont(font);
                        // Puts the old caption both on the canvas and into the layout. relayout
                        // needs the second to tell what changes, and the partial repaint needs the
                        // first to have old pixels around it.
                        layout.draw(p, room, flags, change.before, fore, font3D, enabled);
                        // There are three outcomes: no value means the layout cannot name a
                        // rectangle and everything is repainted; an empty rectangle means nothing
                        // has to be painted; any other is the area that must be cleared and drawn.
                        // From here on the layout holds the new caption.
                        const std::optional<QRect> changed = layout.relayout(
                            p.font(), p.layoutDirection(), room, flags, change.after, font3D, enabled);
                        // Repainted as a panel does: the background, then the caption under the clip.
                        const QRect dirty = changed ? *changed : QRect(QPoint(0, 0), canvas);
                        // With an empty rectangle nothing is painted, so the old pixels must
                        // already equal the new caption's, and the comparison below still checks
                        // that.
                        if (!dirty.isEmpty()) {
                            p.setClipRect(dirty);
                            // The old glyphs must go first. Drawing the new ones over them would
                            // leave both visible.
                            p.fillRect(dirty, QColor(192, 192, 192));
                            layout.draw(p, room, flags, change.after, fore, font3D, enabled, dirty);
                        }
                        ++compared;
                        // Counts the cases in which relayout named a rectangle, even an empty one.
                        // The last expectation of the test relies on it.
                        if (changed) ++partial;
                        if (shown != afresh) fault("repainted", change.after, font, room, flags, look);
                        // In pieces of 11 by 7 pixels, where the glyphs are known.
                        if (!changed) continue;
                        // The clip is still the dirty rectangle. Left on, it would limit the next
                        // fill to that part and the rest of the canvas would keep its old caption.
                        p.setClipping(false);
                        p.fillRect(QRect(QPoint(0, 0), canvas), QColor(192, 192, 192));
                        // The steps give 8 rows (y from 0 to 49) and 12 columns (x from 0 to 121),
                        // 96 pieces that cover the 130 x 50 canvas and overhang it at the right
                        // and bottom. Pieces this small cut through glyphs, so a glyph wrongly
                        // left out of a neighbouring piece shows as a gap.
                        for (int y = 0; y < canvas.height(); y += 7)
                            for (int x = 0; x < canvas.width(); x += 11) {
                                const QRect piece(x, y, 11, 7);
                                // The clip and the piece handed to draw must be the same
                                // rectangle: the clip stops glyphs from being painted twice in
                                // neighbouring pieces, and the piece tells draw which glyphs are
                                // wanted.
                                p.setClipRect(piece);
                                layout.draw(p, room, flags, change.after, fore, font3D, enabled, piece);
                            }
                        p.end();
                        if (shown != afresh) fault("in pieces", change.after, font, room, flags, look);
                    }
    EXPECT_EQ(faults, 0) << "of " << compared;
    // Without this the test would pass if relayout never named a rectangle, as each case would
    // then be a full repaint. Of the 3780 cases, at least 379 must be painted in part.
    EXPECT_GT(partial, compared / 10) << "changes painted in part";
}

// Whether every glyph of `after` stands where the same glyph of `before` stands, and the
// line ends where it did: the test's own account, from both laid out whole.
bool NothingMoves(const QFont& font, const QString& before, const QString& after) {
    // Gives the positions of the glyphs, not which glyphs they are, so "06" and "07" compare equal
    // when both digits are equally wide and nothing kerns.
    const auto shaped = [&](const QString& text) {
        QTextLayout layout(text, font);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        // Wide enough that the line never wraps, so one line holds the text and positions depend
        // on the font alone, not on a room.
        line.setLineWidth(1e6);
        layout.endLayout();
        QList<QPointF> at;
        for (const QGlyphRun& run : line.glyphRuns()) at += run.positions();
        // The end of the line goes in as one more point. A last glyph of another width stands
        // where the old one stood and would otherwise go unnoticed.
        at.append(QPointF(line.horizontalAdvance(), line.naturalTextWidth()));
        return at;
    };
    // Lists of different lengths are unequal too, so a caption with more or fewer glyphs counts as
    // moved.
    return shaped(before) == shaped(after);
}

// A change of digits only swaps the digits' glyphs where that is exact (no pair of the font's
// digits kerns, nothing around them moves); otherwise the caption is laid out whole. Either
// way the new caption, repainted in the rectangle named or drawn whole, is drawn afresh.
TEST(CaptionLayout, AChangeOfDigitsOnlySwapsTheirGlyphsWhereExactAndDrawsTheNewCaption) {
    // Swap and Whole are checked against the layout's counter. Either leaves the path open, and
    // then only the pixels are judged.
    enum Path { Swap, Whole, Either };
    const struct {
        const char* what;
        QString before, after;
        Path path;  // Swap: where nothing moves
    } changes[] = {
        {"into a kerning pair", QStringLiteral("9:41:10 AM"), QStringLiteral("9:41:11 AM"), Swap},
        {"out of a kerning pair", QStringLiteral("11:11"), QStringLiteral("11:12"), Swap},
        {"a second", QStringLiteral("9:41:06 AM 30Sep26"), QStringLiteral("9:41:07 AM 30Sep26"), Swap},
        {"ten seconds", QStringLiteral("9:41:19 AM 30Sep26"), QStringLiteral("9:41:20 AM 30Sep26"), Swap},
        {"every digit", QStringLiteral("1:11:11"), QStringLiteral("7:47:40"), Swap},
        {"digits first and last", QStringLiteral("1 Mb 9"), QStringLiteral("8 Mb 0"), Swap},
        {"a digit to a letter", QStringLiteral("9:41:06 AM"), QStringLiteral("9:41:0b AM"), Whole},
        {"a letter to a digit", QStringLiteral("9:41:0b AM"), QStringLiteral("9:41:06 AM"), Whole},
        {"a digit to a blank", QStringLiteral("9:41:06 AM"), QStringLiteral("9:41: 6 AM"), Whole},
        {"the same caption", QStringLiteral("9:41:06 AM"), QStringLiteral("9:41:06 AM"), Either},
        {"a digit beside a kerning letter", QStringLiteral("T1 AV"), QStringLiteral("T7 AV"), Either},
        {"a digit by a line break", QStringLiteral("9:41\r\n06"), QStringLiteral("9:41\r\n07"), Either},
        {"a longer caption", QStringLiteral("9:59:59 AM"), QStringLiteral("10:00:00 AM"), Whole},
        {"after a right-to-left letter", QStringLiteral("\u05d0 12"), QStringLiteral("\u05d0 13"), Whole},
        {"beside a ligature", QStringLiteral("fi 12 ffl"), QStringLiteral("fi 13 ffl"), Either},
    };
    const QFont fonts[] = {
        [] { QFont f(QStringLiteral("Arial")); f.setPointSizeF(8.25); return f; }(),
        [] { QFont f(QStringLiteral("DejaVu Sans")); f.setPointSizeF(10); f.setBold(true); return f; }(),
        [] { QFont f(QStringLiteral("Courier New")); f.setPointSizeF(9); return f; }(),
        [] { QFont f(QStringLiteral("Z003")); f.setPointSizeF(12); return f; }(),
        [] { QFont f(QStringLiteral("URW Gothic")); f.setPointSizeF(10); return f; }(),
        [] { QFont f(QStringLiteral("Nimbus Roman")); f.setPointSizeF(11); f.setItalic(true); return f; }(),
    };
    // Wide and high enough for these short captions, so the cases turn on the glyphs and not on a
    // caption being cut.
    const QRect room(2, 1, 195, 22);
    const QColor fore(0, 0, 128);
    const QSize canvas(200, 26);
    int swapped = 0, moved = 0, faults = 0;
    for (const QFont& font : fonts) {
        for (int align : {int(Qt::AlignLeft), int(Qt::AlignRight), int(Qt::AlignHCenter)})
            for (const auto& change : changes)
                for (int look : {0, 3, 5}) {  // 5: disabled
                    const int font3D = look == 5 ? 0 : look;
                    const bool enabled = look != 5;
                    const int flags = align | Qt::AlignVCenter | Qt::TextSingleLine;
                    const auto where = [&] {
                        return "\"" + change.after.toStdString() + "\" (" + change.what + ") in " +
                               font.family().toStdString() + ", flags " + std::to_string(flags) + ", look " +
                               std::to_string(look);
                    };
                    const QImage afresh = DrawnAfresh(canvas, font, room, flags, change.after, fore, font3D, enabled);
                    QImage shown = Canvas(canvas);
                    ss3d::CaptionLayout layout;
                    QPainter p(&shown);
                    p.setFont(font);
                    layout.draw(p, room, flags, change.before, fore, font3D, enabled, QRect(QPoint(0, 0), canvas));
                    // Read just before relayout, so that the difference afterwards belongs to this
                    // one change of caption.
                    const int swaps = layout.digitSwaps();
                    const std::optional<QRect> changed =
                        layout.relayout(p.font(), p.layoutDirection(), room, flags, change.after, font3D, enabled);
                    const bool swap = layout.digitSwaps() > swaps;
                    // Adds one for a swap and nothing otherwise.
                    swapped += swap;
                    const bool still = NothingMoves(font, change.before, change.after);
                    // A case listed as Swap is held to it only where the font keeps all glyphs in
                    // place. If "11:11" to "11:12" shifts a glyph because the font kerns a pair of
                    // ones, the caption must be laid out whole instead.
                    const Path expected = change.path == Swap && !still ? Whole : change.path;
                    moved += change.path == Swap && !still;
                    // Fails in both directions: a swap that should have happened and did not, and
                    // one that happened where glyphs move. Either matches neither half.
                    if ((expected == Swap && !swap) || (expected == Whole && swap))
                        if (++faults <= 10) ADD_FAILURE() << (swap ? "swapped: " : "laid out whole: ") << where();
                    const QRect dirty = changed ? *changed : QRect(QPoint(0, 0), canvas);
                    if (!dirty.isEmpty()) {
                        p.setClipRect(dirty);
                        p.fillRect(dirty, QColor(192, 192, 192));
                        // After a swap this paints the new digits from the changed layout inside
                        // the rectangle. Too small a rectangle, or a digit put in the wrong place,
                        // shows in the comparison below.
                        layout.draw(p, room, flags, change.after, fore, font3D, enabled, dirty);
                    }
                    p.end();
                    if (shown != afresh && ++faults <= 10) ADD_FAILURE() << "repainted: " << where();
                    // Drawn whole from the layout: the swapped caption is laid out for it.
                    QImage whole = Canvas(canvas);
                    // A second painter on a clean canvas, with no piece given, so the glyphs
                    // outside the changed rectangle are drawn from the layout as well. The repaint
                    // above could not show a mistake there, as old pixels cover that area.
                    QPainter w(&whole);
                    w.setFont(font);
                    layout.draw(w, room, flags, change.after, fore, font3D, enabled);
                    w.end();
                    if (whole != afresh && ++faults <= 10) ADD_FAILURE() << "drawn whole: " << where();
                }
    }
    EXPECT_EQ(faults, 0);
    // Some listed change of digits must move glyphs in at least one font, or the rule that such
    // captions are laid out whole would go untested. This depends on the fonts the machine has.
    EXPECT_GT(moved, 0) << "changes of digits that kern";
    // Likewise, at least one swap must have taken place, whatever the fonts.
    EXPECT_GT(swapped, 0);
}

// All steps share one layout and run in order, and the expected numbers are running totals: a
// number that stays the same means the kept layout was used. Depth, colour, the enabled state and
// the room's position may change freely; caption text, room size, alignment and font may not.
TEST(CaptionLayout, LaysOutAgainOnlyWhenCaptionFontRoomOrFlagsChange) {
    QImage image = Canvas(QSize(200, 60));
    QPainter p(&image);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(8.25);
    p.setFont(arial);
    ss3d::CaptionLayout layout;
    const QRect room(2, 2, 120, 16);
    const int flags = Qt::AlignCenter | Qt::TextSingleLine;
    const QString caption = QStringLiteral("9:41:06 AM");
    const QColor black(Qt::black);

    const struct {
        const char* what;
        // The lambdas hold references to the painter, layout and font above and run later, in the
        // loop, so a step sees whatever the earlier ones left behind.
        std::function<void()> draw;
        int layouts;  // after it
    } steps[] = {
        {"first draw", [&] { layout.draw(p, room, flags, caption, black, 3, true); }, 1},
        {"the same, sunken heavy", [&] { layout.draw(p, room, flags, caption, black, 4, true); }, 1},
        {"the same, other colour, disabled", [&] { layout.draw(p, room, flags, caption, Qt::red, 0, false); }, 1},
        {"the same room moved", [&] { layout.draw(p, room.translated(5, 7), flags, caption, black, 3, true); }, 1},
        {"the same text in another string", [&] { layout.draw(p, room, flags, QString(caption).append(QString()), black, 3, true); }, 1},
        {"a new caption", [&] { layout.draw(p, room, flags, QStringLiteral("9:41:07 AM"), black, 3, true); }, 2},
        {"it again", [&] { layout.draw(p, room, flags, QStringLiteral("9:41:07 AM"), black, 1, true); }, 2},
        {"a wider room", [&] { layout.draw(p, room.adjusted(0, 0, 10, 0), flags, QStringLiteral("9:41:07 AM"), black, 3, true); }, 3},
        {"right aligned", [&] { layout.draw(p, room.adjusted(0, 0, 10, 0), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, QStringLiteral("9:41:07 AM"), black, 3, true); }, 4},
        {"a bigger font",
         [&] {
             // The bigger font stays set on the painter after this step. The last step relies on
             // that: it draws with the same font and must leave the total at 5.
             QFont big = arial;
             big.setPointSizeF(12);
             p.setFont(big);
             layout.draw(p, room.adjusted(0, 0, 10, 0), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, QStringLiteral("9:41:07 AM"), black, 3, true);
         }, 5},
        {"it again", [&] { layout.draw(p, room.adjusted(0, 0, 10, 0), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, QStringLiteral("9:41:07 AM"), black, 0, true); }, 5},
    };
    for (const auto& s : steps) {
        s.draw();
        // As the totals build up, one layout too many or too few also fails the steps after it.
        // The first failure reported is the one to look into.
        EXPECT_EQ(layout.layouts(), s.layouts) << s.what;
    }
}

// The same rule seen through a real widget, where setting a property and painting both have a
// chance to lay the caption out. A change must cost one layout in all, not one for each.
TEST(CaptionLayout, APanelLaysItsCaptionOutOncePerChange) {
    QWidget window;
    window.resize(200, 60);
    // The window is the panel's parent and deletes it, so the test must not.
    auto* panel = new SSPanel(&window);
    panel->setGeometry(10, 10, 150, 30);
    panel->setFont3D(3);
    panel->setCaption(QStringLiteral("9:41:06 AM"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Lets paints still waiting after the window appeared run now. Otherwise they could add to the
    // count after it has been read.
    QCoreApplication::processEvents();
    // The base for the numbers below. The properties set before the window was shown must together
    // have cost a single layout.
    const int first = panel->CaptionLayouts();
    EXPECT_EQ(first, 1);
    // Returns the layouts made since the first paint, not those of this change alone, so the
    // expected values rise from line to line and their order matters. repaint() paints at once, so
    // the count is settled when it is read.
    const auto after = [&](const std::function<void()>& change) {
        change();
        panel->repaint();  // painted whether or not the change asked for it
        return panel->CaptionLayouts() - first;
    };
    EXPECT_EQ(after([] {}), 0) << "a repaint";
    EXPECT_EQ(after([&] { panel->setForeColor(255); }), 0) << "a colour";
    // Whether the caption is laid out when it is set or when it is painted, the total rises by
    // one; 2 here would mean the paint had not used the layout already made.
    EXPECT_EQ(after([&] { panel->setCaption(QStringLiteral("9:41:07 AM")); }), 1) << "a new caption";
    EXPECT_EQ(after([&] { panel->setFontSize(12); }), 2) << "a new size of font";
    // Only the width changes, from 150 to 120 pixels, and that is enough to need a new layout.
    EXPECT_EQ(after([&] { panel->resize(120, 30); }), 3) << "a new size";
    EXPECT_EQ(after([&] { panel->setAlignment(0); }), 4) << "a new alignment";
    // A repaint at the end, after all the changes, must again cost nothing.
    EXPECT_EQ(after([] {}), 4) << "a repaint";
}

}  // namespace
