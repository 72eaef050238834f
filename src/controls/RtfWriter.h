#pragma once
// Writes a document as rich text (RTF) that word processors open: a header with a font table and
// a colour table, then per paragraph its alignment and bullet and its runs of font, size, colour,
// bold, italic and underline. The output is 7-bit ASCII (code page 1252 characters as \'hh,
// others as \uN) and depends only on the document's content: the same document gives the same
// bytes, and what RtfReader makes of them writes the same bytes again.
#include <QByteArray>

class QTextDocument;

QByteArray WriteRtf(const QTextDocument& document);
