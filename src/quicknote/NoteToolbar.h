#pragma once
// The note's formatting toolbar: fourteen flat panel buttons inside the sliding SSPanel1 that
// format the note's selection, move text through the clipboard, open the window's font and
// colour dialogs, change the note's background and print the note.
#include <QObject>
#include <optional>

class RichTextBox;
class SettingsStore;
class UserDialogs;
class frmQuickNote;

class NoteToolbar : public QObject {
    Q_OBJECT
public:
    // Lays the buttons out inside the window's toolbar and wires them.
    NoteToolbar(frmQuickNote& note, UserDialogs& dialogs, SettingsStore& store);

private:
    // When a button's action runs.
    enum Runs { OnClick, OnMouseUp };

    void createButtons();

    void toggle(std::optional<bool> (RichTextBox::*get)() const, void (RichTextBox::*set)(bool));
    void align(int alignment);
    void cut();
    void copy();
    void paste();
    void chooseFont();
    void chooseTextColour();
    void chooseNoteColour();
    void print();
    void refuse(const QString& text);

    frmQuickNote& note_;
    RichTextBox& box_;
    UserDialogs& dialogs_;
    SettingsStore& store_;
};
