/*
 * Runs the platform's file, colour, font and printer dialogs for one window and keeps the choices
 * as properties. The current properties go in as presets and are written back only after a choice,
 * so a cancel leaves them untouched and its result comes from cancelResult. The dialogs and the
 * help are held by reference and must outlive this object.
 */
#include "common/CommonDialog.h"
#include "platform/Help.h"
#include "platform/UserDialogs.h"
#include <QWidget>
#include <algorithm>

// The window is the QObject parent, so deleting the window deletes this object too.
CommonDialog::CommonDialog(QWidget* window, UserDialogs& dialogs, Help& help)
    : QObject(window), dialogs_(dialogs), help_(help) {
    setObjectName(QStringLiteral("CommonDialog1"));
}

QString CommonDialog::FileTitle() const {
    // A native path (one whose names hold a backslash has no Windows form) splits only at "/".
    const qsizetype slash = fileName_.lastIndexOf(QLatin1Char('/'));
    // lastIndexOf gives -1 when there is no separator, and the cut at 0 then returns the whole
    // name. "/tmp/a\b.txt" gives "a\b.txt", while "C:\docs\b.txt" gives "b.txt".
    const qsizetype cut =
        fileName_.startsWith(QLatin1Char('/')) ? slash : std::max(fileName_.lastIndexOf(QLatin1Char('\\')), slash);
    return fileName_.mid(cut + 1);
}

bool CommonDialog::showFile(bool save) {
    FileDialogRequest request;
    request.save = save;
    request.title = dialogTitle_;
    request.filter = filter_;
    request.filterIndex = std::max(1, filterIndex_);  // 0 means the first, as on Windows
    request.fileName = fileName_;
    const std::optional<QString> chosen = dialogs_.fileDialog(request);
    if (!chosen) return cancelResult();
    fileName_ = *chosen;
    return true;
}

bool CommonDialog::ShowOpen() {
    return showFile(false);
}

bool CommonDialog::ShowSave() {
    return showFile(true);
}

bool CommonDialog::ShowColor() {
    // cdlCFScreenFonts has the same value 1 as cdlCCRGBInit, so Flags set for a font dialog also
    // select the preset colour here.
    const std::optional<qint32> chosen = dialogs_.chooseColor((flags_ & cdlCCRGBInit) ? color_ : 0);
    if (!chosen) return cancelResult();
    color_ = *chosen;
    return true;
}

bool CommonDialog::ShowFont() {
    const std::optional<FontChoice> chosen = dialogs_.chooseFont(FontChoice{fontName_, fontSize_});
    if (!chosen) return cancelResult();
    fontName_ = chosen->name;
    fontSize_ = chosen->size;
    return true;
}

bool CommonDialog::ShowPrinter(QPrinter& printer) {
    return dialogs_.choosePrinter(printer) || cancelResult();
}

void CommonDialog::ShowHelp() {
    // The viewer may give up after this window has gone: the message needs only the platform's.
    UserDialogs& dialogs = dialogs_;
    const Help::Failure failed = [&dialogs](const QString& why) {
        dialogs.beep();
        dialogs.messageBox(QStringLiteral("The help pages could not be opened.\r\r") + why, vbExclamation,
                           QStringLiteral("vantaSTRIP42"));
    };
    if (helpCommand_ == cdlHelpContext)
        help_.show(helpContext_, failed);
    else if (helpCommand_ == cdlHelpContents)
        help_.show(std::nullopt, failed);
}
