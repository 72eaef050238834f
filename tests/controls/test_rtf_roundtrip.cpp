// The note's rich text: what the writer writes and the reader makes of it again.
#include "controls/RtfReader.h"
#include "controls/RtfWriter.h"
#include "test_rtf_model.h"
#include <gtest/gtest.h>

using namespace rtftest;

namespace {

constexpr qint32 kRed = 255;
constexpr qint32 kBlue = 255 * 65536;
// Explicit black is not the same as no colour: Props() leaves the colour unset, and a round trip
// has to keep the two apart.
constexpr qint32 kBlack = 0;

struct RoundTripCase {
    const char* name;
    Doc doc;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) {
    *os << c.name;
}

const RoundTripCase kRoundTrips[] = {
    {"PlainText", {Plain("Hello, world")}},
    {"Bold",
     {{rtfLeft, false, {{Props(), "a "}, {Props("Arial", 10, {}, "b"), "bold"}, {Props(), " word"}}}}},
    {"Italic", {{rtfLeft, false, {{Props("Arial", 10, {}, "i"), "italic"}}}}},
    {"Underline", {{rtfLeft, false, {{Props("Arial", 10, {}, "u"), "under"}, {Props(), "lined"}}}}},
    {"AllThreeStyles", {{rtfLeft, false, {{Props("Arial", 10, {}, "biu"), "everything"}}}}},
    {"FontNames", {{rtfLeft, false, {{Props("Times New Roman"), "serif "}, {Props("Courier New"), "mono"}}}}},
    {"FontSizes",
     {{rtfLeft,
       false,
       {{Props("Arial", 8.5), "small "}, {Props("Arial", 36), "big "}, {Props("Arial", 1), "tiny"}}}}},
    {"Colours",
     {{rtfLeft,
       false,
       {{Props("Arial", 10, kRed), "red "},
        {Props("Arial", 10, kBlue), "blue "},
        {Props("Arial", 10, kBlack), "black "},
        {Props(), "auto"}}}}},
    {"MixedRuns",
     {{rtfLeft,
       false,
       {{Props("Arial", 12, kRed, "b"), "one"},
        {Props("Times New Roman", 9, {}, "iu"), "two"},
        {Props("Arial", 12, kRed, "b"), "three"}}}}},
    {"Alignments", {Plain("left"), Plain("right", rtfRight), Plain("centre", rtfCenter)}},
    {"Bullets",
     {Plain("intro"), Plain("first", rtfLeft, true), Plain("second", rtfCenter, true), Plain("between"),
      Plain("again", rtfLeft, true)}},
    {"BulletAtEnd", {Plain("x"), Plain("last", rtfRight, true)}},
    {"EmptyBulletParagraph", {Plain("", rtfLeft, true), Plain("after")}},
    {"EmptyDocument", {Plain("")}},
    {"EmptyParagraphs", {Plain(""), Plain("middle"), Plain(""), Plain("")}},
    {"BackslashBracesTabsLineBreaks",
     {Plain("back\\slash {braces} tab\there"), Plain(QString("line") + QChar(0x2028) + "break")}},
    {"Cp1252", {Plain(QString::fromUtf8("café – “quoted” € ½ ÿ © nbsp\u00a0; semi"))}},
    {"BeyondCp1252", {Plain(QString::fromUtf8("Ελληνικά Привет 日本語 ✓ 😀 \uFFFD"))}},
    {"ControlCharacters", {Plain(QString("bell") + QChar(7) + QChar(0x7F) + QChar(0x81) + QChar(0x9F))}},
    {"DigitsAfterEscapes", {Plain(QString::fromUtf8("é1 €2 日3 \t4 ?5"))}},
    {"OddFontNames", {{rtfLeft, false, {{Props(QString::fromUtf8("Odd;{Name}\\ é 字")), "odd font"}}}}},
    {"SymbolFontInTextAndBullets", {{rtfLeft, true, {{Props("Symbol"), "abc"}, {Props(), "def"}}}}},
};

class RtfRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(RtfRoundTrip, ReadsBackWhatItWroteAndWritesTheSameBytesAgain) {
    QTextDocument original;
    Build(original, GetParam().doc);
    // Checked first, so that a table which Build or ModelOf cannot represent is not mistaken for
    // an error of the writer or the reader.
    ASSERT_EQ(ModelOf(original), GetParam().doc) << "the test's builder";

    const QByteArray saved = WriteRtf(original);
    QTextDocument loaded;
    loaded.setDefaultFont(TestDefaultFont());
    ASSERT_TRUE(ReadRtf(saved, loaded));
    EXPECT_EQ(ModelOf(loaded), GetParam().doc) << saved.constData();
    EXPECT_EQ(WriteRtf(loaded), saved);

    // Characters beyond ASCII have to be written as escapes, and the newline is the only character
    // below 0x20 allowed in the bytes.
    for (char c : saved) EXPECT_TRUE(uchar(c) < 0x80 && (uchar(c) >= 0x20 || c == '\n')) << int(c);
}

INSTANTIATE_TEST_SUITE_P(Cases, RtfRoundTrip, testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RtfWriter, WritesTheHeaderTablesAndParagraphsWordProcessorsRead) {
    QTextDocument doc;
    Build(doc, {{rtfLeft, false, {{Props(), "Hello "}, {Props("Arial", 10, kRed, "b"), "world"}}},
                {rtfCenter, true, {{Props("Courier New", 8.5, {}, "iu"), QString::fromUtf8("é€日")}}},
                Plain("")});
    EXPECT_EQ(WriteRtf(doc).toStdString(),
              "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n"
              "{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil\\fcharset0 Courier New;}"
              "{\\f2\\fnil\\fcharset2 Symbol;}}\n"
              "{\\colortbl ;\\red255\\green0\\blue0;}\n"
              "\\pard\\plain\\f0\\fs20 Hello \\plain\\f0\\fs20\\cf1\\b world\\par\n"
              "\\pard\\qc{\\pntext\\f2\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf2\\pnindent360{\\pntxtb\\'b7}}\\fi-"
              "360\\li360"
              "\\plain\\f1\\fs17\\i\\ul \\'e9\\'80\\u26085?\\par\n"
              "\\pard\\plain\\f1\\fs17\\i\\ul\\par\n"  // typing there continues the run above
              "}\n");
}

TEST(RtfWriter, UnsetPropertiesComeFromTheDocumentsDefaultFont) {
    QTextDocument doc;
    // The text below is inserted without a format of its own, so its font, size, bold and italic
    // can only come from here; the 12 points appear as \fs24.
    doc.setDefaultFont(QFont("MS Sans Serif", 12, QFont::Bold, true));
    QTextCursor(&doc).insertText("text");
    const QByteArray rtf = WriteRtf(doc);
    EXPECT_TRUE(rtf.contains("{\\f0\\fnil\\fcharset0 MS Sans Serif;}")) << rtf.constData();
    EXPECT_TRUE(rtf.contains("\\plain\\f0\\fs24\\b\\i text\\par")) << rtf.constData();
}

TEST(RtfWriter, SizesAreKeptInHalfPoints) {
    const struct {
        double points;
        int halfPoints;
    } cases[] = {{8.25, 17}, {8.5, 17}, {10, 20}, {10.2, 20}, {0.1, 2}, {5000, 3276}};
    // Sizes are rounded to whole half points and held to limits: 8.25 * 2 = 16.5 becomes 17, 10.2
    // * 2 = 20.4 becomes 20, 0.1 is raised to 2, and 5000 is cut to 3276.
    for (const auto& c : cases) {
        QTextDocument doc;
        Build(doc, {{rtfLeft, false, {{Props("Arial", c.points), "x"}}}});
        const QByteArray rtf = WriteRtf(doc);
        // The x after the number pins its end; otherwise \fs2 would also match \fs20.
        EXPECT_TRUE(rtf.contains("\\fs" + QByteArray::number(c.halfPoints) + " x"))
            << c.points << rtf.constData();
        QTextDocument again;
        ReadRtf(rtf, again);
        EXPECT_EQ(WriteRtf(again), rtf) << c.points;
    }
}

TEST(RtfWriter, FormattingOfAnEmptyParagraphIsKept) {
    QTextDocument doc;
    doc.setDefaultFont(TestDefaultFont());
    // An empty paragraph has no fragments, so its character format lives in the block alone, and
    // the check below reads it there instead of through ModelOf.
    QTextCursor(&doc).setBlockCharFormat(CharFormatOf(Props("Courier New", 14, kBlue, "b")));
    const QByteArray rtf = WriteRtf(doc);
    QTextDocument loaded;
    ReadRtf(rtf, loaded);
    EXPECT_EQ(CharPropsOf(loaded.begin().charFormat(), loaded.defaultFont()),
              Props("Courier New", 14, kBlue, "b"));
    EXPECT_EQ(WriteRtf(loaded), rtf);
}

}  // namespace
