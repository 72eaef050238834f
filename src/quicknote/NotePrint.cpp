/*
 * Prints a note by laying out a copy of its document at the printer's resolution and drawing it
 * through a window one page high that moves down the text. PrintDrawingRect turns paper margins
 * into a rectangle in twips; PrintRichText converts it to pixels and uses its size as the page
 * size and its corner as the drawing origin. A failure at any checked step ends the job with a
 * message in the PrintResult.
 */
#include "quicknote/NotePrint.h"
#include "controls/RichTextBox.h"
#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include <algorithm>
#include <memory>

namespace {
constexpr double kTwipsPerInch = 1440;

QString tr(const char* text) {
    return QCoreApplication::translate("NotePrint", text);
}

// The printer's own scale: its resolution, in pixels per inch.
double toTwips(const QPrinter& printer, double pixels) {
    // At 600 pixels per inch, 300 pixels are 720 twips.
    return pixels * kTwipsPerInch / printer.resolution();
}
double toPixels(const QPrinter& printer, double twips) {
    return twips * printer.resolution() / kTwipsPerInch;
}
}  // namespace

QRectF PrintDrawingRect(const QPrinter& printer, double left, double top, double right, double bottom) {
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const QRectF printable = printer.pageRect(QPrinter::DevicePixel);
    const double offX = toTwips(printer, printable.left() - paper.left());
    const double offY = toTwips(printer, printable.top() - paper.top());
    const double paperWidth = toTwips(printer, paper.width());
    const double paperHeight = toTwips(printer, paper.height());
    // For paper 12240 twips wide with margins of 1440 and an offset of 360, left is 1080 and right
    // is 10440, leaving 9360 for text. A margin smaller than the offset gives a negative left or
    // top.
    return QRectF(QPointF(left - offX, top - offY),
                  QPointF(paperWidth - right - offX, paperHeight - bottom - offY));
}

PrintResult PrintRichText(const RichTextBox& box, QPrinter& printer, double left, double top, double right,
                          double bottom) {
    const QRectF twips = PrintDrawingRect(printer, left, top, right, bottom);
    const QRectF area(QPointF(toPixels(printer, twips.left()), toPixels(printer, twips.top())),
                      QPointF(toPixels(printer, twips.right()), toPixels(printer, twips.bottom())));
    // Margins that exceed the paper give a negative size, which is caught here too.
    if (area.width() < 1 || area.height() < 1) return {false, tr("The paper is too small for the margins.")};

    // Laid out for the printer on a copy, so the note keeps its own layout and selection.
    std::unique_ptr<QTextDocument> doc(box.document()->clone());
    // Set before pages are counted, so that text is measured with the printer's resolution and not
    // the screen's.
    doc->documentLayout()->setPaintDevice(&printer);
    // The margins are already in area; the document's own would be added to them.
    doc->setDocumentMargin(0);
    doc->setPageSize(area.size());

    QPainter painter;
    if (!painter.begin(&printer)) return {false, tr("The printer could not be opened.")};
    const int pages = std::max(1, doc->pageCount());
    for (int page = 0; page < pages; ++page) {
        // begin() has opened the first page, so a new one is requested only between pages.
        if (page > 0 && !printer.newPage()) {
            painter.end();
            return {false, tr("The printer could not start a new page.")};
        }
        const QRectF view(0, page * area.height(), area.width(), area.height());
        painter.save();
        painter.translate(area.topLeft());
        // Clipping is set before the shift below, so it stays on the page area while the text
        // moves. With a height of 5000, page index 2 shifts the text up by 10000.
        painter.setClipRect(QRectF(QPointF(0, 0), area.size()));
        painter.translate(0, -view.top());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        context.palette.setColor(QPalette::Text, Qt::black);  // paper, not the note's colours
        doc->documentLayout()->draw(&painter, context);
        painter.restore();
    }
    // Ending the painter completes the job, so some errors can show only here.
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        return {false, tr("The print job could not be finished.")};
    return {true, QString()};
}
