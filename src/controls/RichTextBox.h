#pragma once
// The rich-text box: a QTextEdit with the properties, selection attributes and file commands the
// windows use, whose rich text is our own RTF (RtfReader, RtfWriter), never HTML.
//
// Selection attributes behave as the rich-text box's do:
// - With nothing selected they answer for the insertion point, and setting one sets what the next
//   typed text gets.
// - Over a selection whose characters differ they answer "mixed": SelBold, SelItalic, SelUnderline,
//   SelColor and SelFontSize are empty (std::nullopt), SelFontName is an empty string; SelBullet and
//   SelAlignment are empty when the selected paragraphs differ. Setting one applies it to the whole
//   selection (all of its paragraphs for SelBullet and SelAlignment).
// - Colours are the system's numbers (VbColor.h); text without a colour of its own answers the
//   box's text colour. SelFontSize is in points, RightMargin in twips.
// - While the box is read-only they are not set either: the toolbar's buttons are a person's edits.
#include <QTextEdit>
#include <atomic>
#include <memory>
#include <optional>

struct RtfCharProps;

// The file types of LoadFile and SaveFile.
enum RichTextFileType { rtfRTF = 0, rtfText = 1 };

struct RichTextFileResult {
    bool ok = false;
    QString error;           // why not, for the caller's message
    bool plainText = false;  // LoadFile: the file was not rich text and was read as plain text
    explicit operator bool() const { return ok; }
};

// A file's bytes read into a document of its own, apart from any box: rich text, or plain text
// when the bytes are not rich text. Any thread may make one (a large note is read in a worker);
// the box takes it with AdoptDocument, and lays it out once.
struct RichTextContent {
    std::unique_ptr<QTextDocument> document;
    bool plainText = false;
    bool tooLarge = false;  // beyond the limits: only to be shown, its long paragraphs cut
};

// How much a document may hold and stay comfortable to edit in the box (measured: beyond these,
// its layout takes seconds, holds the event loop for long stretches or takes hundreds of MB).
struct RichTextLimits {
    qsizetype characters = 4'000'000;
    qsizetype paragraphs = 200'000;
    qsizetype paragraphCharacters = 100'000;
    qsizetype paragraphRuns = 2'000;
    // The pieces a too large document's long paragraphs are cut into for the display.
    qsizetype pieceCharacters = 20'000;
    qsizetype pieceRuns = 500;
};

// False when cancel was set before the end. With limits, content beyond them is tooLarge.
bool ReadRichText(const QByteArray& bytes, const QFont& defaultFont, RichTextContent& content,
                  const std::atomic<bool>* cancel = nullptr, const RichTextLimits* limits = nullptr);

class RichTextBox : public QTextEdit {
    Q_OBJECT
public:
    explicit RichTextBox(QWidget* parent = nullptr);

    qint32 BackColor() const { return backColor_; }
    void setBackColor(qint32 colour);
    // The width at which lines wrap, in twips; 0 wraps them at the box's own width.
    double RightMargin() const { return rightMargin_; }
    void setRightMargin(double twips);

    // The whole content as rich text. Setting bytes that are not rich text sets them as plain text.
    QByteArray TextRTF() const;
    void setTextRTF(const QByteArray& rtf);
    QString Text() const { return toPlainText(); }
    void setText(const QString& text);  // plain text in the box's font, never read as HTML

    int SelStart() const;
    void setSelStart(int position);  // also empties the selection
    int SelLength() const;
    void setSelLength(int length);
    QString SelText() const;
    void setSelText(const QString& text);  // replaces the selection with plain text

    std::optional<bool> SelBold() const;
    void setSelBold(bool on);
    std::optional<bool> SelItalic() const;
    void setSelItalic(bool on);
    std::optional<bool> SelUnderline() const;
    void setSelUnderline(bool on);
    std::optional<bool> SelBullet() const;
    void setSelBullet(bool on);
    // 0 left, 1 right, 2 centre (RtfAlignment); other values are ignored.
    std::optional<int> SelAlignment() const;
    void setSelAlignment(int alignment);
    QString SelFontName() const;
    void setSelFontName(const QString& name);  // an empty name is ignored
    std::optional<double> SelFontSize() const;
    void setSelFontSize(double points);  // brought into 1 to 1638 points
    std::optional<qint32> SelColor() const;
    void setSelColor(qint32 colour);

    // Native paths. Loading replaces the content only when the file could be read, and reads only
    // a regular file (or a link to one); a file that is not rich text is shown as plain text.
    // Saving goes through the safe writer (every write checked, synced, renamed over the old
    // file), so a failed save leaves the old file whole and says why.
    RichTextFileResult LoadFile(const QString& path, int type = rtfRTF);
    RichTextFileResult SaveFile(const QString& path, int type = rtfRTF) const;

    // Replaces the box's document with one made apart (ReadRichText), in this thread now; its
    // settings and default font become the box's. The cursor is at the start, nothing modified.
    void AdoptDocument(std::unique_ptr<QTextDocument> document);

signals:
    void Click();  // a left press and release in the box

protected:
    // Pasted and dropped content arrives as our rich text or as plain text, never as HTML.
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QList<RtfCharProps> selectedRuns() const;
    QList<QTextBlock> selectedBlocks() const;

    qint32 backColor_;
    double rightMargin_ = 0;
    bool leftDown_ = false;
};
