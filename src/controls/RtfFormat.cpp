/*
 * Translates between Qt's formats and the few properties that rich text keeps, in both directions.
 * CharPropsOf and CharFormatOf convert runs of characters, AlignmentOf and QtAlignmentOf convert
 * paragraphs, and IsBullet and SetBullet treat membership of a QTextList as being a bullet. No
 * state is held between calls; SetBullet alone changes a document.
 */
#include "controls/RtfFormat.h"
#include "controls/VbColor.h"
#include <QTextCursor>
#include <QTextList>
#include <algorithm>
#include <cmath>

// An unusable size becomes 24 half points, that is 12 points. Others round to the nearest half
// point before clamping: 10.3 points gives 20.6 and so 21.
int HalfPoints(double pointSize) {
    if (!std::isfinite(pointSize) || pointSize <= 0) return 24;
    return std::clamp(static_cast<int>(std::lround(pointSize * 2)), kMinHalfPoints, kMaxHalfPoints);
}

RtfCharProps CharPropsOf(const QTextCharFormat& f, const QFont& defaultFont) {
    RtfCharProps p;
    const QStringList families = f.fontFamilies().toStringList();
    p.fontName = families.isEmpty() ? defaultFont.family() : families.first();
    if (f.hasProperty(QTextFormat::FontPointSize))
        p.pointSize = f.fontPointSize();
    else if (defaultFont.pointSizeF() > 0)
        p.pointSize = defaultFont.pointSizeF();
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        p.colour = QColorToVbColor(f.foreground().color());
    // Weights collapse to one flag here, so DemiBold text comes back from CharFormatOf as Bold.
    p.bold =
        (f.hasProperty(QTextFormat::FontWeight) ? f.fontWeight() : defaultFont.weight()) >= QFont::DemiBold;
    p.italic = f.hasProperty(QTextFormat::FontItalic) ? f.fontItalic() : defaultFont.italic();
    const bool underlineSet =
        f.hasProperty(QTextFormat::TextUnderlineStyle) || f.hasProperty(QTextFormat::FontUnderline);
    p.underline = underlineSet ? f.fontUnderline() : defaultFont.underline();
    return p;
}

QTextCharFormat CharFormatOf(const RtfCharProps& p) {
    QTextCharFormat f;
    f.setFontFamilies({p.fontName});
    f.setFontPointSize(p.pointSize);
    if (p.colour)
        f.setForeground(VbColorToQColor(*p.colour));
    else
        f.clearForeground();
    f.setFontWeight(p.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(p.italic);
    f.setFontUnderline(p.underline);
    return f;
}

int AlignmentOf(const QTextBlockFormat& format) {
    const Qt::Alignment a = format.alignment();
    if (a & Qt::AlignHCenter) return rtfCenter;
    if (a & Qt::AlignRight) return rtfRight;
    return rtfLeft;
}

Qt::Alignment QtAlignmentOf(int alignment) {
    switch (alignment) {
    case rtfRight: return Qt::AlignRight;
    case rtfCenter: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

bool IsBullet(const QTextBlock& block) {
    return block.textList() != nullptr;
}

void SetBullet(const QTextBlock& block, bool on) {
    if (IsBullet(block) == on) return;
    QTextCursor cursor(block);
    if (on) {
        QTextList* before = block.previous().isValid() ? block.previous().textList() : nullptr;
        if (before && before->format().style() == QTextListFormat::ListDisc && before->count() < kMaxListItems)
            before->add(block);
        else
            cursor.createList(QTextListFormat::ListDisc);
        return;
    }
    QTextBlockFormat plain = block.blockFormat();
    const int indent = plain.indent();
    block.textList()->remove(block);
    // Leaving the list can alter the block's indent, and the format read before still names the
    // list. So the format is read afresh and the old indent put back; writing the earlier one
    // would tie the paragraph to the list again.
    plain = cursor.blockFormat();
    plain.setIndent(indent);
    cursor.setBlockFormat(plain);
}
