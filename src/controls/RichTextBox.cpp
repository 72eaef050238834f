/*
 * Presents a QTextEdit through properties of its selection and moves its content in and out as RTF
 * or plain text. The getters collect the runs or paragraphs the selection touches and report a
 * value only when all of them agree. The character setters merge a format with a single property,
 * so the others survive. Loading, setting RTF and pasting all try ReadRtf first where RTF is
 * expected and fall back to plain text when it returns false; saving, reading RTF and copying
 * share WriteRtf.
 */
#include "controls/RichTextBox.h"
#include "controls/RtfCodePage.h"
#include "controls/RtfFormat.h"
#include "controls/RtfReader.h"
#include "controls/RtfWriter.h"
#include "controls/Twips.h"
#include "controls/VbColor.h"
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QSaveFile>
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
    // Stateless makes a sequence cut off at the end count as an error, instead of being held back
    // for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // A lone byte E9, for example, is not valid UTF-8 but is an accented e in code page 1252. The
    // whole text is decoded again, not just the bad bytes.
    if (utf8.hasError()) text = Cp1252ToString(bytes);
    // A byte order mark left in front would be an invisible first character and shift positions by
    // one.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    // Pairs go first; replacing single carriage returns before them would turn one line end into
    // two.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// The value all runs or paragraphs share, or nothing when they differ.
template <class List, class Get>
auto common(const List& items, Get get) -> std::optional<decltype(get(items.first()))> {
    // The list must not be empty. selectedRuns sees to that with its fallback entry, and
    // selectedBlocks starts from the block that holds the cursor.
    const auto first = get(items.first());
    for (const auto& item : items)
        if (!(get(item) == first)) return std::nullopt;
    return first;
}
}  // namespace

// The box starts in the system's window background colour, as the rich-text box does.
RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent), backColor_(SystemColour(5)) {
    // Turns off Qt's own rich-text pasting; RTF comes in through insertFromMimeData instead.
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
    const int pixels = TwipsToPixels(rightMargin_);
    // The test is on pixels, so a margin that converts to 0 pixels wraps at the widget's width and
    // not at a width of zero.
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

QByteArray RichTextBox::TextRTF() const {
    return WriteRtf(*document());
}

void RichTextBox::setTextRTF(const QByteArray& rtf) {
    if (!ReadRtf(rtf, *document())) setText(decodeText(rtf));
    // Also drops any selection.
    moveCursor(QTextCursor::Start);
}

int RichTextBox::SelStart() const {
    return textCursor().selectionStart();
}

void RichTextBox::setSelStart(int position) {
    QTextCursor c = textCursor();
    // characterCount includes the final paragraph end, so "abc" counts 4 and the last valid
    // position is 3. Moving without KeepAnchor collapses the selection, so SelStart has to be set
    // before SelLength.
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
    // Puts the anchor at the front edge even when the user selected backwards. Start 2 and length
    // 3 then select positions 2 to 5.
    c.setPosition(start);
    c.setPosition(std::clamp(start + length, 0, document()->characterCount() - 1), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString RichTextBox::SelText() const {
    // Going through the fragment gives ordinary newlines; the cursor's selectedText would return
    // Unicode paragraph separators.
    return textCursor().selection().toPlainText();
}

void RichTextBox::setSelText(const QString& text) {
    QTextCursor c = textCursor();
    // Replaces the selection, if there is one, and leaves the insertion point behind the new text
    // with nothing selected.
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
                // Both ranges exclude their end. For a selection from 3 to 8, a run covering 0 to
                // 3 is left out and one covering 7 to 12 is taken in.
                if (f.position() + f.length() > start && f.position() < end)
                    runs.append(CharPropsOf(f.charFormat(), defaultFont));
            }
        }
    }
    // With no selection, or one that covers only paragraph ends, the format at the insertion point
    // answers.
    if (runs.isEmpty()) runs.append(CharPropsOf(c.charFormat(), defaultFont));
    return runs;
}

QList<QTextBlock> RichTextBox::selectedBlocks() const {
    const QTextCursor c = textCursor();
    QList<QTextBlock> blocks;
    // Unlike selectedRuns, this includes the paragraph the selection ends in, even when it ends
    // right at that paragraph's start.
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
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    // Applies to the selected text, or to what is typed next when nothing is selected.
    mergeCurrentCharFormat(f);
}

std::optional<bool> RichTextBox::SelItalic() const {
    return common(selectedRuns(), [](const RtfCharProps& p) { return p.italic; });
}
void RichTextBox::setSelItalic(bool on) {
    QTextCharFormat f;
    f.setFontItalic(on);
    mergeCurrentCharFormat(f);
}

std::optional<bool> RichTextBox::SelUnderline() const {
    return common(selectedRuns(), [](const RtfCharProps& p) { return p.underline; });
}
void RichTextBox::setSelUnderline(bool on) {
    QTextCharFormat f;
    f.setFontUnderline(on);
    mergeCurrentCharFormat(f);
}

QString RichTextBox::SelFontName() const {
    // Mixed fonts read as an empty name, and the setter ignores an empty name, so writing back
    // what was read does not change mixed text.
    return common(selectedRuns(), [](const RtfCharProps& p) { return p.fontName; }).value_or(QString());
}
void RichTextBox::setSelFontName(const QString& name) {
    if (name.isEmpty()) return;
    QTextCharFormat f;
    f.setFontFamilies({name});
    mergeCurrentCharFormat(f);
}

std::optional<double> RichTextBox::SelFontSize() const {
    return common(selectedRuns(), [](const RtfCharProps& p) { return p.pointSize; });
}
void RichTextBox::setSelFontSize(double points) {
    // A NaN would pass through clamp unchanged, because its comparisons are all false.
    if (!std::isfinite(points)) return;
    QTextCharFormat f;
    f.setFontPointSize(std::clamp(points, kMinFontSize, kMaxFontSize));
    mergeCurrentCharFormat(f);
}

std::optional<qint32> RichTextBox::SelColor() const {
    const qint32 own = QColorToVbColor(palette().color(QPalette::Text));
    // Text without a colour of its own counts as having the palette's text colour, so it agrees
    // with text explicitly set to that colour.
    return common(selectedRuns(), [own](const RtfCharProps& p) { return p.colour.value_or(own); });
}
void RichTextBox::setSelColor(qint32 colour) {
    QTextCharFormat f;
    f.setForeground(VbColorToQColor(colour));
    mergeCurrentCharFormat(f);
}

std::optional<bool> RichTextBox::SelBullet() const {
    return common(selectedBlocks(), [](const QTextBlock& b) { return IsBullet(b); });
}
void RichTextBox::setSelBullet(bool on) {
    QTextCursor c = textCursor();
    // Groups the changes to all the paragraphs into a single undo step.
    c.beginEditBlock();
    for (const QTextBlock& b : selectedBlocks()) SetBullet(b, on);
    c.endEditBlock();
}

std::optional<int> RichTextBox::SelAlignment() const {
    return common(selectedBlocks(), [](const QTextBlock& b) { return AlignmentOf(b.blockFormat()); });
}
void RichTextBox::setSelAlignment(int alignment) {
    // Other values are dropped before they reach the conversion to Qt's alignment.
    if (alignment != rtfLeft && alignment != rtfRight && alignment != rtfCenter) return;
    QTextBlockFormat f;
    f.setAlignment(QtAlignmentOf(alignment));
    textCursor().mergeBlockFormat(f);
}

RichTextFileResult RichTextBox::LoadFile(const QString& path, int type) {
    if (type != rtfRTF && type != rtfText) return {false, tr("Unknown file type %1.").arg(type)};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {false, file.errorString()};
    const QByteArray bytes = file.readAll();
    // readAll has no failure result of its own and may return part of the file, so the error state
    // is checked before the document is changed.
    if (file.error() != QFileDevice::NoError) return {false, file.errorString()};

    RichTextFileResult result{true, {}};
    if (type != rtfRTF || !ReadRtf(bytes, *document())) {
        setText(decodeText(bytes));
        // True only when RTF was asked for and the bytes were taken as plain text; the load still
        // counts as successful.
        result.plainText = type == rtfRTF;
    }
    moveCursor(QTextCursor::Start);
    // Filling the document marks it modified, so the flag is cleared once the content is in.
    document()->setModified(false);
    return result;
}

RichTextFileResult RichTextBox::SaveFile(const QString& path, int type) const {
    if (type != rtfRTF && type != rtfText) return {false, tr("Unknown file type %1.").arg(type)};
    // QSaveFile writes to a temporary file and replaces the target in commit, so a failure before
    // that leaves the old file intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {false, file.errorString()};
    const QByteArray bytes = type == rtfRTF ? TextRTF() : toPlainText().toUtf8();
    if (file.write(bytes) != bytes.size() || !file.commit()) return {false, file.errorString()};
    return {true, {}};
}

bool RichTextBox::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasText() || std::any_of(kRtfMimeTypes.begin(), kRtfMimeTypes.end(),
                                            [source](const QString& t) { return source->hasFormat(t); });
}

void RichTextBox::insertFromMimeData(const QMimeData* source) {
    QTextCursor c = textCursor();
    // The types are tried in list order. One that ReadRtf rejects leads to the next, and plain
    // text is the last resort.
    for (const QString& type : kRtfMimeTypes) {
        if (!source->hasFormat(type)) continue;
        // Reading into a separate document leaves this one untouched when the RTF turns out to be
        // unreadable.
        QTextDocument pasted;
        pasted.setDefaultFont(document()->defaultFont());
        if (ReadRtf(source->data(type), pasted)) {
            // The insertion replaces the selection, like typing.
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
    // The caller takes ownership, as Qt expects from this override.
    auto* data = new QMimeData;
    data->setText(selection.toPlainText());
    QTextDocument copied;
    copied.setDefaultFont(document()->defaultFont());
    // WriteRtf works on a whole document, so the selection is first copied into one of its own.
    // The shared default font keeps text without a font of its own from picking up another
    // default.
    QTextCursor(&copied).insertFragment(selection);
    data->setData(kRtfMimeTypes.first(), WriteRtf(copied));
    return data;
}

void RichTextBox::mousePressEvent(QMouseEvent* e) {
    // Pressing another button clears the flag, so the left release that follows raises no Click.
    leftDown_ = e->button() == Qt::LeftButton;
    QTextEdit::mousePressEvent(e);
}

void RichTextBox::mouseReleaseEvent(QMouseEvent* e) {
    // The base class goes first, so the cursor and selection are settled before Click is raised.
    QTextEdit::mouseReleaseEvent(e);
    const bool click =
        leftDown_ && e->button() == Qt::LeftButton && viewport()->rect().contains(e->position().toPoint());
    if (e->button() == Qt::LeftButton) leftDown_ = false;
    if (click) emit Click();
}
