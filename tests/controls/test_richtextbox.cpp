// The rich-text box driven as the note window drives it: selection attributes with their mixed
// answers, the note file, the clipboard and the mouse.
#include "controls/RichTextBox.h"
#include "controls/RtfReader.h"
#include "controls/RtfWriter.h"
#include "controls/VbColor.h"
#include "test_rtf_model.h"
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace rtftest;

namespace {

// Drives a RichTextBox through its selection properties, files, clipboard and mouse, and compares
// what it holds with tables of paragraphs and runs. Content usually goes in through Fill, which
// builds a document, writes it as RTF and hands that to the box, so those tests pass through the
// writer and the reader first. ModelOf turns the box's document back into a table for the
// comparison. The size limits are tested on ReadRichText directly, without a box.
constexpr qint32 kRed = 255;
// Red sits in the low byte and blue in the third, so full blue is 255 * 65536 = 16711680.
constexpr qint32 kBlue = 255 * 65536;

std::string S(const QString& s) {
    return s.toStdString();
}

// A file that cannot be opened gives an empty array, the same as an empty file. The callers
// compare with non-empty bytes, so a missing file still fails their checks.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE needs a void function and returns from this one only; the calling test goes on. The
// QFile closes on return, so the bytes are written out before the caller reads the path.
void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class RichTextBoxTest : public testing::Test {
protected:
    // The box's font differs from the Arial 10 of Props() and TestDefaultFont(), so a test can
    // tell text that carries its own format from text that falls back on the box.
    void SetUp() override {
        QFont font("MS Sans Serif");
        font.setPointSizeF(8.25);
        box.setFont(font);
        box.resize(300, 200);
    }
    // Fills the box from a table, as a file would.
    void Fill(const Doc& doc) {
        QTextDocument source;
        Build(source, doc);
        box.setTextRTF(WriteRtf(source));
    }
    // Positions count a paragraph break as one character: in "one", "two" the second paragraph
    // starts at 4. A length of 0 leaves an insertion point.
    void Select(int start, int length) {
        box.setSelStart(start);
        box.setSelLength(length);
    }
    RichTextBox box;
};

// One paragraph "plain" + "other", where "other" differs from "plain" in one attribute.
struct MixedCase {
    const char* name;
    RtfCharProps other;
    std::function<bool(const RichTextBox&)> isMixed;  // the answer over both runs
    std::function<bool(const RichTextBox&)> isPlain;  // the answer over "plain"
    std::function<bool(const RichTextBox&)> isOther;  // the answer over "other"
    std::function<void(RichTextBox&)> makeAllOther;   // what the toolbar does over both
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of MixedCase;
// failures then show the name instead of raw bytes.
void PrintTo(const MixedCase& c, std::ostream* os) {
    *os << c.name;
}

// A mixed selection answers with an empty optional, or with an empty string for the font name. An
// empty optional equals neither true nor false, so isPlain and isOther cannot pass on a mixed
// answer. Text without a colour of its own answers the palette's text colour.
const MixedCase kMixed[] = {
    {"SelBold", Props("Arial", 10, {}, "b"), [](auto& b) { return !b.SelBold().has_value(); },
     [](auto& b) { return b.SelBold() == false; }, [](auto& b) { return b.SelBold() == true; },
     [](auto& b) { b.setSelBold(true); }},
    {"SelItalic", Props("Arial", 10, {}, "i"), [](auto& b) { return !b.SelItalic().has_value(); },
     [](auto& b) { return b.SelItalic() == false; }, [](auto& b) { return b.SelItalic() == true; },
     [](auto& b) { b.setSelItalic(true); }},
    {"SelUnderline", Props("Arial", 10, {}, "u"), [](auto& b) { return !b.SelUnderline().has_value(); },
     [](auto& b) { return b.SelUnderline() == false; }, [](auto& b) { return b.SelUnderline() == true; },
     [](auto& b) { b.setSelUnderline(true); }},
    {"SelFontName", Props("Courier New", 10), [](auto& b) { return b.SelFontName().isEmpty(); },
     [](auto& b) { return b.SelFontName() == "Arial"; },
     [](auto& b) { return b.SelFontName() == "Courier New"; },
     [](auto& b) { b.setSelFontName("Courier New"); }},
    {"SelFontSize", Props("Arial", 14), [](auto& b) { return !b.SelFontSize().has_value(); },
     [](auto& b) { return b.SelFontSize() == 10.0; }, [](auto& b) { return b.SelFontSize() == 14.0; },
     [](auto& b) { b.setSelFontSize(14); }},
    {"SelColor", Props("Arial", 10, kRed), [](auto& b) { return !b.SelColor().has_value(); },
     [](auto& b) { return b.SelColor() == QColorToVbColor(b.palette().color(QPalette::Text)); },
     [](auto& b) { return b.SelColor() == kRed; }, [](auto& b) { b.setSelColor(kRed); }},
};

// Takes box, Fill and Select from the fixture and the table row from GetParam; each row gets a
// fresh box.
class RichTextBoxMixed : public RichTextBoxTest, public testing::WithParamInterface<MixedCase> {};

TEST_P(RichTextBoxMixed, AnswersForRunsAndMixedSelectionsAndSetsThemThroughout) {
    const MixedCase& c = GetParam();
    // Both words have five letters: "plain" covers positions 0 to 4 and "other" 5 to 9.
    Fill({{rtfLeft, false, {{Props(), "plain"}, {c.other, "other"}}}});

    Select(0, 10);
    EXPECT_TRUE(c.isMixed(box)) << "whole paragraph";
    Select(0, 5);
    EXPECT_TRUE(c.isPlain(box)) << "first run";
    Select(5, 5);
    EXPECT_TRUE(c.isOther(box)) << "second run";
    // Covers positions 3 to 6, "in" and "ot", so two characters of each run.
    Select(3, 4);
    EXPECT_TRUE(c.isMixed(box)) << "across the boundary";
    // 7 and then 2 lie well away from the boundary at 5, so both neighbours of the insertion point
    // belong to the same run.
    Select(7, 0);
    EXPECT_TRUE(c.isOther(box)) << "insertion point inside the second run";
    Select(2, 0);
    EXPECT_TRUE(c.isPlain(box)) << "insertion point inside the first run";

    Select(0, 10);
    c.makeAllOther(box);
    EXPECT_TRUE(c.isOther(box)) << "after setting it over the mixed selection";
    Select(0, 1);
    EXPECT_TRUE(c.isOther(box)) << "the first character too";
}

// The names become part of the test names, so each must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Attributes, RichTextBoxMixed, testing::ValuesIn(kMixed),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RichTextBoxTest, BoldTogglesAsTheToolbarDoes) {
    Fill({{rtfLeft, false, {{Props(), "plain "}, {Props("Arial", 10, {}, "b"), "bold"}}}});
    Select(0, 10);
    // SelBold() is empty here, and an empty optional != true is true, so bold is set. The second
    // time it holds true, the comparison gives false and bold is cleared.
    box.setSelBold(box.SelBold() != true);  // mixed: becomes bold throughout
    EXPECT_EQ(box.SelBold(), true);
    box.setSelBold(box.SelBold() != true);  // then plain throughout
    EXPECT_EQ(box.SelBold(), false);
    Select(0, 0);
    // With bold gone both runs have equal properties, and ModelOf joins them into one.
    EXPECT_EQ(ModelOf(*box.document()), (Doc{{rtfLeft, false, {{Props(), "plain bold"}}}}));
}

TEST_F(RichTextBoxTest, SettingAtTheInsertionPointFormatsWhatIsTypedNext) {
    box.show();
    box.setFocus();
    QTest::keyClicks(&box, "ab");
    // Nothing is selected, so the three setters change only the format of the text typed next;
    // "ab" must keep its own.
    box.setSelBold(true);
    box.setSelColor(kBlue);
    box.setSelFontSize(20);
    QTest::keyClicks(&box, "cd");
    box.setSelBold(false);
    QTest::keyClicks(&box, "e");
    // An empty format resolves against the document's default font, which gives the properties of
    // text typed without any setting.
    const RtfCharProps typed = CharPropsOf(QTextCharFormat(), box.document()->defaultFont());
    RtfCharProps bold = typed;
    bold.bold = true;
    bold.colour = kBlue;
    bold.pointSize = 20;
    // Only bold is switched off before the "e", so it keeps the blue and the 20 points.
    RtfCharProps after = bold;
    after.bold = false;
    EXPECT_EQ(ModelOf(*box.document()), (Doc{{rtfLeft, false, {{typed, "ab"}, {bold, "cd"}, {after, "e"}}}}));
}

TEST_F(RichTextBoxTest, UnformattedTextAnswersTheBoxesFont) {
    box.setText("abc");
    Select(0, 3);
    EXPECT_EQ(S(box.SelFontName()), "MS Sans Serif");
    // 8.25 is exact in binary, so it can be compared without a tolerance.
    EXPECT_EQ(box.SelFontSize(), 8.25);
    EXPECT_EQ(box.SelBold(), false);
    EXPECT_EQ(box.SelColor(), QColorToVbColor(box.palette().color(QPalette::Text)));
}

TEST_F(RichTextBoxTest, BulletsAndAlignmentAreParagraphAttributes) {
    Fill({Plain("one"), Plain("two", rtfCenter, true), Plain("three", rtfRight, true)});
    // "one" covers 0 to 2, "two" 4 to 6 and "three" 8 to 12, with breaks at 3 and 7. So 4+8
    // reaches from "two" into "three": both have bullets, which gives true, but one is centred and
    // one right-aligned, which gives an empty alignment. 0+5 takes in "one" and the "t" of "two",
    // which differ in both.
    const struct {
        int start, length;
        std::optional<bool> bullet;
        std::optional<int> alignment;
    } reads[] = {
        {0, 0, false, rtfLeft},  {1, 1, false, rtfLeft},     {4, 0, true, rtfCenter},
        {5, 1, true, rtfCenter}, {4, 8, true, std::nullopt}, {0, 5, std::nullopt, std::nullopt},
        {8, 5, true, rtfRight},
    };
    for (const auto& r : reads) {
        Select(r.start, r.length);
        EXPECT_EQ(box.SelBullet(), r.bullet) << r.start << "+" << r.length;
        EXPECT_EQ(box.SelAlignment(), r.alignment) << r.start << "+" << r.length;
    }

    Select(1, 5);  // "ne" to "tw": the first two paragraphs
    // The bullet answer is mixed, so the comparison gives true and both paragraphs get one. The
    // setters act on whole paragraphs even where only part is selected, and the third stays as it
    // was.
    box.setSelBullet(box.SelBullet() != true);
    box.setSelAlignment(rtfCenter);
    EXPECT_EQ(ModelOf(*box.document()), (Doc{Plain("one", rtfCenter, true), Plain("two", rtfCenter, true),
                                             Plain("three", rtfRight, true)}));

    Select(0, 13);
    box.setSelBullet(false);
    box.setSelAlignment(rtfLeft);
    box.setSelAlignment(7);  // not an alignment: ignored
    EXPECT_EQ(ModelOf(*box.document()), (Doc{Plain("one"), Plain("two"), Plain("three")}));
    // ModelOf does not record the indent, so its return to 0 with the bullet is checked here.
    EXPECT_EQ(box.document()->begin().next().blockFormat().indent(), 0);
}

TEST_F(RichTextBoxTest, BackColorAndRightMargin) {
    EXPECT_EQ(box.BackColor(), SystemColour(5));
    box.setBackColor(65535);
    // 65535 is 255 + 255 * 256, full red and green without blue, hence the yellow base colour
    // below.
    EXPECT_EQ(box.BackColor(), 65535);
    EXPECT_EQ(box.palette().color(QPalette::Base), QColor(255, 255, 0));

    // The margin is in twips, 15 to the pixel: 3915 / 15 = 261 pixels of wrap width.
    box.setRightMargin(3915);
    EXPECT_EQ(box.RightMargin(), 3915);
    EXPECT_EQ(box.lineWrapMode(), QTextEdit::FixedPixelWidth);
    EXPECT_EQ(box.lineWrapColumnOrWidth(), 261);
    box.setRightMargin(0);
    EXPECT_EQ(box.lineWrapMode(), QTextEdit::WidgetWidth);
    // A negative margin is held as 0, which wraps at the width of the box.
    box.setRightMargin(-300);
    EXPECT_EQ(box.RightMargin(), 0);
    EXPECT_EQ(box.lineWrapMode(), QTextEdit::WidgetWidth);
}

TEST_F(RichTextBoxTest, TextRtfGetsAndSets) {
    Fill({{rtfLeft, false, {{Props("Arial", 12, kRed, "b"), "bold red"}}}, Plain("second", rtfRight, true)});
    const QByteArray rtf = box.TextRTF();
    // SetUp gives its font to box only, so equal RTF from this one shows that the runs bring their
    // fonts with them.
    RichTextBox other;
    other.setTextRTF(rtf);
    EXPECT_EQ(other.TextRTF(), rtf);
    EXPECT_EQ(S(other.Text()), "bold red\nsecond");

    // Input that is not RTF goes in as plain text: tags and braces stay as characters and nothing
    // turns bold.
    other.setTextRTF("<b>not</b> rich {text}");
    EXPECT_EQ(S(other.Text()), "<b>not</b> rich {text}");
    EXPECT_EQ(other.SelBold(), false);
}

TEST_F(RichTextBoxTest, SavesAndLoadsTheNoteFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("quicknote.v42");
    // The accented letter and the Japanese ones make the round trip cover text beyond ASCII.
    Fill({{rtfLeft,
           false,
           {{Props("Arial", 12, kRed, "b"), "bold"}, {Props(), QString::fromUtf8(" café 日本")}}},
          Plain("item", rtfLeft, true)});
    const QByteArray rtf = box.TextRTF();

    const RichTextFileResult saved = box.SaveFile(path);
    ASSERT_TRUE(saved.ok) << S(saved.error);
    EXPECT_EQ(ReadAll(path), rtf);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"quicknote.v42"});  // no temporary left

    RichTextBox loaded;
    const RichTextFileResult result = loaded.LoadFile(path);
    ASSERT_TRUE(result.ok) << S(result.error);
    EXPECT_FALSE(result.plainText);
    EXPECT_EQ(loaded.TextRTF(), rtf);
    // The path already exists here, so this save also covers replacing a file.
    EXPECT_EQ(loaded.SaveFile(path).ok, true);
    EXPECT_EQ(ReadAll(path), rtf) << "saving what was loaded writes the same bytes";
}

TEST_F(RichTextBoxTest, FailuresAreReportedAndLoseNothing) {
    QTemporaryDir dir;
    box.setText("kept");

    const RichTextFileResult missing = box.LoadFile(dir.filePath("absent.v42"));
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(missing.error.isEmpty());
    EXPECT_EQ(S(box.Text()), "kept");

    // A folder exists but cannot be read as a file; the text must survive this just as it survives
    // a missing path.
    const RichTextFileResult folder = box.LoadFile(dir.path());
    EXPECT_FALSE(folder.ok);
    EXPECT_EQ(S(box.Text()), "kept");

    const RichTextFileResult noFolder = box.SaveFile(dir.filePath("no/such/folder/note.v42"));
    EXPECT_FALSE(noFolder.ok);
    EXPECT_FALSE(noFolder.error.isEmpty());

    const QString existing = dir.filePath("old.v42");
    WriteAll(existing, "old content");
    const RichTextFileResult ontoFolder = box.SaveFile(dir.path());  // a folder cannot be replaced by a file
    EXPECT_FALSE(ontoFolder.ok);
    EXPECT_EQ(ReadAll(existing), "old content");

    // Neither 2 nor -1 is accepted as a file type, and the refused save must leave the file's
    // bytes alone.
    EXPECT_FALSE(box.LoadFile(existing, 2).ok);
    EXPECT_FALSE(box.SaveFile(existing, -1).ok);
    EXPECT_EQ(ReadAll(existing), "old content");
}

TEST_F(RichTextBoxTest, AFileThatIsNotRichTextIsShownAsPlainText) {
    // VS_TEST_DATA must be a string literal, since it is joined to the path at compile time. The
    // load asks for rich text, so plainText reports the fallback; a load that asks for rtfText
    // leaves it false.
    const RichTextFileResult result = box.LoadFile(QStringLiteral(VS_TEST_DATA "/rtf/not-rtf.v42"));
    ASSERT_TRUE(result.ok);
    EXPECT_TRUE(result.plainText);
    EXPECT_EQ(S(box.Text()), S(QString::fromUtf8("Meeting at 10\nBring café\n")));
}

TEST(RichTextLimitsTest, ContentBeyondAnyLimitIsTooLargeAndItsLongParagraphsAreCutForTheDisplay) {
    // The limits are small enough for short inputs to cross them: 4 * 20 = 80 characters against
    // 60, 5 paragraphs against 4, 3 * 15 = 45 characters in one paragraph against 30, and 4 * 2 =
    // 8 alternating bold and plain runs against 6.
    RichTextLimits limits;
    limits.characters = 60;
    limits.paragraphs = 4;
    limits.paragraphCharacters = 30;
    limits.paragraphRuns = 6;
    limits.pieceCharacters = 10;
    limits.pieceRuns = 3;
    const QByteArray head = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 ";
    struct Case {
        const char* name;
        QByteArray bytes;
        bool tooLarge;
    } cases[] = {
        {"within all", head + "one two\\par three\\par}", false},
        {"characters", head + QByteArray("twenty characters.. ").repeated(2) + "\\par " +
                           QByteArray("twenty characters.. ").repeated(2) + "}", true},
        {"paragraphs", head + QByteArray("p\\par ").repeated(5) + "}", true},
        {"a long paragraph", head + QByteArray("words in a row ").repeated(3) + "}", true},
        {"many runs", head + QByteArray("\\b a\\b0 b").repeated(4) + "}", true},
        {"plain text lines", QByteArray("line\n").repeated(5), true},
        {"a long plain line", QByteArray("words in a row ").repeated(3), true},
        {"short plain text", QByteArray("a\nb"), false},
    };
    for (const Case& c : cases) {
        RichTextContent unlimited, limited;
        ASSERT_TRUE(ReadRichText(c.bytes, QFont("Arial"), unlimited));
        // Going over a limit is not a failure: the read still returns true and only sets tooLarge.
        ASSERT_TRUE(ReadRichText(c.bytes, QFont("Arial"), limited, nullptr, &limits));
        EXPECT_FALSE(unlimited.tooLarge) << c.name;
        EXPECT_EQ(limited.tooLarge, c.tooLarge) << c.name;
        // The display's pieces hold all of the text, and none longer than a piece.
        const QString whole = unlimited.document->toPlainText(), shown = limited.document->toPlainText();
        // Cutting a long paragraph adds line breaks, so they are removed from both sides before
        // the comparison.
        EXPECT_EQ(QString(shown).remove('\n'), QString(whole).remove('\n')) << c.name;
        // Only content over a limit may be cut; anything else must match the unlimited text, line
        // breaks included.
        if (c.tooLarge)
            for (const QString& line : shown.split('\n')) EXPECT_LE(line.size(), 10 + 1) << c.name;
        else
            EXPECT_EQ(shown, whole) << c.name;
    }
}

TEST_F(RichTextBoxTest, PlainTextFiles) {
    QTemporaryDir dir;
    const QString path = dir.filePath("note.txt");
    // The first row loses its byte order mark, and CR LF becomes one line break. In the second the
    // lone E9 byte is not valid UTF-8, so the bytes are read by the Windows code page, where 80 is
    // the euro sign, and a single CR also ends a line. The third is asked for as text, so its RTF
    // stays as written.
    const struct {
        QByteArray bytes;
        const char* text;
    } reads[] = {
        {"\xef\xbb\xbfutf-8 caf\xc3\xa9\r\n", "utf-8 café\n"},
        {"code page caf\xe9 \x80\rnext", "code page café €\nnext"},
        {"{\\rtf1 as text}", "{\\rtf1 as text}"},
    };
    for (const auto& r : reads) {
        WriteAll(path, r.bytes);
        const RichTextFileResult result = box.LoadFile(path, rtfText);
        ASSERT_TRUE(result.ok);
        EXPECT_FALSE(result.plainText);
        EXPECT_EQ(S(box.Text()), r.text);
    }
    box.setText(QString::fromUtf8("line one\nzwei €"));
    ASSERT_TRUE(box.SaveFile(path, rtfText).ok);
    // Text is saved as UTF-8 with no byte order mark, and the line break stays a single LF.
    EXPECT_EQ(ReadAll(path), QByteArray("line one\nzwei \xe2\x82\xac"));
}

TEST_F(RichTextBoxTest, PasteTakesRichTextOrPlainTextButNeverHtml) {
    QClipboard* clipboard = QApplication::clipboard();
    // Pastes between two brackets, so the result shows where the content landed and whether the
    // text around it kept its format. The clipboard takes ownership of the data, so the test does
    // not delete it.
    auto paste = [&](QMimeData* data) {
        box.setText("[]");
        Select(1, 0);
        clipboard->setMimeData(data);
        box.paste();
        return ModelOf(*box.document());
    };
    const RtfCharProps typed = CharPropsOf(QTextCharFormat(), box.document()->defaultFont());

    auto* html = new QMimeData;
    html->setHtml("<b>bold</b>");
    // With HTML alone on the clipboard nothing is inserted.
    EXPECT_EQ(paste(html), (Doc{{rtfLeft, false, {{typed, "[]"}}}}));

    auto* htmlAndText = new QMimeData;
    htmlAndText->setHtml("<b>bold</b>");
    htmlAndText->setText("bold");
    EXPECT_EQ(paste(htmlAndText), (Doc{{rtfLeft, false, {{typed, "[bold]"}}}}));

    auto* rtf = new QMimeData;
    // RTF font sizes are in half-points, so fs20 is the 10 points expected below.
    rtf->setData("text/rtf", "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs20\\b bold}");
    rtf->setText("bold");
    EXPECT_EQ(paste(rtf),
              (Doc{{rtfLeft, false, {{typed, "["}, {Props("Arial", 10, {}, "b"), "bold"}, {typed, "]"}}}}));

    auto* badRtf = new QMimeData;
    // Data under an RTF type that does not read as RTF falls back to the plain text beside it.
    badRtf->setData("application/rtf", "not rich text");
    badRtf->setText("plain");
    EXPECT_EQ(paste(badRtf), (Doc{{rtfLeft, false, {{typed, "[plain]"}}}}));
}

TEST_F(RichTextBoxTest, CopyOffersPlainTextAndOurRichText) {
    Fill({{rtfLeft, false, {{Props(), "a "}, {Props("Arial", 10, {}, "b"), "bold"}}}, Plain("line")});
    // Positions 2 to 8 are "bold", the break and "li", so the copy starts inside one paragraph and
    // ends inside the next.
    Select(2, 7);
    box.copy();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    // A QTextEdit offers HTML by default, so this holds only while the box builds its own
    // clipboard data.
    EXPECT_FALSE(data->hasHtml());
    EXPECT_EQ(S(data->text()), "bold\nli");
    QTextDocument copied;
    copied.setDefaultFont(TestDefaultFont());
    ASSERT_TRUE(ReadRtf(data->data("text/rtf"), copied));
    EXPECT_EQ(ModelOf(copied), (Doc{{rtfLeft, false, {{Props("Arial", 10, {}, "b"), "bold"}}}, Plain("li")}));
}

TEST_F(RichTextBoxTest, ClickIsALeftPressAndReleaseInTheBox) {
    box.show();
    QSignalSpy clicks(&box, &RichTextBox::Click);
    // The events go to the viewport, the child widget in which a QTextEdit receives the mouse.
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(clicks.count(), 1);
    QTest::mouseClick(box.viewport(), Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_EQ(clicks.count(), 1);
    QTest::mousePress(box.viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    // x = -50 lies left of the viewport, so the press was inside but the release is not.
    QTest::mouseRelease(box.viewport(), Qt::LeftButton, {}, QPoint(-50, 20));
    EXPECT_EQ(clicks.count(), 1) << "released outside";
}

}  // namespace
