#pragma once
// The common-dialog control a window carries as CommonDialog1: open, save, colour, font and
// printer dialogs and the help pages, through the platform's dialogs.
//
// Each Show* returns false only for a cancel while CancelError is on, so both kinds of caller
// read plainly:
//   CommonDialog1->setCancelError(true);
//   if (!CommonDialog1->ShowOpen()) return;          // a cancel changes nothing
// or, with CancelError off (the default), a cancel leaves the preset values as if they had been
// chosen and returns true:
//   CommonDialog1->ShowFont();
//   use(CommonDialog1->FontName(), CommonDialog1->FontSize());
#include <QObject>
#include <QString>

class Help;
class QPrinter;
class QWidget;
class UserDialogs;

class CommonDialog : public QObject {
    Q_OBJECT
public:
    // Flags
    static constexpr int cdlCCRGBInit = 1;      // colour dialog: the preset Color is selected
    static constexpr int cdlCFScreenFonts = 1;  // font dialog
    static constexpr int cdlCFPrinterFonts = 2;
    static constexpr int cdlCFBoth = 3;
    // HelpCommand
    static constexpr int cdlHelpContext = 1;
    static constexpr int cdlHelpContents = 3;

    CommonDialog(QWidget* window, UserDialogs& dialogs, Help& help);

    QString DialogTitle() const { return dialogTitle_; }
    void setDialogTitle(const QString& v) { dialogTitle_ = v; }
    // "Description|pattern|Description|pattern"
    QString Filter() const { return filter_; }
    void setFilter(const QString& v) { filter_ = v; }
    int FilterIndex() const { return filterIndex_; }  // 1-based
    void setFilterIndex(int v) { filterIndex_ = v; }
    // Windows form; kept between uses, so the next dialog starts at the last choice.
    QString FileName() const { return fileName_; }
    void setFileName(const QString& v) { fileName_ = v; }
    QString FileTitle() const;  // FileName without its folder
    bool CancelError() const { return cancelError_; }
    void setCancelError(bool v) { cancelError_ = v; }
    qint32 Color() const { return color_; }
    void setColor(qint32 v) { color_ = v; }
    int Flags() const { return flags_; }
    void setFlags(int v) { flags_ = v; }
    QString FontName() const { return fontName_; }
    void setFontName(const QString& v) { fontName_ = v; }
    double FontSize() const { return fontSize_; }
    void setFontSize(double v) { fontSize_ = v; }
    QString HelpFile() const { return helpFile_; }
    void setHelpFile(const QString& v) { helpFile_ = v; }
    int HelpCommand() const { return helpCommand_; }
    void setHelpCommand(int v) { helpCommand_ = v; }
    int HelpContext() const { return helpContext_; }
    void setHelpContext(int v) { helpContext_ = v; }

    bool ShowOpen();
    bool ShowSave();
    bool ShowColor();  // opens on Color when Flags has cdlCCRGBInit, else on black
    bool ShowFont();
    bool ShowPrinter(QPrinter& printer);
    // HelpCommand cdlHelpContext shows HelpContext, cdlHelpContents the contents; any other
    // command shows nothing. The pages outlive the window; pages that cannot be shown are
    // reported in one message box.
    void ShowHelp();

private:
    bool showFile(bool save);
    bool cancelResult() const { return !cancelError_; }  // what a cancel returns

    UserDialogs& dialogs_;
    Help& help_;
    QString dialogTitle_;
    QString filter_;
    int filterIndex_ = 0;
    QString fileName_;
    bool cancelError_ = false;
    qint32 color_ = 0;
    int flags_ = 0;
    QString fontName_;
    double fontSize_ = 0;
    QString helpFile_;
    int helpCommand_ = 0;
    int helpContext_ = 0;
};
