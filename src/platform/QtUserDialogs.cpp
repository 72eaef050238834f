#include "platform/QtUserDialogs.h"
#include "platform/Paths.h"
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <algorithm>
#include <map>
#include <vector>

namespace {

// A message box style packs three choices: style 292 (0x124) holds button set 4 (Yes, No), icon 32
// (question) and 0x100, the second button as default.
constexpr int kButtonMask = 15;
constexpr int kIconMask = 0x70;
constexpr int kDefaultButtonMask = 0x300;  // 256 second button, 512 third
constexpr int vbAbort = 3, vbRetry = 4, vbIgnore = 5;

// Button sets by number, in the order the buttons stand.
const std::map<int, std::vector<QMessageBox::StandardButton>> kButtonSets = {
    {0, {QMessageBox::Ok}},
    {1, {QMessageBox::Ok, QMessageBox::Cancel}},
    {2, {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore}},
    {3, {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}},
    {4, {QMessageBox::Yes, QMessageBox::No}},
    {5, {QMessageBox::Retry, QMessageBox::Cancel}},
};
const std::map<int, QMessageBox::Icon> kIcons = {
    {0, QMessageBox::NoIcon},   {16, QMessageBox::Critical},    {32, QMessageBox::Question},
    {48, QMessageBox::Warning}, {64, QMessageBox::Information},
};
// Has an entry for each button used in kButtonSets, so the at() calls in messageBox() find their
// key.
const std::map<QMessageBox::StandardButton, int> kAnswers = {
    {QMessageBox::Ok, vbOK},       {QMessageBox::Cancel, vbCancel}, {QMessageBox::Abort, vbAbort},
    {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}, {QMessageBox::Yes, vbYes},
    {QMessageBox::No, vbNo},
};

// What the escape button answers: Cancel or No where the box has one, else its first button.
int escapeAnswer(const std::vector<QMessageBox::StandardButton>& buttons) {
    for (auto b : {QMessageBox::Cancel, QMessageBox::No})
        if (std::find(buttons.begin(), buttons.end(), b) != buttons.end()) return kAnswers.at(b);
    return kAnswers.at(buttons.front());
}

// Null when no window of the program is active; the dialog then has no parent.
QWidget* dialogParent() {
    return QApplication::activeWindow();
}

// Plain colours only: a system colour (negative) has nothing to preselect here.
QColor presetColour(qint32 v) {
    if (v < 0 || v > 0xFFFFFF) return Qt::white;
    // 0xFF8000 gives red 0, green 128, blue 255.
    return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

}  // namespace

QStringList FileDialogFilters(const QString& filter) {
    const QStringList parts = filter.split('|');
    QStringList out;
    // Takes the parts in pairs: "Text|*.txt;*.log|All|*.*" gives "Text (*.txt *.log)" and "All
    // (*)". A last description without a pattern part is dropped, and an empty filter gives an
    // empty list.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (QString p : parts.at(i + 1).split(';', Qt::SkipEmptyParts)) {
            p = p.trimmed();
            if (p.isEmpty()) continue;
            patterns << (p == "*.*" ? QStringLiteral("*") : p);
        }
        if (patterns.isEmpty()) patterns << QStringLiteral("*");
        out << parts.at(i).trimmed() + " (" + patterns.join(' ') + ")";
    }
    return out;
}

QString MessageBoxText(const QString& text) {
    QString out = text;
    // The pairs go first; otherwise CR LF would end up as two new lines.
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    out.replace('\r', '\n');
    return out;
}

QtUserDialogs::QtUserDialogs(const Paths& paths) : paths_(paths) {}

void QtUserDialogs::beep() {
    QApplication::beep();
}

int QtUserDialogs::messageBox(const QString& text, int style, const QString& title) {
    const auto set = kButtonSets.find(style & kButtonMask);
    const auto& buttons = set != kButtonSets.end() ? set->second : kButtonSets.at(0);
    const auto icon = kIcons.find(style & kIconMask);

    if (unattended_) {
        unattended_(text, title);
        return escapeAnswer(buttons);
    }

    QMessageBox box(dialogParent());
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText);
    box.setText(MessageBoxText(text));
    box.setIcon(icon != kIcons.end() ? icon->second : QMessageBox::NoIcon);
    for (QMessageBox::StandardButton b : buttons) box.addButton(b);
    const size_t defaultIndex = size_t((style & kDefaultButtonMask) >> 8);
    box.setDefaultButton(buttons.at(defaultIndex < buttons.size() ? defaultIndex : 0));
    box.exec();

    const auto answer = kAnswers.find(box.standardButton(box.clickedButton()));
    if (answer != kAnswers.end()) return answer->second;
    return escapeAnswer(buttons);  // closed without a button
}

std::optional<QString> QtUserDialogs::fileDialog(const FileDialogRequest& request) {
    QFileDialog dlg(dialogParent(), request.title);
    dlg.setOption(QFileDialog::HideNameFilterDetails);
    if (request.save) {
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile);
        // The system's save dialog asks nothing about a file that is there: its caller decides.
        dlg.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::ExistingFile);
    }
    const QStringList filters = FileDialogFilters(request.filter);
    if (!filters.isEmpty()) {
        dlg.setNameFilters(filters);
        // filterIndex counts from 1, so 2 selects filters.at(1); 0 or a number past the end
        // selects the first filter.
        const int i = request.filterIndex - 1;
        dlg.selectNameFilter(filters.at(i >= 0 && i < filters.size() ? i : 0));
    }
    if (!request.fileName.isEmpty()) {
        const QFileInfo preset(paths_.toNative(request.fileName));
        // If the preset's folder does not exist, the dialog keeps its own starting folder and only
        // the file name is filled in.
        if (preset.absoluteDir().exists()) dlg.setDirectory(preset.absolutePath());
        dlg.selectFile(preset.fileName());
    }
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
    return paths_.toWindows(dlg.selectedFiles().first());
}

std::optional<qint32> QtUserDialogs::chooseColor(qint32 preset) {
    const QColor c = QColorDialog::getColor(presetColour(preset), dialogParent());
    if (!c.isValid()) return std::nullopt;
    // The reverse of presetColour(): red 255, green 128, blue 0 gives 255 + 32768 + 0 = 33023.
    return c.red() + 256 * c.green() + 65536 * c.blue();
}

std::optional<FontChoice> QtUserDialogs::chooseFont(const FontChoice& preset) {
    QFont initial(preset.name);
    // Zero or a negative size leaves QFont's default, since setPointSizeF() accepts only sizes
    // above zero.
    if (preset.size > 0) initial.setPointSizeF(preset.size);
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, initial, dialogParent());
    if (!ok) return std::nullopt;
    return FontChoice{f.family(), f.pointSizeF()};
}

bool QtUserDialogs::defaultPrinter(QPrinter& printer) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // Without a default printer the caller's object is left as it was.
    if (info.isNull()) return false;
    printer.setPrinterName(info.printerName());
    return true;
}

bool QtUserDialogs::choosePrinter(QPrinter& printer) {
    QPrintDialog dlg(&printer, dialogParent());
    return dlg.exec() == QDialog::Accepted;
}
