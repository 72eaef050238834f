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
#include <QByteArray>

class QTextDocument;

constexpr int kRtfMaxDepth = 256;
constexpr int kRtfMaxTableEntries = 4096;

// Whether the bytes start as rich text does ("{\rtf", after blanks).
bool LooksLikeRtf(const QByteArray& bytes);
// Replaces the document's content with the rich text; the default font stays. Returns false,
// leaving the document alone, when the bytes are not rich text.
bool ReadRtf(const QByteArray& rtf, QTextDocument& document);
