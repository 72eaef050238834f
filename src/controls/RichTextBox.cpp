/*
 * Backs a rich-text edit box whose content comes in and goes out as RTF or plain text. Bytes go
 * through ReadRichText, which builds a document apart from the box, and AdoptDocument then swaps
 * it in; saving and copying run the other way through WriteRtf. Selection getters gather the runs
 * or paragraphs under the cursor and reduce them to one shared value or to "mixed". Their setters
 * merge a format holding a single property, so the rest of the formatting survives. Box and
 * document share one cursor, so setSelStart must come before setSelLength.
 */
#include "controls/RichTextBox.h"
#include "controls/RtfCodePage.h"
#include "controls/RtfFormat.h"
#include "controls/RtfReader.h"
#include "controls/RtfWriter.h"
#include "controls/Twips.h"
#include "controls/VbColor.h"
#include "platform/SafeFile.h"
#include <QMimeData>
#include <QMouseEvent>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <algorithm>
#include <cmath>

namespace {
// Rich text on the clipboard, as other programs name it; the first is what we offer.
const QStringList kRtfMimeTypes = {QStringLiteral("text/rtf"), QStringLiteral("application/rtf"),
                                   QStringLiteral("text/richtext")};

constexpr double kMinFontSize = 1;
constexpr double kMaxFontSize = 1638;

// A text file in UTF-8 when it is valid UTF-8, otherwise in code page 1252; any line ends.
QString decodeText(const QByteArray& bytes) {
    // Stateless makes a sequence cut short at the end count as an error instead of being held back
    // for a next call. The bytes 63 61 66 E9 therefore fail as UTF-8 and are read again in code
    // page 1252, as "café".
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) text = Cp1252ToString(bytes);
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    // Pairs go first: replacing lone carriage returns before them would turn each "\r\n" into two
    // line ends. "a\r\nb\rc" becomes "a\nb\nc".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

struct LineCounts {
    qsizetype lines = 0, longest = 0;
};
// The loop runs one step past the last character so that the end of the text closes the last line.
// "ab\ncde" gives 2 lines, longest 3; an empty text gives 1 line of length 0, as a document always
// has one paragraph.
LineCounts countLines(const QString& text) {
    LineCounts c;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == QLatin1Char('\n')) {
            c.longest = std::max(c.longest, i - start);
            ++c.lines;
            start = i + 1;
        }
    }
    return c;
}

// Text with its lines longer than piece cut into lines, for the display only.
QString cutLines(const QString& text, qsizetype piece) {
    QString out;
    // piece must be above zero, as it divides here. The reserve leaves room for one added line end
    // per full piece.
    out.reserve(text.size() + text.size() / piece + 1);
    qsizetype inLine = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\n')) {
            inLine = 0;
        } else if (inLine >= piece && !c.isLowSurrogate()) {
            // A break is added only when another character follows a full piece, so with piece 3
            // "abcdefg" becomes "abc\ndef\ng" and "abc" stays as it is. A low surrogate is never
            // put after a break, which would split its character, so a piece may run one unit
            // over.
            out += QLatin1Char('\n');
            inLine = 0;
        }
        out += c;
        if (c != QLatin1Char('\n')) ++inLine;
    }
    return out;
}

// The value all runs or paragraphs share, or nothing when they differ.
template <class List, class Get>
auto common(const List& items, Get get) -> std::optional<decltype(get(items.first()))> {
    // items must not be empty. selectedRuns and selectedBlocks both see to that, even with nothing
    // selected.
    const auto first = get(items.first());
    for (const auto& item : items)
        if (!(get(item) == first)) return std::nullopt;
    return first;
}
}  // namespace

// The box starts in the system's window background colour, as the rich-text box does.
RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent), backColor_(SystemColour(5)) {
    // Pasting rich text does not depend on this setting: canInsertFromMimeData and
    // insertFromMimeData decide for themselves what comes in.
    setAcceptRichText(false);
    setBackColor(backColor_);
}

void RichTextBox::setBackColor(qint32 colour) {
    backColor_ = colour;
    QPalette pal = palette();
    pal.setColor(QPalette::Base, VbColorToQColor(colour));
    setPalette(pal);
}

void RichTextBox::setRightMargin(double twips) {
    rightMargin_ = std::max(0.0, twips);
    // The wrap mode follows the pixels, not the twips, so a margin too small to make one pixel
    // wraps at the box's width rather than at a width of zero. RightMargin still answers the twips
    // that were set.
    const int pixels = TwipsToPixels(rightMargin_);
    if (pixels > 0) {
        setLineWrapMode(FixedPixelWidth);
        setLineWrapColumnOrWidth(pixels);
    } else {
        setLineWrapMode(WidgetWidth);
    }
}

void RichTextBox::setText(const QString& text) {
    setCurrentCharFormat(QTextCharFormat());  // else the text takes the format at the insertion point
    setPlainText(text);
}

// The document is handed to content only at the end, so after a false return content.document is
// null. No widget is touched here.
bool ReadRichText(const QByteArray& bytes, const QFont& defaultFont, RichTextContent& content,
                  const std::atomic<bool>* cancel, const RichTextLimits* limits) {
    content = RichTextContent{};
    auto doc = std::make_unique<QTextDocument>();
    // Undo is off while the content is built, so that the building is not recorded as steps to
    // undo.
    doc->setUndoRedoEnabled(false);
    doc->setDefaultFont(defaultFont);
    // Without limits nothing is beyond them, so tooLarge also means that limits is not null; the
    // code below relies on that when it reads the piece sizes. A value equal to its limit still
    // fits.
    auto beyond = [limits](qsizetype characters, qsizetype paragraphs, qsizetype longest, qsizetype runs) {
        return limits && (characters > limits->characters || paragraphs > limits->paragraphs ||
                          longest > limits->paragraphCharacters || runs > limits->paragraphRuns);
    };
    RtfContent rtf;
    if (ParseRtf(bytes, defaultFont.family(), rtf, cancel)) {
        content.tooLarge = beyond(rtf.characters, qsizetype(rtf.paragraphs.size()), rtf.longestParagraph, rtf.mostRuns);
        const RtfPieces pieces = content.tooLarge ? RtfPieces{limits->pieceCharacters, limits->pieceRuns} : RtfPieces{};
        if (!BuildDocument(rtf, *doc, cancel, pieces)) return false;
    } else {
        // Checked before the fallback, so that an RTF parse stopped by cancel is not taken for a
        // plain text file.
        if (cancel && cancel->load()) return false;
        const QString text = decodeText(bytes);
        const LineCounts lines = countLines(text);
        content.plainText = true;
        content.tooLarge = beyond(text.size(), lines.lines, lines.longest, 0);
        // Lines are cut only in a text that is too large: with the default limits a single line of
        // 150,000 characters becomes 8 lines, while one of 50,000 in a small file stays whole.
        doc->setPlainText(content.tooLarge && lines.longest > limits->pieceCharacters
                              ? cutLines(text, limits->pieceCharacters)
                              : text);
    }
    doc->setUndoRedoEnabled(true);
    content.document = std::move(doc);
    return true;
}

// fresh must not be null and must belong to the box's thread, since Qt refuses a parent from
// another thread. The old document's settings are copied first because setDocument may delete it.
void RichTextBox::AdoptDocument(std::unique_ptr<QTextDocument> fresh) {
    QTextDocument* old = document();
    fresh->setDefaultFont(old->defaultFont());
    fresh->setDocumentMargin(old->documentMargin());
    fresh->setIndentWidth(old->indentWidth());
    fresh->setUndoRedoEnabled(old->isUndoRedoEnabled());
    fresh->clearUndoRedoStacks();
    fresh->setModified(false);
    QTextDocument* doc = fresh.release();
    doc->setParent(this);
    const bool adopted = old->parent() == this;  // else the control owns it and deletes it now
    // No page yet: the layout made as the box takes the document waits for the box's own page
    // size, and then runs in steps from the event loop, rather than all at once now.
    doc->setPageSize(QSizeF(0, 0));
    setDocument(doc);
    // Once a document has been adopted its parent is the box, so setDocument leaves it alive and
    // it would pile up with every load. It goes only after the box has let go of it.
    if (adopted) delete old;
    setTextCursor(QTextCursor(doc));  // typing takes the format at the start, not the old document's
    doc->setModified(false);
}

QByteArray RichTextBox::TextRTF() const {
    return WriteRtf(*document());
}

void RichTextBox::setTextRTF(const QByteArray& rtf) {
    if (!LooksLikeRtf(rtf)) {
        setText(decodeText(rtf));
        moveCursor(QTextCursor::Start);
        return;
    }
    RichTextContent content;
    ReadRichText(rtf, document()->defaultFont(), content);
    AdoptDocument(std::move(content.document));
}

int RichTextBox::SelStart() const {
    return textCursor().selectionStart();
}

void RichTextBox::setSelStart(int position) {
    QTextCursor c = textCursor();
    // characterCount includes the final paragraph end, so the last cursor position is one less:
    // "abc" counts 4 and allows 0 to 3.
    c.setPosition(std::clamp(position, 0, document()->characterCount() - 1));
    setTextCursor(c);
}

int RichTextBox::SelLength() const {
    const QTextCursor c = textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void RichTextBox::setSelLength(int length) {
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    c.setPosition(start);
    // The anchor stays at the old start. A negative length selects backwards: from 5 with -2 the
    // selection is 3 to 5, and SelStart then answers 3.
    c.setPosition(std::clamp(start + length, 0, document()->characterCount() - 1), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString RichTextBox::SelText() const {
    // The fragment's plain text has "\n" between paragraphs, where QTextCursor::selectedText would
    // give U+2029.
    return textCursor().selection().toPlainText();
}

void RichTextBox::setSelText(const QString& text) {
    QTextCursor c = textCursor();
    c.insertText(text);
    setTextCursor(c);
}

QList<RtfCharProps> RichTextBox::selectedRuns() const {
    const QTextCursor c = textCursor();
    const QFont defaultFont = document()->defaultFont();
    QList<RtfCharProps> runs;
    if (c.hasSelection()) {
        const int start = c.selectionStart(), end = c.selectionEnd();
        for (QTextBlock b = document()->findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment f = it.fragment();
                // Keeps runs that overlap the selection, not those that merely touch it: for 3 to
                // 6, a run over 0 to 3 is left out and one over 3 to 8 is taken.
                if (f.position() + f.length() > start && f.position() < end)
                    runs.append(CharPropsOf(f.charFormat(), defaultFont));
            }
        }
    }
    // Reached with nothing selected, and also when the selection holds only paragraph ends and so
    // no fragments.
    if (runs.isEmpty()) runs.append(CharPropsOf(c.charFormat(), defaultFont));
    return runs;
}

QList<QTextBlock> RichTextBox::selectedBlocks() const {
    const QTextCursor c = textCursor();
    QList<QTextBlock> blocks;
    // The paragraph holding the selection's end counts even if the selection stops at its very
    // start. With "ab" as the first paragraph, selecting 0 to 3 gives two paragraphs here but only
    // the first one's runs in selectedRuns.
    const QTextBlock last = document()->findBlock(c.selectionEnd());
    for (QTextBlock b = document()->findBlock(c.selectionStart()); b.isValid(); b = b.next()) {
        blocks.append(b);
        if (b == last) break;
    }
    return blocks;
}

std::optional<bool> RichTextBox::SelBold() const {
    return common(selectedRuns(), [](const RtfCharProps& p) { return p.bold; });
}
void RichTextBox::setSelBold(bool on) {
    // The check is needed because mergeCurrentCharFormat changes a read-only box too; the other
    // attribute setters have it for the same reason.
    if (isReadOnly()) return;
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    mergeCurrentCharFormat(f);
}

std::optional<bool> RichTextBox::SelItalic() const {
    return common(selectedRuns(), [](const RtfCharProps& p) { return p.italic; });
}
void RichTextBox::setSelItalic(bool on) {
    if (isReadOnly()) return;
    QTextCharFormat f;
    f.setFontItalic(on);
    mergeCurrentCharFormat(f);
}

std::optional<bool> RichTextBox::SelUnderline() const {
    return common(selectedRuns(), [](const RtfCharProps& p) { return p.underline; });
}
void RichTextBox::setSelUnderline(bool on) {
    if (isReadOnly()) return;
    QTextCharFormat f;
    f.setFontUnderline(on);
    mergeCurrentCharFormat(f);
}

QString RichTextBox::SelFontName() const {
    return common(selectedRuns(), [](const RtfCharProps& p) { return p.fontName; }).value_or(QString());
}
void RichTextBox::setSelFontName(const QString& name) {
    if (isReadOnly()) return;
    if (name.isEmpty()) return;
    QTextCharFormat f;
    f.setFontFamilies({name});
    mergeCurrentCharFormat(f);
}

std::optional<double> RichTextBox::SelFontSize() const {
    return common(selectedRuns(), [](const RtfCharProps& p) { return p.pointSize; });
}
void RichTextBox::setSelFontSize(double points) {
    if (isReadOnly()) return;
    // std::clamp would let NaN through, as its comparisons are all false. Finite sizes are
    // clamped: 0.5 becomes 1 and 2000 becomes 1638.
    if (!std::isfinite(points)) return;
    QTextCharFormat f;
    f.setFontPointSize(std::clamp(points, kMinFontSize, kMaxFontSize));
    mergeCurrentCharFormat(f);
}

std::optional<qint32> RichTextBox::SelColor() const {
    const qint32 own = QColorToVbColor(palette().color(QPalette::Text));
    // Text without a colour is compared as the box's text colour, so it does not differ from text
    // explicitly given that colour.
    return common(selectedRuns(), [own](const RtfCharProps& p) { return p.colour.value_or(own); });
}
void RichTextBox::setSelColor(qint32 colour) {
    if (isReadOnly()) return;
    QTextCharFormat f;
    f.setForeground(VbColorToQColor(colour));
    mergeCurrentCharFormat(f);
}

std::optional<bool> RichTextBox::SelBullet() const {
    return common(selectedBlocks(), [](const QTextBlock& b) { return IsBullet(b); });
}
void RichTextBox::setSelBullet(bool on) {
    if (isReadOnly()) return;
    QTextCursor c = textCursor();
    // The edit block belongs to the document, so the changes SetBullet makes to all the paragraphs
    // are undone in one step.
    c.beginEditBlock();
    for (const QTextBlock& b : selectedBlocks()) SetBullet(b, on);
    c.endEditBlock();
}

std::optional<int> RichTextBox::SelAlignment() const {
    return common(selectedBlocks(), [](const QTextBlock& b) { return AlignmentOf(b.blockFormat()); });
}
void RichTextBox::setSelAlignment(int alignment) {
    if (isReadOnly()) return;
    if (alignment != rtfLeft && alignment != rtfRight && alignment != rtfCenter) return;
    QTextBlockFormat f;
    f.setAlignment(QtAlignmentOf(alignment));
    textCursor().mergeBlockFormat(f);
}

// Each failure returns before the box is touched. With rtfText the bytes are never parsed, so an
// RTF file shows its markup.
RichTextFileResult RichTextBox::LoadFile(const QString& path, int type) {
    if (type != rtfRTF && type != rtfText) return {false, tr("Unknown file type %1.").arg(type)};
    const SafeReadResult read = ReadFileSafely(path);
    if (read.kind == SafeReadResult::Missing) return {false, tr("The file does not exist.")};
    if (!read) return {false, read.error};

    if (type != rtfRTF) {
        setText(decodeText(read.bytes));
        moveCursor(QTextCursor::Start);
        document()->setModified(false);
        return {true, {}};
    }
    RichTextContent content;
    ReadRichText(read.bytes, document()->defaultFont(), content);
    const bool plain = content.plainText;
    AdoptDocument(std::move(content.document));
    RichTextFileResult result{true, {}};
    result.plainText = plain;
    return result;
}

RichTextFileResult RichTextBox::SaveFile(const QString& path, int type) const {
    if (type != rtfRTF && type != rtfText) return {false, tr("Unknown file type %1.").arg(type)};
    // Text is written as UTF-8 with "\n" line ends, whatever encoding and line ends it was loaded
    // with. The modified flag is left to the caller.
    const QByteArray bytes = type == rtfRTF ? TextRTF() : toPlainText().toUtf8();
    const SafeFileResult saved = WriteFileSafely(path, bytes);
    return {saved.ok, saved.error};
}

bool RichTextBox::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasText() || std::any_of(kRtfMimeTypes.begin(), kRtfMimeTypes.end(),
                                            [source](const QString& t) { return source->hasFormat(t); });
}

void RichTextBox::insertFromMimeData(const QMimeData* source) {
    QTextCursor c = textCursor();
    for (const QString& type : kRtfMimeTypes) {
        if (!source->hasFormat(type)) continue;
        // Each try reads into a fresh document, so a failed one leaves the box unchanged and the
        // next type, then plain text, gets its turn.
        QTextDocument pasted;
        pasted.setDefaultFont(document()->defaultFont());
        if (ReadRtf(source->data(type), pasted)) {
            c.insertFragment(QTextDocumentFragment(&pasted));
            setTextCursor(c);
            ensureCursorVisible();
            return;
        }
    }
    if (source->hasText()) {
        c.insertText(source->text());
        setTextCursor(c);
        ensureCursorVisible();
    }
}

QMimeData* RichTextBox::createMimeDataFromSelection() const {
    const QTextDocumentFragment selection = textCursor().selection();
    auto* data = new QMimeData;
    data->setText(selection.toPlainText());
    // WriteRtf takes a whole document, so the selection is copied into a temporary one, with the
    // box's default font instead of the application's.
    QTextDocument copied;
    copied.setDefaultFont(document()->defaultFont());
    QTextCursor(&copied).insertFragment(selection);
    data->setData(kRtfMimeTypes.first(), WriteRtf(copied));
    return data;
}

void RichTextBox::mousePressEvent(QMouseEvent* e) {
    leftDown_ = e->button() == Qt::LeftButton;
    QTextEdit::mousePressEvent(e);
}

void RichTextBox::mouseReleaseEvent(QMouseEvent* e) {
    // The base class goes first, so that cursor and selection are up to date when Click is
    // handled.
    QTextEdit::mouseReleaseEvent(e);
    const bool click =
        leftDown_ && e->button() == Qt::LeftButton && viewport()->rect().contains(e->position().toPoint());
    // Cleared before the signal, so a handler that runs its own event loop finds no press pending.
    // The second press of a double-click does not set it again, so a double-click raises one
    // Click.
    if (e->button() == Qt::LeftButton) leftDown_ = false;
    if (click) emit Click();
}
