// Printing the note: the question first, the printer set-up, the pages in one-inch margins from the
// paper's edges, and a print that fails.
#include "QuickNoteFixture.h"
#include "quicknote/NotePrint.h"
#include <QPageLayout>
#include <QPrinter>
#include <QRegularExpression>

namespace {
// Pushes the toolbar's print button with scripted answers and judges the result by the PDF file it
// leaves. PdfDialogs lets the fake decide whether there is a printer and then redirects a granted
// one to a file, whose pages pageCount() counts. SetUp() has to put these dialogs in place before
// start() builds the panel on the platform. Each printing test queues its answers before pushing
// the button; the margin test instead calls PrintDrawingRect() directly on printers it sets up
// itself.
const QString kQuestion =
    QStringLiteral("Are you sure you want to print the contents of your quicknote to your default printer?");

// The printer set-up answers from the script; a printer chosen prints to a PDF file.
class PdfDialogs : public FakeDialogs {
public:
    QString output;
    bool defaultPrinter(QPrinter& printer) override {
        // The base class takes the next scripted answer. On a refusal the printer is handed back
        // untouched and no output file is set.
        if (!FakeDialogs::defaultPrinter(printer)) return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(output);
        return true;
    }
};

// Counts page objects in the raw PDF bytes. The lookahead skips the page tree, whose type is
// "/Pages" and would otherwise add to the count. A file that was never written arrives as empty
// bytes and counts as 0.
int pageCount(const QByteArray& pdf) {
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    return int(QString::fromLatin1(pdf).count(page));
}

class NotePrinting : public QuickNoteFixture {
protected:
    void SetUp() override {
        auto pdf = std::make_unique<PdfDialogs>();
        dialogs = pdf.get();
        // Both raw pointers are taken before the move below empties pdf. The platform becomes the
        // owner, and fp.dialogs must point to the new object because the fixture's other helpers
        // and tests go through it.
        fp.dialogs = pdf.get();
        fp.platform.dialogs = std::move(pdf);
        dialogs->output = fp.dir.filePath(QStringLiteral("note.pdf"));
        start();
        choose("mnuViewQuickNote");
        win().ShowNoteToolbar();
    }
    void pushPrint() {
        SSPanel* b = win().SSPanel1->findChild<SSPanel*>(QStringLiteral("SSPanel16"));
        ASSERT_NE(b, nullptr);
        QTest::mousePress(b, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(5, 5));
    }
    // Answers Yes and chooses the printer.
    int printedPages() {
        dialogs->boxAnswers = {vbYes};
        dialogs->printAnswers = {true};
        pushPrint();
        // Expects exactly one box, so a caller that prints more than once has to clear the
        // recorded boxes in between.
        EXPECT_TRUE(dialogs->boxes.size() == 1 && dialogs->boxes[0].text == kQuestion);
        return pageCount(contents(dialogs->output));
    }
    // No newline follows the last line, so n lines make n paragraphs and not one more.
    static QString lines(int n) {
        QStringList l;
        for (int i = 1; i <= n; ++i) l << QStringLiteral("line %1").arg(i);
        return l.join(QLatin1Char('\n'));
    }

    PdfDialogs* dialogs;
};
}  // namespace

TEST_F(NotePrinting, OnlyYesPrintsAndOnlyToTheDefaultPrinter) {
    struct Case {
        int answer;
        bool printerChosen;  // whether the desktop has a default printer
        std::vector<QString> events;
        bool printed;
    } cases[] = {
        {vbNo, true, {"box"}, false},
        {vbCancel, true, {"box"}, false},
        {vbYes, false, {"box", "printer", "beep", "box"}, false},  // no printer: said, nothing printed
        {vbYes, true, {"box", "printer"}, true},
    };
    box().setText(QStringLiteral("a short note"));
    for (const Case& c : cases) {
        QFile::remove(dialogs->output);
        dialogs->events.clear();
        dialogs->boxes.clear();
        dialogs->boxAnswers = {c.answer};
        dialogs->printAnswers = {c.printerChosen};
        pushPrint();
        ASSERT_GE(dialogs->boxes.size(), 1u);
        EXPECT_EQ(dialogs->boxes[0].text, kQuestion);
        EXPECT_EQ(dialogs->boxes[0].style, 36);
        EXPECT_EQ(dialogs->boxes[0].title, "vantaSTRIP42");
        // A No or Cancel ends at the question. A Yes asks for the printer, and when there is none
        // the user is told with a beep and a second box.
        EXPECT_EQ(dialogs->events, c.events) << c.answer;
        EXPECT_EQ(QFile::exists(dialogs->output), c.printed) << c.answer << " " << c.printerChosen;
    }
}

TEST_F(NotePrinting, ALongNotePrintsOnAsManyPagesAsItNeedsAndIsLeftAsItWas) {
    struct Case {
        const char* what;
        int lines;
        int minPages, maxPages;
    } cases[] = {
        {"empty", 0, 1, 1},
        {"one line", 1, 1, 1},
        {"long", 300, 3, 300},
    };
    for (const Case& c : cases) {
        dialogs->boxes.clear();
        QFile::remove(dialogs->output);
        box().setText(c.lines ? lines(c.lines) : QString());
        // A position other than the start shows whether printing moves the caret. In the empty
        // note it can only be 0, hence the two expected values below.
        box().setSelStart(3);
        const QByteArray before = box().TextRTF();
        const int pages = printedPages();
        EXPECT_GE(pages, c.minPages) << c.what;
        EXPECT_LE(pages, c.maxPages) << c.what;
        EXPECT_EQ(box().TextRTF(), before) << c.what;
        EXPECT_EQ(box().SelStart(), c.lines ? 3 : 0) << c.what;
    }
    // Twice the text takes about twice the pages: every page is filled and none is left out.
    const auto pagesFor = [&](int n) {
        box().setText(lines(n));
        dialogs->boxes.clear();
        return printedPages();
    };
    const int once = pagesFor(300), twice = pagesFor(600);
    // If 300 lines fill more than five pages and end on the sixth, 600 lines need more than ten
    // and at most twelve, so 11 or 12 pages: 2 * 6 - 1 to 2 * 6.
    EXPECT_GE(twice, 2 * once - 1);
    EXPECT_LE(twice, 2 * once);
}

// The rectangle is measured in twips from the corner of the printable area, so the left and top
// offsets shift all four sides and the right and bottom offsets play no part. With 36 and 18
// points, left is 1440 - 720 = 720, top 1440 - 360 = 1080, right 10800 - 720 = 10080 and bottom
// 14400 - 360 = 14040.
TEST_F(NotePrinting, MarginsAreMeasuredFromThePapersEdgesAtThePrintersOwnScale) {
    struct Case {
        int resolution;
        QMarginsF offsets;  // points the printer cannot print on
        double left, top, right, bottom;
    } cases[] = {
        {300, {0, 0, 0, 0}, 0, 0, 0, 0},         {1200, {0, 0, 0, 0}, 0, 0, 0, 0},
        {600, {36, 18, 9, 9}, 36, 18, 36, 18},   {1200, {72, 54, 0, 0}, 72, 54, 72, 54},
        {300, {17, 13, 40, 40}, 17, 13, 17, 13},
    };
    constexpr double kTwipsPerPoint = 20;
    for (const Case& c : cases) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setResolution(c.resolution);
        printer.setPageSize(QPageSize(QPageSize::Letter));  // 12240 by 15840 twips
        printer.setPageMargins(c.offsets, QPageLayout::Point);
        const QRectF r = PrintDrawingRect(printer, 1440, 1440, 1440, 1440);
        // At 600 dots per inch one pixel is 2.4 twips, at 300 it is 4.8; whole-pixel rounding may
        // cost that much.
        const double tolerance = 1440.0 / c.resolution;  // a printer pixel
        EXPECT_NEAR(r.left(), 1440 - c.left * kTwipsPerPoint, tolerance) << c.resolution;
        EXPECT_NEAR(r.top(), 1440 - c.top * kTwipsPerPoint, tolerance) << c.resolution;
        EXPECT_NEAR(r.right(), 12240 - 1440 - c.right * kTwipsPerPoint, tolerance) << c.resolution;
        EXPECT_NEAR(r.bottom(), 15840 - 1440 - c.bottom * kTwipsPerPoint, tolerance) << c.resolution;
    }
}

TEST_F(NotePrinting, AFailedPrintIsReportedAndTheNoteKept) {
    box().setText(QStringLiteral("keep me"));
    // The folder in this path does not exist, so the PDF cannot be opened for writing even though
    // a printer was granted.
    dialogs->output = fp.dir.filePath(QStringLiteral("no such folder/note.pdf"));
    dialogs->boxAnswers = {vbYes};
    dialogs->printAnswers = {true};
    pushPrint();
    EXPECT_EQ(dialogs->events, (std::vector<QString>{"box", "printer", "beep", "box"}));
    ASSERT_EQ(dialogs->boxes.size(), 2u);
    EXPECT_TRUE(dialogs->boxes[1].text.startsWith("Your quicknote could not be printed.\r\r"));
    EXPECT_EQ(dialogs->boxes[1].style, 48);
    EXPECT_EQ(dialogs->boxes[1].title, "vantaSTRIP42");
    EXPECT_EQ(box().Text(), "keep me");
}
