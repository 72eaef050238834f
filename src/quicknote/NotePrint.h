#pragma once
// Printing the note: its whole content laid out page by page inside margins measured from the
// paper's edges.
#include <QRectF>
#include <QString>

class QPrinter;
class RichTextBox;

struct PrintResult {
    bool ok = false;
    QString error;  // why not, for the caller's message
    explicit operator bool() const { return ok; }
};

// Where the text goes on each page, in twips, relative to the printable area (where the
// printer's drawing starts): the margins less the printer's physical offsets.
QRectF PrintDrawingRect(const QPrinter& printer, double left, double top, double right, double bottom);

// Prints the box's whole content on printer, margins in twips from the paper's edges. An empty
// note prints one blank page. The box is not changed.
PrintResult PrintRichText(const RichTextBox& box, QPrinter& printer, double left, double top, double right,
                          double bottom);
