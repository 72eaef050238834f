#pragma once
#include <QString>
#include <functional>
#include <optional>

class QPrinter;

// Message box styles: buttons plus icon, as the system numbers them.
enum MsgStyle { vbOKOnly = 0, vbOKCancel = 1, vbYesNo = 4, vbQuestion = 32, vbExclamation = 48, vbInformation = 64 };
// Answers.
enum MsgAnswer { vbOK = 1, vbCancel = 2, vbYes = 6, vbNo = 7 };

struct FileDialogRequest {
    bool save = false;
    QString title;
    QString filter;       // "Description|pattern|Description|pattern"; "*.*" means every file
    int filterIndex = 1;  // 1-based
    QString fileName;     // preset, Windows form
};

struct FontChoice {
    QString name;
    double size = 0;
};

class UserDialogs {
public:
    virtual ~UserDialogs() = default;
    virtual void beep() = 0;
    // Text keeps its CR line breaks; the box shows them as new lines. Returns a MsgAnswer.
    virtual int messageBox(const QString& text, int style, const QString& title) = 0;
    // The chosen path in Windows form; nullopt on cancel.
    virtual std::optional<QString> fileDialog(const FileDialogRequest& request) = 0;
    // Colours are the system's numbers (red + 256 green + 65536 blue).
    virtual std::optional<qint32> chooseColor(qint32 preset) = 0;
    virtual std::optional<FontChoice> chooseFont(const FontChoice& preset) = 0;
    // Sets up the printer; false on cancel.
    virtual bool choosePrinter(QPrinter& printer) = 0;
    // Sets the printer up as the desktop's default printer; false when there is none.
    virtual bool defaultPrinter(QPrinter& printer) = 0;

    // From the program's end on, nothing waits for a person: each message box goes to report
    // instead of the screen and answers as its escape button would.
    using UnattendedReport = std::function<void(const QString& text, const QString& title)>;
    void answerUnattended(UnattendedReport report) { unattended_ = std::move(report); }
    bool unattended() const { return bool(unattended_); }

protected:
    UnattendedReport unattended_;
};
