#pragma once
// A document as the note keeps it, written as plain data, so a test can build one, read one back
// and compare them as tables: paragraphs with their alignment, bullet and runs of text.
#include "controls/RtfFormat.h"
#include <QTextCursor>
#include <QTextDocument>
#include <ostream>
#include <vector>

namespace rtftest {

struct Run {
    RtfCharProps props;
    QString text;
    bool operator==(const Run&) const = default;
};

struct Para {
    int alignment = rtfLeft;
    bool bullet = false;
    std::vector<Run> runs;
    bool operator==(const Para&) const = default;
};

using Doc = std::vector<Para>;

// A run's properties; style holds the letters b, i, u.
inline RtfCharProps Props(const QString& font = QStringLiteral("Arial"), double size = 10,
                          std::optional<qint32> colour = std::nullopt, const char* style = "") {
    RtfCharProps p;
    p.fontName = font;
    p.pointSize = size;
    p.colour = colour;
    const QByteArray s(style);
    p.bold = s.contains('b');
    p.italic = s.contains('i');
    p.underline = s.contains('u');
    return p;
}

inline Para Plain(const QString& text, int alignment = rtfLeft, bool bullet = false) {
    return Para{alignment, bullet, text.isEmpty() ? std::vector<Run>{} : std::vector<Run>{{Props(), text}}};
}

inline const QFont& TestDefaultFont() {
    static const QFont font(QStringLiteral("Arial"), 10);
    return font;
}

inline void Build(QTextDocument& doc, const Doc& paragraphs) {
    doc.setDefaultFont(TestDefaultFont());
    QTextCursor c(&doc);
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        if (i > 0) c.insertBlock();
        QTextBlockFormat bf;
        bf.setAlignment(QtAlignmentOf(paragraphs[i].alignment));
        c.setBlockFormat(bf);
        for (const Run& r : paragraphs[i].runs) c.insertText(r.text, CharFormatOf(r.props));
        if (paragraphs[i].bullet) SetBullet(c.block(), true);
    }
}

// The document's paragraphs, each run the longest stretch of one format.
inline Doc ModelOf(const QTextDocument& doc) {
    Doc out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        Para p{AlignmentOf(b.blockFormat()), IsBullet(b), {}};
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const RtfCharProps props = CharPropsOf(it.fragment().charFormat(), doc.defaultFont());
            if (!p.runs.empty() && p.runs.back().props == props)
                p.runs.back().text += it.fragment().text();
            else
                p.runs.push_back({props, it.fragment().text()});
        }
        out.push_back(p);
    }
    return out;
}

inline void PrintTo(const Run& r, std::ostream* os) {
    *os << "{" << r.props.fontName.toStdString() << " " << r.props.pointSize << "pt";
    if (r.props.colour) *os << " colour " << *r.props.colour;
    *os << (r.props.bold ? " b" : "") << (r.props.italic ? " i" : "") << (r.props.underline ? " u" : "")
        << " \"" << r.text.toStdString() << "\"}";
}

inline void PrintTo(const Para& p, std::ostream* os) {
    *os << "\n  [align " << p.alignment << (p.bullet ? " bullet" : "") << "]";
    for (const Run& r : p.runs) PrintTo(r, os);
}

}  // namespace rtftest
