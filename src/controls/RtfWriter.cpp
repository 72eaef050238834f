#include "controls/RtfWriter.h"
#include "controls/RtfCodePage.h"
#include "controls/RtfFormat.h"
#include <QTextDocument>
#include <vector>

namespace {
// The font of the bullet character that word processors show.
const QString kBulletFont = QStringLiteral("Symbol");

struct Run {
    RtfCharProps props;
    QString text;
};

struct Paragraph {
    int alignment = rtfLeft;
    bool bullet = false;
    std::vector<Run> runs;
    RtfCharProps mark;  // the format of an empty paragraph, what typing there would get
};

// Characters that only stand for objects or frame edges, which the note does not keep.
bool isStructural(QChar c) {
    const char16_t u = c.unicode();
    return u == 0xFFFC || u == 0xFDD0 || u == 0xFDD1 || u == 0x2029;
}

void appendHex(QByteArray& out, int byte) {
    static const char digits[] = "0123456789abcdef";
    out += "\\'";
    out += digits[(byte >> 4) & 0xF];
    out += digits[byte & 0xF];
}

// In the font table a ';' ends the name, so it is written as a byte escape there. The Symbol
// font's bytes are its own characters, so text in it beyond ASCII is written as \uN.
void appendText(QByteArray& out, const QString& text, bool fontName = false, bool symbol = false) {
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u == 0x2028) {
            out += "\\line ";
        } else if (fontName && u == ';') {
            appendHex(out, u);
        } else if (u >= 0x20 && u < 0x7F) {
            out += char(u);
        } else if (const int byte = symbol ? -1 : UnicodeToCp1252(c); byte >= 0) {
            appendHex(out, byte);
        } else {
            out += "\\u";
            out += QByteArray::number(u > 32767 ? int(u) - 65536 : int(u));
            out += '?';
        }
    }
}

std::vector<Paragraph> paragraphsOf(const QTextDocument& doc) {
    const QFont defaultFont = doc.defaultFont();
    std::vector<Paragraph> paragraphs;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        Paragraph p;
        p.alignment = AlignmentOf(block.blockFormat());
        p.bullet = IsBullet(block);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            QString text = it.fragment().text();
            text.removeIf(isStructural);
            if (text.isEmpty()) continue;
            const RtfCharProps props = CharPropsOf(it.fragment().charFormat(), defaultFont);
            if (!p.runs.empty() && p.runs.back().props == props)
                p.runs.back().text += text;
            else
                p.runs.push_back({props, text});
        }
        if (p.runs.empty()) p.mark = CharPropsOf(block.charFormat(), defaultFont);
        paragraphs.push_back(std::move(p));
    }
    return paragraphs;
}

void appendProps(QByteArray& out, const RtfCharProps& p, const QStringList& fonts,
                 const QList<qint32>& colours) {
    out += "\\plain\\f" + QByteArray::number(fonts.indexOf(p.fontName));
    out += "\\fs" + QByteArray::number(HalfPoints(p.pointSize));
    if (p.colour) out += "\\cf" + QByteArray::number(colours.indexOf(*p.colour) + 1);
    if (p.bold) out += "\\b";
    if (p.italic) out += "\\i";
    if (p.underline) out += "\\ul";
}
}  // namespace

QByteArray WriteRtf(const QTextDocument& doc) {
    const std::vector<Paragraph> paragraphs = paragraphsOf(doc);

    // The tables hold what the text uses, in order of first use.
    QStringList fonts;
    QList<qint32> colours;
    bool bullets = false;
    auto use = [&](const RtfCharProps& p) {
        if (!fonts.contains(p.fontName)) fonts.append(p.fontName);
        if (p.colour && !colours.contains(*p.colour)) colours.append(*p.colour);
    };
    for (const Paragraph& p : paragraphs) {
        bullets = bullets || p.bullet;
        if (p.runs.empty()) use(p.mark);
        for (const Run& r : p.runs) use(r.props);
    }
    if (bullets && !fonts.contains(kBulletFont)) fonts.append(kBulletFont);
    const QByteArray bulletFont = QByteArray::number(fonts.indexOf(kBulletFont));

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (qsizetype i = 0; i < fonts.size(); ++i) {
        out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset" + (fonts[i] == kBulletFont ? "2 " : "0 ");
        appendText(out, fonts[i], true);
        out += ";}";
    }
    out += "}\n{\\colortbl ;";
    for (qint32 c : colours) {
        out += "\\red" + QByteArray::number(c & 0xFF) + "\\green" + QByteArray::number((c >> 8) & 0xFF) +
               "\\blue" + QByteArray::number((c >> 16) & 0xFF) + ';';
    }
    out += "}\n";

    for (const Paragraph& p : paragraphs) {
        out += "\\pard";
        if (p.alignment == rtfRight) out += "\\qr";
        if (p.alignment == rtfCenter) out += "\\qc";
        if (p.bullet) {
            // The bullet for readers that know paragraph numbering, and its text for those that don't.
            out += "{\\pntext\\f" + bulletFont + "\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf" + bulletFont +
                   "\\pnindent360{\\pntxtb\\'b7}}\\fi-360\\li360";
        }
        if (p.runs.empty()) appendProps(out, p.mark, fonts, colours);
        for (const Run& r : p.runs) {
            appendProps(out, r.props, fonts, colours);
            out += ' ';
            appendText(out, r.text, false, r.props.fontName == kBulletFont);
        }
        out += "\\par\n";
    }
    out += "}\n";
    return out;
}
