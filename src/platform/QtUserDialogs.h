#pragma once
#include "platform/UserDialogs.h"
#include <QStringList>

class Paths;

// Qt name filters from "Description|pattern|Description|pattern": several patterns are
// separated by ";", and "*.*" (every file) becomes "*".
QStringList FileDialogFilters(const QString& filter);

// The message box text as shown: each CR, CR LF or LF is one new line.
QString MessageBoxText(const QString& text);

class QtUserDialogs : public UserDialogs {
public:
    explicit QtUserDialogs(const Paths& paths);
    void beep() override;
    int messageBox(const QString& text, int style, const QString& title) override;
    std::optional<QString> fileDialog(const FileDialogRequest& request) override;
    std::optional<qint32> chooseColor(qint32 preset) override;
    std::optional<FontChoice> chooseFont(const FontChoice& preset) override;
    bool choosePrinter(QPrinter& printer) override;
    bool defaultPrinter(QPrinter& printer) override;

private:
    const Paths& paths_;
};
