#pragma once
// Reads rich text (RTF) into a document: all that RtfWriter writes and what older rich-edit boxes
// and word processors write (\plain runs, font families and \fcharset, a colour table with or
// without the automatic first entry, \pn and \ls bullets, \uN with \ucN, fields by their result
// text). \'hh and 8-bit text are read in the code page of their font's \fcharset, else of \ansicpg
// (1252 when absent or unknown), pairs of bytes of the double-byte pages together. Destinations it
// does not show (pictures, objects, headers, style sheets, unknown \* groups) are skipped: nothing
// the text names is ever loaded or run.
// The reader is bounded: groups nest at most kRtfMaxDepth deep (deeper ones are skipped), \bin
// data is stepped over, numbers saturate, tables are capped; broken input gives what could be read.
// It reads in two steps, each linear in its input: the rich text into plain data (RtfContent),
// which any thread may do, then that data into a document in one edit, so that a document on
// show is laid out once, after loading, rather than at every insert.
#include "controls/RtfFormat.h"
#include <QByteArray>
#include <QString>
#include <atomic>
#include <vector>

class QTextDocument;

struct RtfContent {
    struct Run {
        QString text;
        int props;  // into props
    };
    struct Paragraph {
        int alignment = rtfLeft;
        bool bullet = false;
        size_t firstRun = 0;  // its runs go up to the next paragraph's first
        int mark = -1;        // an empty paragraph's format, into props: what typing there gets
    };
    std::vector<RtfCharProps> props;  // each distinct set once
    std::vector<Run> runs;
    std::vector<Paragraph> paragraphs;
    qsizetype characters = 0;        // of text in all runs
    qsizetype longestParagraph = 0;  // in characters
    qsizetype mostRuns = 0;          // of one paragraph
};

// Pieces of a long paragraph for a document that is only shown: Qt lays a paragraph out in time
// that grows with the square of its runs, and holds the event loop meanwhile. Zero: no limit.
struct RtfPieces {
    qsizetype characters = 0;
    qsizetype runs = 0;
};

constexpr int kRtfMaxDepth = 256;
constexpr int kRtfMaxTableEntries = 4096;

// Whether the bytes start as rich text does ("{\rtf", after blanks).
bool LooksLikeRtf(const QByteArray& bytes);
// Reads the rich text into content; text in a font the file does not name is in defaultFamily.
// False when the bytes are not rich text, or when cancel was set before the end.
bool ParseRtf(const QByteArray& rtf, const QString& defaultFamily, RtfContent& content,
              const std::atomic<bool>* cancel = nullptr);
// Replaces the document's content with the content read, in one edit; the default font stays.
// False when cancel was set before the end (the document then holds a part).
// With pieces, a paragraph longer than they allow is cut into paragraphs that are not (at a blank
// where one is near): the document then shows the text but no longer is the file's.
bool BuildDocument(const RtfContent& content, QTextDocument& document, const std::atomic<bool>* cancel = nullptr,
                   RtfPieces pieces = {});
// Both: replaces the document's content with the rich text. Returns false, leaving the document
// alone, when the bytes are not rich text.
bool ReadRtf(const QByteArray& rtf, QTextDocument& document);
