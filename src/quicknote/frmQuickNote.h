#pragma once
// The note window: a sizable captionless tool window with a title strip, a HIDE button, a
// formatting toolbar that slides out from under the strip, and the note itself. It is loaded
// once and only shown and hidden until the program ends; hiding it keeps its text.
#include <QFont>
#include <QWidget>

class CommonDialog;
class NoteToolbar;
class RichTextBox;
class SSPanel;
class SettingsStore;
struct Platform;

inline const QString kQuickNote = QStringLiteral("QuickNote");
constexpr qint32 kNoteYellow = 65535;

class frmQuickNote : public QWidget {
    Q_OBJECT
public:
    // Loading the window: note box at 30, 30, toolbar behind the title strip, background from
    // the store. The window stays hidden.
    frmQuickNote(Platform& platform, SettingsStore& store, QWidget* parent = nullptr);

    // The design size, and the least the resizing rule allows (twips).
    static constexpr double kDesignWidth = 4395;
    static constexpr double kDesignHeight = 2910;
    static constexpr double kMinWidth = 4350;
    static constexpr double kMinHeight = 2000;

    // The note box's design font, in which the note file is read.
    static QFont NoteFont();

    bool NoteToolbarShown() const { return noteToolbarShown_; }
    void ShowNoteToolbar();
    void HideNoteToolbar();

    // The note's background from "QuickNote"/BackColor.
    void ApplyStoredBackColor();
    // Height and width in twips, then the resizing rule.
    void SetSize(double height, double width);
    // The resizing rule, run at every change of the window's size.
    void Form_Resize();
    // Shown at its place and size, on top of all windows or not, without being activated.
    void SetWindowPos(bool topmost);
    bool Topmost() const;

    SSPanel* SSPanel2;   // title strip
    SSPanel* SSPanel12;  // HIDE
    SSPanel* SSPanel1;   // the toolbar
    SSPanel* SSPanel14;  // holds the note
    RichTextBox* RTB1;
    CommonDialog* CommonDialog1;

signals:
    // HIDE released, or the window system asking to close the window: what "&Hide quicknote" does.
    void HideRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void createControls();
    void wireEvents();

    SettingsStore& store_;
    QWidget* client_;       // inside the sizing border
    NoteToolbar* toolbar_;  // the buttons inside SSPanel1
    bool noteToolbarShown_ = false;
    bool resizing_ = false;
};
