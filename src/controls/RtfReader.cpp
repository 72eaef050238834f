/*
 * Turns rich text into a QTextDocument in two stages, so that parsing needs no document. ParseRtf
 * runs a Reader over the bytes: braces push and pop a stack of Group states, control words change
 * the top one, and characters are routed by its destination into the font table, the colour table
 * or the text. Text collects in pending_, becomes runs in RtfContent, and endParagraph or finish
 * groups the runs into paragraphs. BuildDocument then replays these into a document inside one
 * edit, cutting long paragraphs when asked. Both can be stopped through an atomic flag; ReadRtf
 * joins them.
 */
#include "controls/RtfReader.h"
#include "controls/RtfCodePage.h"
#include "controls/RtfFormat.h"
#include <QHash>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

enum class Dest { Text, Skip, FontTable, ColourTable, BulletDef };

// clang-format off
enum class Op {
    // destinations, first: isDestination relies on the order
    FontTable, ColourTable, BulletDef, SkipDest, TextDest,
    // characters
    Plain, Bold, Italic, Underline, UnderlineOff, Hidden, Font, FontSize, Colour,
    // paragraphs
    Pard, Align, ListId, Par, Char,
    // the rest
    Unicode, UnicodeSkip, Bin, DefaultFont, Red, Green, Blue,
    // code pages: the document's, and a font's by its character set or its own page
    AnsiCodePage, DocumentCodePage, Charset, FontCodePage,
};
// clang-format on

bool isDestination(Op op) {
    // A new destination has to go before TextDest in the enum, or a \* in front of its word would
    // skip the group.
    return op <= Op::TextDest;
}

struct Word {
    Op op;
    int value = 0;  // the alignment of Align, the character of Char
};

// clang-format off
const std::pair<const char*, Word> kWords[] = {
    {"fonttbl", {Op::FontTable}}, {"colortbl", {Op::ColourTable}}, {"pn", {Op::BulletDef}},
    {"fldrslt", {Op::TextDest}},
    {"plain", {Op::Plain}}, {"b", {Op::Bold}}, {"i", {Op::Italic}}, {"ul", {Op::Underline}},
    {"ulnone", {Op::UnderlineOff}}, {"v", {Op::Hidden}}, {"f", {Op::Font}}, {"fs", {Op::FontSize}},
    {"cf", {Op::Colour}},
    {"pard", {Op::Pard}}, {"ql", {Op::Align, rtfLeft}}, {"qj", {Op::Align, rtfLeft}},
    {"qr", {Op::Align, rtfRight}}, {"qc", {Op::Align, rtfCenter}}, {"ls", {Op::ListId}},
    {"par", {Op::Par}}, {"sect", {Op::Par}}, {"page", {Op::Par}}, {"row", {Op::Par}},
    {"u", {Op::Unicode}}, {"uc", {Op::UnicodeSkip}}, {"bin", {Op::Bin}}, {"deff", {Op::DefaultFont}},
    {"red", {Op::Red}}, {"green", {Op::Green}}, {"blue", {Op::Blue}},
    {"ansicpg", {Op::AnsiCodePage}}, {"ansi", {Op::DocumentCodePage, 1252}},
    {"mac", {Op::DocumentCodePage, 10000}}, {"pc", {Op::DocumentCodePage, 437}},
    {"pca", {Op::DocumentCodePage, 850}}, {"fcharset", {Op::Charset}}, {"cpg", {Op::FontCodePage}},
    // every kind of underline is an underline
    {"uld", {Op::Underline}}, {"uldb", {Op::Underline}}, {"ulw", {Op::Underline}}, {"ulth", {Op::Underline}},
    {"uldash", {Op::Underline}}, {"uldashd", {Op::Underline}}, {"uldashdd", {Op::Underline}},
    {"ulhwave", {Op::Underline}}, {"ulwave", {Op::Underline}}, {"ululdbwave", {Op::Underline}},
    {"ulldash", {Op::Underline}}, {"ulthd", {Op::Underline}}, {"ulthdash", {Op::Underline}},
    {"ulthdashd", {Op::Underline}}, {"ulthdashdd", {Op::Underline}}, {"ulthldash", {Op::Underline}},
    // characters by name
    {"tab", {Op::Char, u'\t'}}, {"cell", {Op::Char, u'\t'}}, {"nestcell", {Op::Char, u'\t'}},
    {"line", {Op::Char, 0x2028}}, {"emdash", {Op::Char, 0x2014}}, {"endash", {Op::Char, 0x2013}},
    {"emspace", {Op::Char, 0x2003}}, {"enspace", {Op::Char, 0x2002}}, {"qmspace", {Op::Char, 0x2005}},
    {"bullet", {Op::Char, 0x2022}}, {"lquote", {Op::Char, 0x2018}}, {"rquote", {Op::Char, 0x2019}},
    {"ldblquote", {Op::Char, 0x201C}}, {"rdblquote", {Op::Char, 0x201D}}, {"zwj", {Op::Char, 0x200D}},
    {"zwnj", {Op::Char, 0x200C}}, {"ltrmark", {Op::Char, 0x200E}}, {"rtlmark", {Op::Char, 0x200F}},
};

// Destinations whose text is not shown: fallback texts of bullets, field codes, pictures, objects,
// page furniture and the tables of later word processors.
const char* const kSkippedDestinations[] = {
    "pntext", "listtext", "fldinst", "stylesheet", "info", "pict", "object", "objdata", "result",
    "header", "headerl", "headerr", "headerf", "footer", "footerl", "footerr", "footerf", "footnote",
    "ftnsep", "ftnsepc", "ftncn", "aftnsep", "aftnsepc", "aftncn", "annotation", "atnid", "atnauthor",
    "atndate", "atnref", "atrfstart", "atrfend", "bkmkstart", "bkmkend", "xe", "tc", "txe", "datafield",
    "template", "userprops", "docvar", "private", "themedata", "colorschememapping", "listtable",
    "listoverridetable", "revtbl", "rsidtbl", "generator", "filetbl", "latentstyles", "datastore",
    "xmlnstbl", "pgdsctbl", "shp", "shpinst", "shppict", "nonshppict", "pnseclvl", "mmathPr", "fchars",
    "lchars", "passwordhash", "wgrffmtfilter",
};
// clang-format on

// Looked up by a view into the input, so that a control word costs no allocation.
const std::unordered_map<std::string_view, Word>& words() {
    // The keys view string literals, which live as long as the program. emplace keeps the first
    // entry of a name, so a name in both lists would keep its meaning from kWords.
    static const std::unordered_map<std::string_view, Word> table = [] {
        std::unordered_map<std::string_view, Word> t;
        for (const auto& [name, word] : kWords) t.emplace(name, word);
        for (const char* name : kSkippedDestinations) t.emplace(name, Word{Op::SkipDest});
        return t;
    }();
    return table;
}

struct CharState {
    int font = -1;  // a number of the font table; -1 is the default font
    int halfPoints = 24;
    int colour = -1;  // an index into the colour table; -1 is the automatic colour
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool hidden = false;
    bool operator==(const CharState&) const = default;
};

size_t qHash(const CharState& s, size_t seed = 0) {
    return qHashMulti(seed, s.font, s.halfPoints, s.colour, s.bold, s.italic, s.underline, s.hidden);
}

struct ParaState {
    int alignment = rtfLeft;
    bool bullet = false;
};

// What a brace saves and restores. A new group starts as a copy of the one around it, so
// formatting set inside ends with the group.
struct Group {
    CharState chr;
    ParaState para;
    Dest dest = Dest::Text;
    int uc = 1;  // fallback characters after \uN
};

int saturate(qint64 v) {
    return int(std::clamp<qint64>(v, INT32_MIN, INT32_MAX));
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Characters a document cannot hold as text: breaks and object or frame marks.
bool isStructural(char16_t u) {
    // 0x2028 is not among these, so the line break that \line gives stays inside its paragraph.
    return u == '\n' || u == '\r' || u == 0x2029 || u == 0xFFFC || u == 0xFDD0 || u == 0xFDD1;
}

// Reads into plain data: runs of text with an index into a table of distinct properties, and
// paragraphs over the runs. Every step is constant time, so the whole is linear in the input.
class Reader {
public:
    Reader(const QByteArray& rtf, const QString& defaultFamily, RtfContent& out, const std::atomic<bool>* cancel)
        : p_(rtf.constData()), end_(rtf.constData() + rtf.size()), defaultFamily_(defaultFamily), out_(out),
          cancel_(cancel) {}

    // Returns false only when cancelled; finish is then not run and the content holds what was
    // read so far.
    bool run() {
        while (p_ < end_ && (p_[0] == ' ' || p_[0] == '\t' || p_[0] == '\r' || p_[0] == '\n')) ++p_;
        const char* check = p_;
        while (p_ < end_ && !done_) {
            // The flag is looked at before the first byte and then about every 64 KB. The test is
            // >= because a \bin can jump far past the mark.
            if (p_ >= check) {
                if (cancel_ && cancel_->load(std::memory_order_relaxed)) return false;
                check = p_ + 65536;
            }
            const char c = *p_++;
            switch (c) {
            case '{': openGroup(); break;
            case '}': closeGroup(); break;
            case '\\': controlSequence(); break;
            case '\r':
            case '\n': break;
            case '\t': literal('\t'); break;
            default:
                if (uchar(c) >= 0x20) literal(c);
            }
        }
        finish();
        return true;
    }

private:
    // An empty stack counts as skipping, so text outside the braces is dropped and top() is not
    // reached without a group.
    bool skipping() const { return overflow_ > 0 || stack_.empty() || stack_.back().dest == Dest::Skip; }
    Group& top() { return stack_.back(); }

    void openGroup() {
        // The waiting bytes belong to the state before the brace, and put looks at the top group,
        // so they must be decoded before the stack changes.
        flushBytes();
        fallback_ = 0;
        ignorableNext_ = false;
        // Beyond the limit groups are counted rather than stored, so that their closing braces
        // pair up with them and not with the groups on the stack.
        if (overflow_ > 0 || int(stack_.size()) >= kRtfMaxDepth) {
            ++overflow_;
            return;
        }
        stack_.push_back(stack_.empty() ? Group{} : stack_.back());
    }

    void closeGroup() {
        flushBytes();
        fallback_ = 0;
        ignorableNext_ = false;
        if (overflow_ > 0) {
            --overflow_;
            return;
        }
        if (stack_.empty()) return;
        // Closes an entry whose name had no ';', as in {\f0 Arial}. After a ';' fontEntry_ is
        // already false, so the entry is not stored twice.
        if (top().dest == Dest::FontTable && fontEntry_) commitFont();
        stack_.pop_back();
        if (stack_.empty()) done_ = true;  // the end of the document's group
    }

    // Reads one control word with its number and a single blank that ends it: "\b0 x" gives the
    // name "b", the number 0, and leaves "x" as text. A second blank would be text.
    void controlSequence() {
        if (p_ >= end_) return;
        const char c = *p_;
        if (!isLetter(c)) {
            ++p_;
            controlSymbol(c);
            return;
        }
        flushBytes();
        const char* nameStart = p_;
        while (p_ < end_ && isLetter(*p_)) ++p_;
        const std::string_view name(nameStart, size_t(p_ - nameStart));
        const bool tooLong = name.size() > 32;
        std::optional<int> param;
        if (p_ < end_ && (*p_ == '-' || isDigit(*p_))) {
            const bool negative = *p_ == '-';
            if (negative) ++p_;
            qint64 v = 0;
            while (p_ < end_ && isDigit(*p_)) {
                // Held at one above INT32_MAX at each digit, so v cannot overflow however many
                // digits follow, and -2147483648 can still be reached. saturate then brings a
                // positive excess back to INT32_MAX.
                v = std::min<qint64>(v * 10 + (*p_ - '0'), qint64(INT32_MAX) + 1);
                ++p_;
            }
            param = saturate(negative ? -v : v);
        }
        if (p_ < end_ && *p_ == ' ') ++p_;
        // Handled before the destination is considered, since braces and backslashes among the raw
        // bytes would otherwise be taken for syntax even in a skipped picture. A negative count
        // moves nothing, and one too large stops at the end of the input.
        if (name == "bin") {  // raw bytes follow, whatever the destination
            p_ += std::clamp<qint64>(param.value_or(0), 0, end_ - p_);
            return;
        }
        fallback_ = 0;
        const bool ignorable = std::exchange(ignorableNext_, false);
        const auto it = tooLong ? words().cend() : words().find(name);
        // After \*, a word that is no known destination makes its whole group skipped: {\*\foo
        // text} shows nothing. Without \*, an unknown word is passed over and the text after it
        // stays.
        if (it == words().cend() || !isDestination(it->second.op)) {
            if (ignorable) setDest(Dest::Skip);
            if (it == words().cend()) return;
        }
        word(it->second, param);
    }

    void controlSymbol(char c) {
        ignorableNext_ = c == '*';
        if (c == '\'') {
            int value = 0, digits = 0;
            while (digits < 2 && p_ < end_ && hexValue(*p_) >= 0)
                value = value * 16 + hexValue(*p_++), ++digits;
            // The digits read are dropped with the escape. A full one such as \'e9 gives 14 * 16 +
            // 9 = 233.
            if (digits < 2) return;
            // An escaped byte counts as one fallback character, just as a literal one does.
            if (fallback_ > 0) {
                --fallback_;
                return;
            }
            addByte(uchar(value));
            return;
        }
        // The second byte of a pair may be one that has to be escaped.
        if ((c == '\\' || c == '{' || c == '}') && inPair()) {
            fallback_ = 0;
            addByte(uchar(c));
            return;
        }
        flushBytes();
        fallback_ = 0;
        switch (c) {
        case '*': return;
        case '\\':
        case '{':
        case '}': put(QChar(c), false); return;
        case '~': put(QChar(0x00A0), false); return;
        case '-': put(QChar(0x00AD), false); return;
        case '_': put(QChar(0x2011), false); return;
        case '\r':
        case '\n':
            if (!skipping() && top().dest == Dest::Text) endParagraph();
            return;
        default: return;
        }
    }

    void literal(char c) {
        ignorableNext_ = false;
        if (fallback_ > 0) {
            --fallback_;
            return;
        }
        // In an open double-byte run a plain letter may be a second byte, so it is gathered too
        // and the decoder decides. A ';' is kept out, because it has to reach put as the end of a
        // table entry.
        if (uchar(c) >= 0x80 || (c != ';' && inPair())) {
            addByte(uchar(c));
            return;
        }
        flushBytes();
        put(QChar(c), c == ';');
    }

    // Bytes of text are gathered into runs and decoded by the code page of their font, so that a
    // character of two bytes comes out whole. A run ends wherever something else comes.
    void addByte(uchar b) {
        if (skipping()) return;
        // A font's name is decoded by the page of the entry being read, which is not in fontPages_
        // yet.
        const int page = top().dest == Dest::FontTable ? fontEntryPage() : pageOfFont(top().chr.font);
        if (!bytes_.isEmpty() && page != bytesPage_) flushBytes();
        bytesPage_ = page;
        bytes_ += char(b);
    }

    // Whether a run of a double-byte page is open, which plain ASCII may continue.
    bool inPair() const { return !bytes_.isEmpty() && IsDoubleByteCodePage(bytesPage_); }

    // Has to run before the font, the group or the destination changes: the characters go through
    // put and take whatever state is on top at that moment. Bytes gathered by addByte stay in
    // order with other characters for the same reason.
    void flushBytes() {
        if (bytes_.isEmpty()) return;
        const QString decoded = decoder_.Decode(bytesPage_, bytes_);
        bytes_.clear();
        for (QChar c : decoded) put(c, false);
    }

    // Falls back from an unlisted font to the default font, then to the document's page. A stored
    // 0 also leads to the document's page, as it stands when the text is read.
    int pageOfFont(int font) const {
        auto it = fontPages_.constFind(font);
        if (it == fontPages_.cend()) it = fontPages_.constFind(defaultFont_);
        return it != fontPages_.cend() && *it != 0 ? *it : ansiCodePage_;
    }

    // A font's page: its own, else its character set's; 0 stands for the document's.
    int fontEntryCodePage() const {
        // Passing 0 as the document's page keeps "use the document's" apart from a real page, so
        // an \ansicpg that comes after the font table still takes effect.
        return fontCodePage_ > 0 ? fontCodePage_ : CodePageOfCharset(fontCharset_, 0);
    }
    int fontEntryPage() const {
        const int page = fontEntryCodePage();
        return page != 0 ? page : ansiCodePage_;
    }

    void setDest(Dest d) {
        // A destination never takes over the document's own group.
        if (!skipping() && stack_.size() >= 2) top().dest = d;
    }

    void word(const Word& w, std::optional<int> param) {
        if (skipping()) return;
        Group& g = top();
        // A switch without a number is on: \b and \b1 turn bold on, \b0 turns it off.
        const bool on = param.value_or(1) != 0;
        const int n = param.value_or(0);
        switch (w.op) {
        case Op::FontTable: setDest(Dest::FontTable); return;
        case Op::ColourTable: setDest(Dest::ColourTable); return;
        case Op::SkipDest: setDest(Dest::Skip); return;
        // The group keeps the destination it inherited. The word is listed as a destination so
        // that a \* before it does not hide the group.
        case Op::TextDest: return;
        case Op::BulletDef:
            if (g.dest == Dest::Text && stack_.size() >= 2) {
                // The bullet goes to the group around {\pn ...}, because the state of the \pn
                // group itself is gone at its closing brace, before the paragraph's text is read.
                stack_[stack_.size() - 2].para.bullet = true;
                setDest(Dest::BulletDef);
            }
            return;
        case Op::Unicode:
            // Numbers above 32767 are often written as negative ones: -3913 stands for 61623, or
            // 0xF0B7. A number outside the 16-bit range gives no character, but its fallback is
            // skipped all the same.
            if (n >= -32768 && n <= 65535) put(QChar(char16_t(n < 0 ? n + 65536 : n)), false);
            fallback_ = g.uc;
            return;
        case Op::UnicodeSkip: g.uc = std::clamp(n, 0, 16); return;
        case Op::Char: put(QChar(char16_t(w.value)), false); return;
        case Op::AnsiCodePage: ansiCodePage_ = n; return;
        case Op::DocumentCodePage: ansiCodePage_ = w.value; return;
        default: break;
        }
        if (g.dest == Dest::FontTable) {
            // A new \f also ends an entry left open. It resets the character set and page, so
            // those of one font do not reach the next, and \fcharset and \cpg count only after the
            // \f.
            if (w.op == Op::Font) {
                if (fontEntry_) commitFont();
                fontEntry_ = true;
                fontNumber_ = n;
                fontCharset_ = 0;
                fontCodePage_ = 0;
            }
            if (w.op == Op::Charset) fontCharset_ = n;
            if (w.op == Op::FontCodePage) fontCodePage_ = n;
            return;
        }
        if (g.dest == Dest::ColourTable) {
            if (w.op == Op::Red) colour_.red = std::clamp(n, 0, 255);
            if (w.op == Op::Green) colour_.green = std::clamp(n, 0, 255);
            if (w.op == Op::Blue) colour_.blue = std::clamp(n, 0, 255);
            // Remembers that a component was named at all, which tells black, \red0\green0\blue0;,
            // from an empty entry.
            colour_.set = colour_.set || w.op == Op::Red || w.op == Op::Green || w.op == Op::Blue;
            return;
        }
        if (g.dest != Dest::Text) return;
        switch (w.op) {
        case Op::Plain: g.chr = CharState{}; break;
        case Op::Bold: g.chr.bold = on; break;
        case Op::Italic: g.chr.italic = on; break;
        case Op::Underline: g.chr.underline = on; break;
        case Op::UnderlineOff: g.chr.underline = false; break;
        case Op::Hidden: g.chr.hidden = on; break;
        case Op::Font: g.chr.font = n; break;
        case Op::FontSize:
            // A size of zero or below, or a missing one, means 24 half points, the same as after
            // \plain.
            g.chr.halfPoints = n > 0 ? std::clamp(n, kMinHalfPoints, kMaxHalfPoints) : 24;
            break;
        case Op::Colour: g.chr.colour = n; break;
        case Op::Pard: g.para = ParaState{}; break;
        case Op::Align: g.para.alignment = w.value; break;
        case Op::ListId: g.para.bullet = n > 0; break;
        case Op::Par: endParagraph(); break;
        case Op::DefaultFont:
            defaultFont_ = n;
            // Cached states may have got their font name through the old default font.
            propsOfState_.clear();
            break;
        default: break;
        }
    }

    // Text, routed by the destination; a ';' written as itself ends a table entry.
    void put(QChar c, bool entryEnd) {
        if (skipping()) return;
        switch (top().dest) {
        case Dest::Text: text(c); return;
        case Dest::FontTable:
            if (entryEnd)
                commitFont();
            else if (fontName_.size() < 256)
                fontName_ += c;
            return;
        case Dest::ColourTable:
            if (entryEnd) commitColour();
            return;
        default: return;
        }
    }

    void commitFont() {
        propsOfState_.clear();  // a state's font name may be another now
        // A full table takes no new numbers, but a number it has can still be redefined.
        if (fonts_.size() < kRtfMaxTableEntries || fonts_.contains(fontNumber_)) {
            fonts_.insert(fontNumber_, fontName_);
            fontPages_.insert(fontNumber_, fontEntryCodePage());
        }
        fontName_.clear();
        fontEntry_ = false;
        fontCharset_ = 0;
        fontCodePage_ = 0;
    }

    void commitColour() {
        propsOfState_.clear();
        // Entries are numbered by position, so an empty one is stored too; leaving it out would
        // shift the colours after it.
        if (int(colours_.size()) < kRtfMaxTableEntries) {
            colours_.push_back(
                colour_.set ? std::optional<qint32>(colour_.red + 256 * colour_.green + 65536 * colour_.blue)
                            : std::nullopt);
        }
        colour_ = {};
    }

    RtfCharProps props(const CharState& s) const {
        RtfCharProps p;
        auto font = fonts_.constFind(s.font);
        if (font == fonts_.cend()) font = fonts_.constFind(defaultFont_);
        p.fontName = font != fonts_.cend() ? *font : defaultFamily_;
        p.pointSize = s.halfPoints / 2.0;
        // An index outside the table, -1 included, leaves the colour unset.
        if (s.colour >= 0 && s.colour < int(colours_.size())) p.colour = colours_[s.colour];
        p.bold = s.bold;
        p.italic = s.italic;
        p.underline = s.underline;
        return p;
    }

    // The index of a state's properties in the content's table, each distinct set once.
    int propsIndex(const CharState& s) {
        if (const auto it = propsOfState_.constFind(s); it != propsOfState_.cend()) return *it;
        const RtfCharProps p = props(s);
        int index;
        if (const auto it = indexOfProps_.constFind(p); it != indexOfProps_.cend()) {
            index = *it;
        } else {
            index = int(out_.props.size());
            out_.props.push_back(p);
            indexOfProps_.insert(p, index);
        }
        propsOfState_.insert(s, index);
        return index;
    }

    void text(QChar c) {
        const Group& g = top();
        if (g.chr.hidden || isStructural(c.unicode())) return;
        startBlock();
        // The state is compared first because that costs less than a lookup, and most characters
        // follow one of the same state. A changed state ends the run only if its properties differ
        // too.
        if (pending_.isEmpty() || !(g.chr == pendingState_)) {
            const int p = propsIndex(g.chr);
            if (p != pendingProps_) flush();
            pendingProps_ = p;
            pendingState_ = g.chr;
        }
        pending_ += c;
        paraHasText_ = true;
        // Kept for finish, which may run when the stack is already empty and there is no group
        // left to ask.
        textPara_ = g.para;
    }

    void flush() {
        if (pending_.isEmpty()) return;
        // Counted here and not in text, so each character enters the totals once, with its run.
        out_.characters += pending_.size();
        paraLength_ += pending_.size();
        out_.runs.push_back({std::move(pending_), pendingProps_});
        pending_ = QString();
    }

    // Starts a paragraph late, at the first character or break after a \par, so that a \par at the
    // end of the input leaves no empty paragraph behind.
    void startBlock() {
        if (!needBlock_) return;
        flush();
        paraFirstRun_ = out_.runs.size();
        paraLength_ = 0;
        needBlock_ = false;
    }

    void endParagraph() {
        // Needed for a \par straight after another: the empty paragraph must start at the present
        // end of the runs, or it would claim those of the one before.
        startBlock();
        flush();
        // The formatting is the one in force at the break, not at the first character. An empty
        // paragraph has no run to show its font, so the index of its properties is kept as the
        // mark; -1 says that runs exist.
        addParagraph(top().para, paraHasText_ ? -1 : propsIndex(top().chr));
        needBlock_ = true;
        paraHasText_ = false;
    }

    void addParagraph(const ParaState& para, int mark) {
        out_.paragraphs.push_back({para.alignment, para.bullet, paraFirstRun_, mark});
        out_.longestParagraph = std::max(out_.longestParagraph, paraLength_);
        out_.mostRuns = std::max(out_.mostRuns, qsizetype(out_.runs.size() - paraFirstRun_));
    }

    // A paragraph the text did not end with \par still gets its formatting; an empty one after the
    // last \par is not a paragraph.
    void finish() {
        // Input cut short can end with bytes still waiting. The document's group is then still
        // open, so they become text.
        flushBytes();
        flush();
        if (!needBlock_ && paraHasText_) addParagraph(textPara_, -1);
    }

    // Both point into the caller's byte array, which has to outlive the reader.
    const char* p_;
    const char* end_;
    const QString defaultFamily_;
    RtfContent& out_;
    const std::atomic<bool>* cancel_;
    std::vector<Group> stack_;
    int overflow_ = 0;  // groups opened beyond the depth limit, skipped whole
    bool done_ = false;
    bool ignorableNext_ = false;
    int fallback_ = 0;  // fallback characters of \uN still to skip

    QHash<int, QString> fonts_;
    QHash<int, int> fontPages_;  // a font's code page; 0 is the document's
    int defaultFont_ = 0;
    bool fontEntry_ = false;
    int fontNumber_ = 0;
    int fontCharset_ = 0;
    int fontCodePage_ = 0;
    QString fontName_;
    int ansiCodePage_ = kCodePage1252;

    CodePageDecoder decoder_;
    QByteArray bytes_;  // bytes of text not decoded yet, all of page bytesPage_
    int bytesPage_ = kCodePage1252;
    std::vector<std::optional<qint32>> colours_;
    struct {
        int red = 0, green = 0, blue = 0;
        bool set = false;
    } colour_;

    QHash<CharState, int> propsOfState_;  // cleared whenever a table changes
    // Needs no clearing when a table changes, because its keys hold names and colours already
    // looked up, not table numbers.
    QHash<RtfCharProps, int> indexOfProps_;

    QString pending_;
    // The index into the content's properties for all of pending_; pendingState_ is the last state
    // seen with that index.
    int pendingProps_ = -1;
    CharState pendingState_;
    // False at the start: the first paragraph begins at run 0 without a startBlock.
    bool needBlock_ = false;
    bool paraHasText_ = false;
    ParaState textPara_;
    size_t paraFirstRun_ = 0;
    qsizetype paraLength_ = 0;
};

}  // namespace

bool LooksLikeRtf(const QByteArray& bytes) {
    qsizetype i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    return bytes.mid(i, 5) == "{\\rtf";
}

// The content is emptied first, so nothing of an earlier parse stays, even on failure. False means
// either no rich text or a cancelled parse, whose content is incomplete.
bool ParseRtf(const QByteArray& rtf, const QString& defaultFamily, RtfContent& content,
              const std::atomic<bool>* cancel) {
    content = RtfContent{};
    if (!LooksLikeRtf(rtf)) return false;
    return Reader(rtf, defaultFamily, content, cancel).run();
}

namespace {
// Where to cut text that must end within at most take characters: after a blank near the end,
// else at take (never between the two halves of a surrogate pair).
qsizetype cutAt(QStringView text, qsizetype take) {
    if (take >= text.size()) return text.size();
    // Looks back over at most 200 characters and keeps the blank with the first part. With take
    // 1000 and the last blank at index 949 it returns 950; with no blank from index 800 on it cuts
    // at 1000.
    for (qsizetype i = take; i > 0 && i > take - 200; --i)
        if (text[i - 1] == QLatin1Char(' ')) return i;
    // A take of 1 is not lowered, since a result of 0 would keep the loop in BuildDocument from
    // moving on.
    if (take > 1 && text[take - 1].isHighSurrogate()) --take;
    return take;
}
}  // namespace

// Replaces whatever the document held. Cancelling returns false and leaves the paragraphs built so
// far, with the edit closed and the undo setting restored as on success.
bool BuildDocument(const RtfContent& content, QTextDocument& doc, const std::atomic<bool>* cancel,
                   RtfPieces pieces) {
    const bool undo = doc.isUndoRedoEnabled();
    const QFont font = doc.defaultFont();
    doc.setUndoRedoEnabled(false);
    doc.clear();
    doc.setDefaultFont(font);
    // One format per distinct set of properties, made once; one edit, so that a document that is
    // already laid out is laid out again once, at its end.
    std::vector<QTextCharFormat> formats;
    formats.reserve(content.props.size());
    for (const RtfCharProps& p : content.props) formats.push_back(CharFormatOf(p));
    // Without a limit the size is one more than the whole content has, so the test for a new piece
    // never holds.
    const qsizetype pieceCharacters = pieces.characters > 0 ? pieces.characters : content.characters + 1;
    const qsizetype pieceRuns = pieces.runs > 0 ? pieces.runs : qsizetype(content.runs.size()) + 1;
    QTextBlockFormat blockFormats[3];  // by alignment, made once
    for (int a : {rtfLeft, rtfRight, rtfCenter}) blockFormats[a].setAlignment(QtAlignmentOf(a));
    const QTextCharFormat noFormat;
    QTextCursor cursor(&doc);
    cursor.beginEditBlock();
    bool done = true;
    for (size_t i = 0; i < content.paragraphs.size(); ++i) {
        if (cancel && i % 1024 == 0 && cancel->load(std::memory_order_relaxed)) {
            done = false;
            break;
        }
        const RtfContent::Paragraph& para = content.paragraphs[i];
        // Keeps the array index in range; an unknown alignment is shown as left.
        const QTextBlockFormat& format = blockFormats[para.alignment >= 0 && para.alignment < 3 ? para.alignment : 0];
        // A cleared document already has one empty block. The first paragraph takes it over;
        // inserting one would leave a blank line on top.
        if (i == 0)
            cursor.setBlockFormat(format);
        else
            cursor.insertBlock(format, para.mark >= 0 ? formats[size_t(para.mark)] : noFormat);
        // Remembered because cutting into pieces moves the cursor on to later blocks, while the
        // bullet belongs to the first.
        const QTextBlock first = cursor.block();
        // A paragraph's runs reach up to the first run of the next. With first runs 0, 2, 2 and
        // five runs in all, the paragraphs get runs 0 to 1, none, and 2 to 4.
        const size_t end = i + 1 < content.paragraphs.size() ? content.paragraphs[i + 1].firstRun : content.runs.size();
        qsizetype characters = 0, runs = 0;
        for (size_t r = para.firstRun; r < end; ++r) {
            const QTextCharFormat& f = formats[size_t(content.runs[r].props)];
            QStringView text = content.runs[r].text;
            while (!text.isEmpty()) {
                // Tested before text is inserted, so a new block is made only when there is
                // something to put in it. There is then room for at least one character, which
                // cutAt needs.
                if (characters >= pieceCharacters || runs >= pieceRuns) {
                    cursor.insertBlock(format, f);
                    characters = runs = 0;
                }
                const qsizetype take = cutAt(text, pieceCharacters - characters);
                if (take == text.size() && take == content.runs[r].text.size())
                    cursor.insertText(content.runs[r].text, f);  // the usual case: no copy
                else
                    cursor.insertText(text.left(take).toString(), f);
                text = text.mid(take);
                characters += take;
                ++runs;
            }
        }
        if (para.bullet) SetBullet(first, true);
        // Later paragraphs got their mark from insertBlock; the first had no such call.
        if (para.mark >= 0 && i == 0) cursor.setBlockCharFormat(formats[size_t(para.mark)]);
    }
    cursor.endEditBlock();
    doc.setUndoRedoEnabled(undo);
    return done;
}

bool ReadRtf(const QByteArray& rtf, QTextDocument& doc) {
    RtfContent content;
    // Parsing comes before any change to the document, so input that ParseRtf refuses leaves it as
    // it was.
    if (!ParseRtf(rtf, doc.defaultFont().family(), content)) return false;
    BuildDocument(content, doc);
    return true;
}
