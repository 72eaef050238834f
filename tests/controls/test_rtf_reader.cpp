// The reader on rich text of other writers: older rich-edit boxes, word processors, and input
// that is broken or hostile.
#include "controls/RtfReader.h"
#include "controls/RtfWriter.h"
#include "test_rtf_model.h"
#include <QFile>
#include <gtest/gtest.h>

using namespace rtftest;

namespace {

// One number holds a colour, with red in the lowest byte, green times 256 and blue times 65536, so
// this green of 128 is 32768.
constexpr qint32 kRed = 255;
constexpr qint32 kGreen = 128 * 256;
constexpr qint32 kBlue = 255 * 65536;
constexpr qint32 kBlack = 0;

// A failed read is recorded but does not stop the test, because the ASSERT macros need a function
// that returns void; the caller's comparison still runs afterwards.
Doc Read(const QByteArray& rtf) {
    QTextDocument doc;
    // ModelOf passes the document's default font to CharPropsOf, so the table depends on it. Its
    // 10 points differ from the 12 that text without \fs is expected to get.
    doc.setDefaultFont(TestDefaultFont());
    EXPECT_TRUE(ReadRtf(rtf, doc)) << rtf.constData();
    return ModelOf(doc);
}

QByteArray Fixture(const char* name) {
    QFile f(QStringLiteral(VS_TEST_DATA "/rtf/") + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

// Reading what another writer wrote and saving it gives bytes that read and save to themselves.
void ExpectStableAfterOneSave(const QByteArray& foreign) {
    // Neither document is given TestDefaultFont: both start from the application's own default
    // font, so the two tables compare on equal terms. The result of ReadRtf is not looked at here,
    // since callers check it on a read of their own.
    QTextDocument first;
    ReadRtf(foreign, first);
    const QByteArray saved = WriteRtf(first);
    QTextDocument second;
    ReadRtf(saved, second);
    EXPECT_EQ(ModelOf(second), ModelOf(first));
    // The bytes also cover what ModelOf leaves out, such as the character format of an empty
    // paragraph, which has no runs to show it.
    EXPECT_EQ(WriteRtf(second), saved);
}

// The outer group is left open; the test adds the closing brace after the body. The colour table
// starts directly with black, without an empty first entry, so \cf0 is explicit black, \cf1 is
// red, and \cf7 lies beyond the end and gives no colour. No size is named, so cases without \fs
// show the reader's default of 12 points.
const char kHead[] = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}"
                     "{\\colortbl\\red0\\green0\\blue0;\\red255\\green0\\blue0;}";

// One input and the table it must give. In kCodePages the body is a whole document instead, since
// those cases bring their own head and fonts.
struct ReadCase {
    const char* name;
    QByteArray body;  // after kHead, before the closing brace
    Doc expected;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

// Must stay above the tables that use it: these objects are initialised at start-up in the order
// they are written, and a table placed earlier would copy an empty value.
const RtfCharProps kArial12 = Props("Arial", 12);

Para Para12(const QString& text, int alignment = rtfLeft, bool bullet = false) {
    return Para{alignment, bullet, {{kArial12, text}}};
}

const ReadCase kReads[] = {
    {"DefaultsAreTheFirstFontAt12Points", "text", {{rtfLeft, false, {{kArial12, "text"}}}}},
    {"PlainResetsCharacterFormatting",
     "\\f1\\fs30\\b\\i\\ul\\cf1 a\\plain b",
     {{rtfLeft, false, {{Props("Times New Roman", 15, kRed, "biu"), "a"}, {kArial12, "b"}}}}},
    {"SwitchesOffWithZeroOrNone",
     "\\b\\i\\ul x\\b0 y\\i0 z\\ulnone w\\uldb v\\ul0 u",
     {{rtfLeft,
       false,
       {{Props("Arial", 12, {}, "biu"), "x"},
        {Props("Arial", 12, {}, "iu"), "y"},
        {Props("Arial", 12, {}, "u"), "z"},
        {kArial12, "w"},
        {Props("Arial", 12, {}, "u"), "v"},
        {kArial12, "u"}}}}},
    {"GroupsRestoreFormatting",
     "a{\\b b{\\i c}d}e",
     {{rtfLeft,
       false,
       {{kArial12, "a"},
        {Props("Arial", 12, {}, "b"), "b"},
        {Props("Arial", 12, {}, "bi"), "c"},
        {Props("Arial", 12, {}, "b"), "d"},
        {kArial12, "e"}}}}},
    {"ExplicitFirstColour",
     "\\cf0 black\\cf1 red\\cf7 beyond",
     {{rtfLeft,
       false,
       {{Props("Arial", 12, kBlack), "black"}, {Props("Arial", 12, kRed), "red"}, {kArial12, "beyond"}}}}},
    {"UnknownFontFallsBackToTheDefault", "\\f9 x", {{rtfLeft, false, {{kArial12, "x"}}}}},
    {"ZeroSizeIsTheDefaultSize", "\\fs0 x", {{rtfLeft, false, {{kArial12, "x"}}}}},
    {"CodePageEscapes",
     "caf\\'e9 \\'80\\'93\\'94\\'81\\'9F",
     {{rtfLeft, false, {{kArial12, QString::fromUtf8("café €“”\u0081Ÿ")}}}}},
    {"EightBitBytesAsCodePage",
     "caf\xe9 \x80",
     {{rtfLeft, false, {{kArial12, QString::fromUtf8("café €")}}}}},
    {"UnicodeWithOneFallback",
     "\\u1055?\\u-10179?\\u-8704? ok",
     {{rtfLeft, false, {{kArial12, QString::fromUtf8("П😀 ok")}}}}},
    {"UnicodeFallbackCountFromUc",
     "{\\uc2\\u8364\\'80\\'80x}\\uc0\\u8364 y",
     {{rtfLeft, false, {{kArial12, QString::fromUtf8("€x€y")}}}}},
    {"FallbackEndsAtGroupsAndWords",
     "\\uc3\\u233{x}\\u233\\tab z",
     {{rtfLeft, false, {{kArial12, QString::fromUtf8("éxé\tz")}}}}},
    {"ControlSymbols",
     "a\\~b\\-c\\_d\\\\e\\{f\\}g",
     {{rtfLeft, false, {{kArial12, QString::fromUtf8("a\u00a0b\u00adc\u2011d\\e{f}g")}}}}},
    {"SymbolWords",
     "\\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote\\tab\\line",
     {{rtfLeft, false, {{kArial12, QString::fromUtf8("—–•‘’“”\t\u2028")}}}}},
    {"LiteralLineEndsAreIgnored", "a\r\nb\nc", {{rtfLeft, false, {{kArial12, "abc"}}}}},
    {"ParagraphsAndBackslashNewline",
     "one\\par two\\\ntwo-b\\par",
     {Para12("one"), Para12("two"), Para12("two-b")}},
    {"LastParagraphWithoutPar", "one\\par\\qc two", {Para12("one"), Para12("two", rtfCenter)}},
    {"AlignmentUntilPard",
     "\\qr a\\par b\\par\\pard c\\par\\qj d",
     {{rtfRight, false, {{kArial12, "a"}}},
      {rtfRight, false, {{kArial12, "b"}}},
      {rtfLeft, false, {{kArial12, "c"}}},
      {rtfLeft, false, {{kArial12, "d"}}}}},
    {"PnBulletsUntilPard",
     "\\pard{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'b7}}\\fi-720\\li720 a\\par"
     "{\\pntext\\f1\\'b7\\tab}b\\par\\pard c\\par",
     {{rtfLeft, true, {{kArial12, "a"}}},
      {rtfLeft, true, {{kArial12, "b"}}},
      {rtfLeft, false, {{kArial12, "c"}}}}},
    {"ListBullets",
     "{\\listtext\\f1\\'b7\\tab}\\ls1\\ilvl0 item\\par\\pard\\ls0 plain\\par",
     {{rtfLeft, true, {{kArial12, "item"}}}, {rtfLeft, false, {{kArial12, "plain"}}}}},
    {"SkippedDestinations",
     "a{\\*\\unknown hidden {nested} text}{\\pict\\wmetafile8 0a0b}{\\object{\\*\\objdata 01}{\\result r}}"
     "{\\header head}{\\footnote foot}{\\stylesheet{\\s0 Normal;}}{\\info{\\title t}}b",
     {{rtfLeft, false, {{kArial12, "ab"}}}}},
    {"FieldsByTheirResult",
     "see {\\field{\\*\\fldinst HYPERLINK \"http://example.invalid\"}{\\fldrslt {\\ul here}}} now"
     "{\\field{\\fldinst INCLUDETEXT \"/etc/passwd\"}{\\fldrslt !}}",
     {{rtfLeft, false, {{kArial12, "see "}, {Props("Arial", 12, {}, "u"), "here"}, {kArial12, " now!"}}}}},
    {"HiddenTextIsNotShown", "a{\\v hidden}b\\v c\\v0 d", {{rtfLeft, false, {{kArial12, "abd"}}}}},
    {"DestinationsNeverTakeTheWholeDocument",
     "a\\pict b\\fonttbl c",
     {{rtfLeft, false, {{kArial12, "abc"}}}}},
    {"StructuralCharactersAreDropped", "a\\'0a\\'0d\\u8233?\\u-4?b", {{rtfLeft, false, {{kArial12, "ab"}}}}},
    {"TablesAsTabsAndParagraphs",
     "\\trowd\\cellx100\\cellx200 a\\cell b\\cell\\row c",
     {{rtfLeft, false, {{kArial12, "a\tb\t"}}}, {rtfLeft, false, {{kArial12, "c"}}}}},
};

class RtfRead : public testing::TestWithParam<ReadCase> {};

TEST_P(RtfRead, Reads) {
    EXPECT_EQ(Read(kHead + GetParam().body + "}"), GetParam().expected);
    ExpectStableAfterOneSave(kHead + GetParam().body + "}");
}

// The names in the table become test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RtfRead, testing::ValuesIn(kReads),
                         [](const auto& info) { return std::string(info.param.name); });

// Text of other systems: bytes in the page of their font's character set, else of the document.
const RtfCharProps kSymbol12 = Props("Symbol", 12);

const ReadCase kCodePages[] = {
    {"Cp1251ByTheFontsCharset",
     "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 Arial;}}\\f0 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2}",
     {{rtfLeft, false, {{kArial12, QString::fromUtf8("Привет")}}}}},
    {"AnsiFontsTakeTheDocumentsPage",
     "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fcharset0 Arial;}}\\'cf\\'f0 \xe8\xe2\xe5\xf2}",
     {{rtfLeft, false, {{kArial12, QString::fromUtf8("Пр ивет")}}}}},
    {"EachFontItsOwnPage",
     "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset238 Arial CE;}{\\f2\\fcharset204 "
     "\\'c0\\'f0\\'e8\\'e0\\'eb;}{\\f3\\cpg1251 Cyr;}}\\f0 caf\\'e9 \\f1 \\'a3\\'f3d\\'9f \\f2 "
     "\\'e4\\'e0\\f3 "
     "\\'e4}",
     {{rtfLeft,
       false,
       {{kArial12, QString::fromUtf8("café ")},
        {Props("Arial CE", 12), QString::fromUtf8("Łódź ")},
        {Props(QString::fromUtf8("Ариал"), 12), QString::fromUtf8("да")},
        {Props("Cyr", 12), QString::fromUtf8("д")}}}}},
    {"Cp932PairsReadTogether",
     "{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fcharset128 MS Mincho;}}\\f0 "
     "\\'93\\'fa\\'96\\'7b\r\n\\'8c\\'ea"
     "\\'83A\\'95\\\\ ok}",
     {{rtfLeft, false, {{Props("MS Mincho", 12), QString::fromUtf8("日本語ア表 ok")}}}}},
    {"Cp932PairsCutShort",
     "{\\rtf1{\\fonttbl{\\f0\\fcharset128 Gothic;}}\\f0 a\\'93\\par\\'93 b\\uc2\\u26085\\'93\\'fa\\'93}",
     {{rtfLeft, false, {{Props("Gothic", 12), QString::fromUtf8("a\uFFFD")}}},
      {rtfLeft, false, {{Props("Gothic", 12), QString::fromUtf8("\uFFFD b日\uFFFD")}}}}},
    {"SymbolFontBullet",
     "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fcharset2 Symbol;}}\\f1 \\'b7\\'ae abc\\f0  item}",
     {{rtfLeft, false, {{kSymbol12, QString::fromUtf8("•→ abc")}, {kArial12, " item"}}}}},
    {"MacRoman",
     "{\\rtf1\\mac{\\fonttbl{\\f0 Geneva;}{\\f1\\fcharset77 Monaco;}}\\f0 caf\\'8e \\f1 \\'8e}",
     {{rtfLeft, false, {{Props("Geneva", 12), QString::fromUtf8("café ")}, {Props("Monaco", 12), "é"}}}}},
    {"UnknownPagesAreCp1252",
     "{\\rtf1\\ansi\\ansicpg99999{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset99 Odd;}{\\f2\\cpg-7 Neg;}}"
     "\\f0 caf\\'e9\\f1 \\'80\\f2 \\'9f}",
     {{rtfLeft,
       false,
       {{kArial12, QString::fromUtf8("café")}, {Props("Odd", 12), "€"}, {Props("Neg", 12), "Ÿ"}}}}},
};

class RtfCodePages : public testing::TestWithParam<ReadCase> {};

TEST_P(RtfCodePages, Reads) {
    EXPECT_EQ(Read(GetParam().body), GetParam().expected);
    ExpectStableAfterOneSave(GetParam().body);
}

INSTANTIATE_TEST_SUITE_P(Cases, RtfCodePages, testing::ValuesIn(kCodePages),
                         [](const auto& info) { return std::string(info.param.name); });

// In the first table \f0 and \f1 have no groups of their own and end at the semicolon, the groups
// nested in \f1 add nothing to its name, and \f2 ends with its group for want of a semicolon.
// \deff1 comes after the table and still decides what \plain returns to, hence Times for c.
TEST(RtfReader, FontTablesWithoutInnerGroupsAndWithOddEntries) {
    EXPECT_EQ(Read("{\\rtf1{\\fonttbl\\f0\\fswiss Arial;\\f1\\froman{\\*\\panose 0202}{\\*\\falt "
                   "TNR}Times;{\\f2 Unended}}"
                   "\\f1 a\\f2 b\\deff1\\plain c}"),
              (Doc{{rtfLeft,
                    false,
                    {{Props("Times", 12), "a"}, {Props("Unended", 12), "b"}, {Props("Times", 12), "c"}}}}));
    // No font table at all: the document's default font.
    EXPECT_EQ(Read("{\\rtf1 x}"), (Doc{{rtfLeft, false, {{Props("Arial", 12), "x"}}}}));
}

// An empty first entry means the automatic colour, so \cf0 leaves the run without one instead of
// making it black. Components not named count as zero and their order is free: \green128 alone is
// 128 * 256, and \blue255\red0 is pure blue.
TEST(RtfReader, AutomaticFirstColourAndMissingComponents) {
    EXPECT_EQ(Read("{\\rtf1{\\colortbl;\\red255;\\green128;\\blue255\\red0;}\\cf0 a\\cf1 b\\cf2 c\\cf3 d}"),
              (Doc{{rtfLeft,
                    false,
                    {{Props("Arial", 12), "a"},
                     {Props("Arial", 12, kRed), "b"},
                     {Props("Arial", 12, kGreen), "c"},
                     {Props("Arial", 12, kBlue), "d"}}}}));
}

TEST(RtfReader, OlderRichEditFile) {
    const QByteArray rtf = Fixture("richedit1.rtf");
    const RtfCharProps arial = Props("Arial", 10);
    // Text without \fs would come back at 12 points, so the 10 here has to come from the file and
    // not from TestDefaultFont, which is 10 as well. The last entry has no runs: empty paragraphs
    // are kept and compared too.
    const Doc expected = {
        {rtfLeft,
         false,
         {{arial, "Shopping "},
          {Props("Arial", 10, {}, "b"), "list"},
          {arial, " for "},
          {Props("Arial", 10, {}, "iu"), "Saturday"}}},
        {rtfLeft, true, {{arial, QString::fromUtf8("café au lait – 2 €")}}},
        {rtfLeft, true, {{Props("Times New Roman", 12, kRed), "tomatoes"}}},
        {rtfLeft, true, {{Props("Arial", 10, kBlack), "bread {fresh}"}}},
        {rtfCenter, false, {{Props("Courier New", 10, kGreen), "centred\ttext"}}},
        {rtfRight, false, {{arial, "call "}, {Props("Arial", 10, {}, "u"), "home"}, {arial, " soon"}}},
        {rtfLeft, false, {{arial, QString::fromUtf8("price\u00a05–6")}}},
        {rtfLeft, false, {}},
    };
    EXPECT_EQ(Read(rtf), expected);
    ExpectStableAfterOneSave(rtf);
}

TEST(RtfReader, LaterRichEditFileWithUnicode) {
    const QByteArray rtf = Fixture("richedit3.rtf");
    const RtfCharProps arial = Props("Arial", 10);
    const Doc expected = {
        {rtfLeft,
         false,
         {{arial, QString::fromUtf8("Grüße Привет ")},
          {Props("Arial", 10, kBlue, "b"), QString::fromUtf8("😀")}}},
        {rtfLeft, true, {{arial, "one"}}},
        {rtfLeft, true, {{arial, "two"}}},
        {rtfCenter, false, {{arial, QString::fromUtf8("€ euro")}}},
    };
    EXPECT_EQ(Read(rtf), expected);
    ExpectStableAfterOneSave(rtf);
}

TEST(RtfReader, TextThatIsNotRichTextLeavesTheDocumentAlone) {
    // Among these are near misses: a head cut short, a byte order mark before the brace, a missing
    // backslash. Each input gets its own document with text in it, because a reader that cleared
    // the document before judging the bytes would show only in the check on that text.
    for (const QByteArray& bytes :
         {QByteArray("Meeting at 10\r\n"), QByteArray(""), QByteArray("{\\rt"),
          QByteArray("\xef\xbb\xbf{\\rtf1 x}"), QByteArray("{rtf1}"), Fixture("not-rtf.v42")}) {
        QTextDocument doc;
        doc.setPlainText("kept");
        EXPECT_FALSE(LooksLikeRtf(bytes));
        EXPECT_FALSE(ReadRtf(bytes, doc)) << bytes.constData();
        EXPECT_EQ(doc.toPlainText().toStdString(), "kept");
    }
    EXPECT_TRUE(LooksLikeRtf(" \r\n{\\rtf1}"));
}

TEST(RtfReader, KeepsTheDefaultFontAndReplacesEverythingElse) {
    QTextDocument doc;
    doc.setDefaultFont(QFont("Courier New", 9));
    doc.setPlainText("old\nlines");
    ASSERT_TRUE(ReadRtf("{\\rtf1 new}", doc));
    EXPECT_EQ(doc.toPlainText().toStdString(), "new");
    EXPECT_EQ(doc.defaultFont().family().toStdString(), "Courier New");
    // Undo must not bring the replaced text back.
    EXPECT_FALSE(doc.isUndoAvailable());
}

// Hostile input: the reader ends, keeps what it could read and stays within its bounds.
struct HostileCase {
    const char* name;
    QByteArray rtf;
    QString text;  // the document's plain text afterwards
};

void PrintTo(const HostileCase& c, std::ostream* os) {
    *os << c.name;
}

// Puts depth groups inside the outer one, so the inner text lies depth + 1 deep: Nested(2, "x") is
// {\rtf1 top{{x}} end}. That is why kRtfMaxDepth - 1 is the largest depth still read. The word
// after the groups shows that reading goes on at the right level.
QByteArray Nested(int depth, const QByteArray& inner) {
    return "{\\rtf1 top" + QByteArray(depth, '{') + inner + QByteArray(depth, '}') + " end}";
}

// \bin takes its count of raw bytes whatever they are: after \bin4 four braces vanish, the next
// one closes the group and b is text again. A negative count skips nothing, and one past the end
// stops at the end. Broken hex loses only the part that fits, so \'zz leaves zz and \'4x leaves x.
// The length 11 is passed for the input with a zero byte, since a plain literal would end there.
const HostileCase kHostile[] = {
    {"DeepNestingIsSkippedBeyondTheLimit", Nested(200000, "deep"), "top end"},
    {"NestingAtTheLimitIsRead", Nested(kRtfMaxDepth - 1, "deep"), "topdeep end"},
    {"NestingOneBeyondTheLimitIsSkipped", Nested(kRtfMaxDepth, "deep"), "top end"},
    {"UnclosedGroups", "{\\rtf1 a{\\b b{\\i c", "abc"},
    {"ExtraClosingBraceEndsTheDocument", "{\\rtf1 a}}} after", "a"},
    {"TextAfterTheDocument", "{\\rtf1 a} b {c}", "a"},
    {"HugeNumbers",
     "{\\rtf1{\\colortbl;\\red99999999999999999999;}\\fs99999999999999999999999 a\\fs-5 b\\cf99999999999 c"
     "\\f-2147483649 d\\u99999999?e\\u-99999?f\\uc999999999 g\\ls-3 h\\li99999999999999999999999999999999}",
     "abcdefgh"},
    {"BinSkipsItsBytesEvenBraces", "{\\rtf1 a{\\*\\blob\\bin4 }}{{}b}c}", "ab"},
    {"BinInTextSkipsItsBytes", "{\\rtf1 a\\bin3 xyzb}", "ab"},
    {"BinBeyondTheEnd", "{\\rtf1 a\\bin99999999999 bc}", "a"},
    {"NegativeBin", "{\\rtf1 a\\bin-5 b}", "ab"},
    {"TruncatedEscapes", "{\\rtf1 a\\'4", "a"},
    {"TrailingBackslash", "{\\rtf1 a\\", "a"},
    {"BadHex", "{\\rtf1 a\\'zzb\\'4x}", "azzbx"},
    {"LongControlWord", "{\\rtf1 a\\" + QByteArray(100000, 'x') + "1 b}", "ab"},
    {"ManyDigits", "{\\rtf1 a\\b" + QByteArray(100000, '9') + " b}", "ab"},
    {"NulBytes", QByteArray("{\\rtf1 a\0b}", 11), "ab"},
    {"HugeTables",
     "{\\rtf1{\\colortbl" + QByteArray(100000, ';') + "}{\\fonttbl" + QByteArray(50000, ';') + "}x}", "x"},
    {"StarWithoutWord", "{\\rtf1 a{\\*}b{\\*\\'41c}d\\par e}", "abAcd\ne"},
};

class RtfHostile : public testing::TestWithParam<HostileCase> {};

TEST_P(RtfHostile, ReadsWhatItCan) {
    QTextDocument doc;
    doc.setDefaultFont(TestDefaultFont());
    // Broken input still counts as read: in all these cases the head is recognised and the result
    // is true, however early the text ends.
    ASSERT_TRUE(ReadRtf(GetParam().rtf, doc));
    EXPECT_EQ(doc.toPlainText().toStdString(), GetParam().text.toStdString());
    ExpectStableAfterOneSave(GetParam().rtf);
}

INSTANTIATE_TEST_SUITE_P(Cases, RtfHostile, testing::ValuesIn(kHostile),
                         [](const auto& info) { return std::string(info.param.name); });

// Values are clamped, not wrapped: red 999 and blue 256 both become 255 and green -5 becomes 0,
// giving 255 + 65536 * 255 = 16711935. Wrapped to a byte, blue 256 would be 0.
TEST(RtfReader, NumbersAreBroughtIntoRange) {
    const Doc doc = Read("{\\rtf1{\\colortbl;\\red999\\green-5\\blue256;}\\fs99999 big\\fs1 small\\cf1 c}");
    ASSERT_EQ(doc.size(), 1u);
    ASSERT_EQ(doc[0].runs.size(), 3u);
    EXPECT_EQ(doc[0].runs[0].props.pointSize, kMaxHalfPoints / 2.0);
    EXPECT_EQ(doc[0].runs[1].props.pointSize, kMinHalfPoints / 2.0);
    EXPECT_EQ(doc[0].runs[2].props.colour, std::optional<qint32>(255 + 65536 * 255));
}

}  // namespace
