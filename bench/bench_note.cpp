// Loading and saving the note: generated note files of the sizes that once froze the program.
// Each is generated here, once per run, and written to a temporary folder; nothing is committed.
//   BM_NoteLoad/<kind>    the panel's start-up with the note file, until the note is in the box
//   BM_NoteLayout/<kind>  then the rest of the document's layout, forced to its end
//   BM_NoteSave/<kind>    the note box writes the loaded note back (what the exit does)
// kind: 0 format changes (0.58 MB), 1 empty paragraphs (2 MB), 2 formatted (27 MB),
//       3 alignment changes (0.5 MB), 4 bullet paragraphs (1.4 MB), 5 one long line (5 MB)
#include "controls/RichTextBox.h"
#include "controls/RtfReader.h"
#include "panel/frmClock.h"
#include "quicknote/QuickNote.h"
#include "quicknote/frmQuickNote.h"
#include "support/FakePlatform.h"
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {
const QByteArray kHead =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}"
    "{\\f2\\fmodern Courier New;}{\\f3\\fswiss Tahoma;}{\\f4\\fnil\\fcharset2 Symbol;}}\n"
    "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green128\\blue0;\\red0\\green0\\blue255;"
    "\\red128\\green0\\blue128;\\red0\\green0\\blue0;}\n\\pard\\plain\\f0\\fs20 ";

// 100,000 bold toggles in one paragraph: "\b ab\b0 cd" over and over.
QByteArray formatChanges() {
    QByteArray out = kHead;
    for (int i = 0; i < 50000; ++i) out += "\\b ab\\b0 cd";
    return out + "}";
}

// 500,000 empty paragraphs.
QByteArray emptyParagraphs() {
    QByteArray out = kHead;
    for (int i = 0; i < 500000; ++i) out += "\\par";
    return out + "}";
}

// 50,000 paragraphs, each of another alignment than the one before.
QByteArray alignmentChanges() {
    static const char* const aligns[] = {"\\qc", "\\qr", "\\ql"};
    QByteArray out = kHead;
    for (int i = 0; i < 50000; ++i) out += QByteArray("\\pard") + aligns[i % 3] + " x\\par\n";
    return out + "}";
}

// 20,000 bullet paragraphs as word processors write them.
QByteArray bulletParagraphs() {
    QByteArray out = kHead;
    for (int i = 0; i < 20000; ++i)
        out += "\\pard{\\pntext\\f4\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf4\\pnindent360{\\pntxtb\\'b7}}\\fi-360\\li360"
               " an item of the list, number " + QByteArray::number(i) + "\\par\n";
    return out + "}";
}

// 5 MB of words in one paragraph.
QByteArray oneLongLine() {
    QByteArray out = kHead;
    const QByteArray words = "the quick brown fox jumps over the lazy dog ";
    while (out.size() < 5 * 1000 * 1000) out += words;
    return out + "}";
}

// 27 MB of a formatted note: paragraphs of mixed fonts, sizes, colours, bold and italic runs,
// bullets and alignments, as a long-kept note may grow to.
QByteArray formattedNote() {
    QByteArray out = kHead;
    const char* const words[] = {"meeting", "Tuesday", "call", "the", "bank", "about", "café", "€ 120",
                                 "remember", "to", "bring", "papers", "and", "keys", "for", "Ελληνικά"};
    unsigned seed = 42;
    auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    int paragraph = 0;
    while (out.size() < 27 * 1000 * 1000) {
        out += "\\pard";
        const unsigned shape = next(8);
        if (shape == 1) out += "\\qc";
        if (shape == 2) out += "\\qr";
        if (shape == 3 || shape == 4)
            out += "{\\pntext\\f4\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf4\\pnindent360{\\pntxtb\\'b7}}\\fi-360\\li360";
        const unsigned runs = 2 + next(8);
        for (unsigned r = 0; r < runs; ++r) {
            out += "\\plain\\f" + QByteArray::number(next(4)) + "\\fs" + QByteArray::number(16 + 2 * next(10));
            if (next(3) == 0) out += "\\cf" + QByteArray::number(1 + next(5));
            if (next(4) == 0) out += "\\b";
            if (next(5) == 0) out += "\\i";
            if (next(9) == 0) out += "\\ul";
            out += ' ';
            const unsigned count = 3 + next(20);
            for (unsigned w = 0; w < count; ++w) {
                const QString word = QString::fromUtf8(words[next(16)]);
                for (QChar c : word) {
                    if (c.unicode() < 0x80)
                        out += char(c.unicode());
                    else
                        out += "\\u" + QByteArray::number(c.unicode()) + '?';
                }
                out += ' ';
            }
        }
        out += "\\par\n";
        ++paragraph;
    }
    return out + "}";
}

QByteArray generate(int kind) {
    switch (kind) {
    case 0: return formatChanges();
    case 1: return emptyParagraphs();
    case 2: return formattedNote();
    case 3: return alignmentChanges();
    case 4: return bulletParagraphs();
    default: return oneLongLine();
    }
}

// The generated files, each made once per run.
const QByteArray& noteBytes(int kind) {
    static std::map<int, QByteArray> files;
    auto it = files.find(kind);
    if (it == files.end()) it = files.emplace(kind, generate(kind)).first;
    return it->second;
}

double residentMB() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

// The program's start-up with the note file in the install folder: the panel's load, which
// restores the note window (hidden, as by default) and reads the note, until the note is in it.
struct Start {
    FakePlatform fp;
    std::unique_ptr<frmClock> panel;
    std::unique_ptr<QuickNote> note;
    explicit Start(int kind) {
        const QString folder = fp.drives->nativeRoot(QLatin1Char('C')) + QStringLiteral("/strip");
        QDir().mkpath(folder);
        QDir::setCurrent(folder);
        QFile f(folder + QStringLiteral("/quicknote.v42"));
        if (!f.open(QIODevice::WriteOnly) || f.write(noteBytes(kind)) != noteBytes(kind).size()) std::abort();
    }
    void load() {
        panel = std::make_unique<frmClock>(fp.platform);
        panel->hooks().EndProgram = [] {};
        note = std::make_unique<QuickNote>(*panel);
        panel->hooks().RestoreQuickNote = [this] { note->RestoreQuickNote(); };
        panel->hooks().SaveQuickNote = [this] { note->SaveQuickNote(); };
        panel->Form_Load();
        waitForNote();
    }
    // The event loop runs while a large note loads; its longest stretch without a turn is kept.
    void waitForNote() {
        QElapsedTimer gap;
        gap.start();
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            longestStallMs = std::max(longestStallMs, double(gap.restart()));
        });
        tick.start(5);
        while (note->noteFile().loading()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        longestStallMs = std::max(longestStallMs, double(gap.elapsed()));
        if (!waitForLayout) return;
        // Then the layout's steps, until its size rests for 300 ms.
        QElapsedTimer quiet;
        quiet.start();
        QObject::connect(box().document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged,
                         [&] { quiet.restart(); });
        while (quiet.elapsed() < 300) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        longestStallMs = std::max(longestStallMs, double(gap.elapsed()));
    }
    bool waitForLayout = false;
    double longestStallMs = 0;
    RichTextBox& box() { return *note->window().RTB1; }
};

void BM_NoteLoad(benchmark::State& state) {
    const int kind = int(state.range(0));
    state.counters["MB"] = double(noteBytes(kind).size()) / 1e6;
    for (auto _ : state) {
        state.PauseTiming();
        auto s = std::make_unique<Start>(kind);
        const double before = residentMB();
        state.ResumeTiming();
        s->load();
        benchmark::DoNotOptimize(s->box().document()->characterCount());
        state.PauseTiming();
        state.counters["RSS_MB"] = residentMB() - before;
        state.counters["stall_ms"] = s->longestStallMs;
        state.counters["read_only"] = s->box().isReadOnly();
        s.reset();  // the teardown is not the load
        state.ResumeTiming();
    }
}

// The load and then the layout's steps from the event loop: the longest stretch without a turn
// of the event loop (stall_ms) is what holds a SIGTERM or a click; the time includes 300 ms of rest.
void BM_NoteLoadAndLayoutSteps(benchmark::State& state) {
    const int kind = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto s = std::make_unique<Start>(kind);
        s->waitForLayout = true;
        const double before = residentMB();
        state.ResumeTiming();
        s->load();
        state.PauseTiming();
        state.counters["RSS_MB"] = residentMB() - before;
        state.counters["stall_ms"] = s->longestStallMs;
        s.reset();
        state.ResumeTiming();
    }
}

// After the load, the rest of the document's layout (which runs in steps while the program goes on).
void BM_NoteLayout(benchmark::State& state) {
    const int kind = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto s = std::make_unique<Start>(kind);
        s->load();
        QTextDocument* doc = s->box().document();
        const double before = residentMB();
        state.ResumeTiming();
        benchmark::DoNotOptimize(doc->documentLayout()->blockBoundingRect(doc->lastBlock()));
        state.PauseTiming();
        state.counters["RSS_MB"] = residentMB() - before;
        s.reset();
        state.ResumeTiming();
    }
}

// The exit's save of the loaded note.
void BM_NoteSave(benchmark::State& state) {
    const int kind = int(state.range(0));
    Start s(kind);
    s.load();
    const QString out = QDir::current().filePath(QStringLiteral("saved.v42"));
    for (auto _ : state) {
        const RichTextFileResult r = s.box().SaveFile(out);
        if (!r) state.SkipWithError("the note was not saved");
    }
    state.counters["MB"] = double(QFileInfo(out).size()) / 1e6;
}

// The reader's two steps alone: the rich text into plain data, and that into a document of its own.
void BM_NoteParse(benchmark::State& state) {
    const QByteArray& bytes = noteBytes(int(state.range(0)));
    for (auto _ : state) {
        RtfContent content;
        if (!ParseRtf(bytes, QStringLiteral("Arial"), content)) state.SkipWithError("not rich text");
        state.counters["runs"] = double(content.runs.size());
        state.PauseTiming();
        content = RtfContent{};
        state.ResumeTiming();
    }
}

void BM_NoteBuild(benchmark::State& state) {
    RtfContent content;
    ParseRtf(noteBytes(int(state.range(0))), QStringLiteral("Arial"), content);
    for (auto _ : state) {
        auto doc = std::make_unique<QTextDocument>();
        BuildDocument(content, *doc);
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
}

void kinds(benchmark::internal::Benchmark* b) {
    for (int kind = 0; kind <= 5; ++kind) b->Arg(kind);
    b->Unit(benchmark::kMillisecond)->Iterations(1);
}
BENCHMARK(BM_NoteParse)->Apply(kinds);
BENCHMARK(BM_NoteBuild)->Apply(kinds);
BENCHMARK(BM_NoteLoad)->Apply(kinds);
BENCHMARK(BM_NoteLayout)->Apply(kinds);
BENCHMARK(BM_NoteLoadAndLayoutSteps)->Apply(kinds);
BENCHMARK(BM_NoteSave)->Apply(kinds);
}  // namespace
