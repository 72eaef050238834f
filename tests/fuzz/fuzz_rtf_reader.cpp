// libFuzzer target: the note's rich-text reader on any bytes. Besides crashes and sanitizer
// reports, it fails when what the reader made does not save, load and save to the same bytes, or
// when the document cut into pieces for the display does not hold the same text.
#include "controls/RtfReader.h"
#include "controls/RtfWriter.h"
#include <QByteArray>
#include <QTextDocument>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray rtf = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QTextDocument doc;
    if (!ReadRtf(rtf, doc)) return 0;
    const QByteArray saved = WriteRtf(doc);
    QTextDocument again;
    if (!ReadRtf(saved, again) || WriteRtf(again) != saved) std::abort();

    RtfContent content;
    if (!ParseRtf(rtf, doc.defaultFont().family(), content)) std::abort();
    QTextDocument cut;
    BuildDocument(content, cut, nullptr, RtfPieces{7, 3});
    if (cut.toPlainText().remove(QLatin1Char('\n')) != doc.toPlainText().remove(QLatin1Char('\n'))) std::abort();
    return 0;
}
