/*
 * Builds the note's row of buttons and carries out what each one does. createButtons connects a
 * table of panels to small actions, which mostly read the selection's format from box_, change it
 * and write it back. A format is read as an empty value when the selection is mixed; toggles then
 * switch it on, while the font and text colour dialogs refuse to open. Those dialogs and the one
 * for the note's background share the note's CommonDialog1, so each action presets the values it
 * needs first.
 */
#include "quicknote/NoteToolbar.h"
#include "common/CommonDialog.h"
#include "common/DialogChrome.h"
#include "common/SettingsStore.h"
#include "controls/RichTextBox.h"
#include "controls/SSControls.h"
#include "controls/Twips.h"
#include "platform/UserDialogs.h"
#include "quicknote/NotePrint.h"
#include "quicknote/frmQuickNote.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QPrinter>
#include <functional>

namespace {
// Positions and sizes are in twips, 1440 to the inch.
constexpr double kButtonTop = 15;
constexpr double kButtonHeight = 240;
constexpr double kOneInch = 1440;

const QString kFontRefusal = QStringLiteral(
    "Please unselect what you've selected or only select selections with a single typeface and fontsize "
    "when activating the font dialog box.");
const QString kColourRefusal = QStringLiteral(
    "Please unselect what you've selected or only select selections with a single colour when activating "
    "the colour dialog box.");
const QString kPrintQuestion =
    QStringLiteral("Are you sure you want to print the contents of your quicknote to your default printer?");
}  // namespace

// The note is the QObject parent and deletes the toolbar with itself. RTB1 and SSPanel1 must exist
// before this runs, and the dialogs and store are held by reference, so they must outlive the
// toolbar.
NoteToolbar::NoteToolbar(frmQuickNote& note, UserDialogs& dialogs, SettingsStore& store)
    : QObject(&note), note_(note), box_(*note.RTB1), dialogs_(dialogs), store_(store) {
    createButtons();
}

// --- design and wiring ----------------------------------------------------------------------

void NoteToolbar::createButtons() {
    struct Button {
        const char* name;
        const char* caption;
        double left, width;
        Runs runs;
        std::function<void()> action;
    };
    // Each left is the previous left plus its width, as in 45 + 285 = 330, so changing one width
    // means moving every button after it. The runs value decides whether the action follows a
    // click or the release of the mouse button.
    const Button buttons[] = {
        {"SSPanel3", "B", 45, 285, OnClick,
         [this] { toggle(&RichTextBox::SelBold, &RichTextBox::setSelBold); }},
        {"SSPanel4", "I", 330, 285, OnMouseUp,
         [this] { toggle(&RichTextBox::SelItalic, &RichTextBox::setSelItalic); }},
        {"SSPanel5", "U", 615, 285, OnMouseUp,
         [this] { toggle(&RichTextBox::SelUnderline, &RichTextBox::setSelUnderline); }},
        {"SSPanel11", " cu", 900, 285, OnClick, [this] { cut(); }},
        {"SSPanel17", " co", 1185, 285, OnClick, [this] { copy(); }},
        {"SSPanel18", " pa", 1470, 285, OnClick, [this] { paste(); }},
        {"SSPanel6", "bu", 1755, 285, OnMouseUp,
         [this] { toggle(&RichTextBox::SelBullet, &RichTextBox::setSelBullet); }},
        {"SSPanel7", "f", 2040, 285, OnMouseUp, [this] { chooseFont(); }},
        {"SSPanel13", "fc", 2325, 285, OnMouseUp, [this] { chooseTextColour(); }},
        {"SSPanel15", "qc", 2610, 285, OnMouseUp, [this] { chooseNoteColour(); }},
        {"SSPanel8", "Lt", 2895, 285, OnMouseUp, [this] { align(0); }},
        {"SSPanel9", "Cn", 3180, 285, OnMouseUp, [this] { align(2); }},
        {"SSPanel10", "Rt", 3465, 285, OnMouseUp, [this] { align(1); }},
        {"SSPanel16", "print", 3750, 405, OnMouseUp, [this] { print(); }},
    };
    for (const Button& b : buttons) {
        // The parent panel owns the button, so nothing here deletes it.
        auto* panel = new SSPanel(note_.SSPanel1);
        panel->setObjectName(QString::fromLatin1(b.name));
        panel->setCaption(QString::fromLatin1(b.caption));
        Twips(panel).Move(b.left, kButtonTop, b.width, kButtonHeight);
        // The flat look comes back first; a button-up action runs right after it.
        MakePanelButton(panel);
        // Connected after MakePanelButton because Qt calls slots in the order they were connected.
        // The action is copied into the connection, as the table is gone when this method returns.
        if (b.runs == OnClick)
            connect(panel, &SSControl::Click, this, b.action);
        else
            connect(panel, &SSControl::MouseUp, this, [action = b.action](const VbMouse&) { action(); });
    }
}

// --- behaviours -----------------------------------------------------------------------------

void NoteToolbar::toggle(std::optional<bool> (RichTextBox::*get)() const, void (RichTextBox::*set)(bool)) {
    // Off only when all of the selection has it: a mixed selection gets it throughout.
    (box_.*set)(!(box_.*get)().value_or(false));
    // Returns the focus to the text, so the user can go on typing with the new format.
    box_.setFocus();
}

// The codes are 0 for left, 1 for right and 2 for centre, which is not the order of the buttons.
void NoteToolbar::align(int alignment) {
    box_.setSelAlignment(alignment);
    box_.setFocus();
}

// The clipboard carries plain text only; these leave the focus where it is.
void NoteToolbar::cut() {
    // Must come first: the next line removes the selection that copy reads.
    copy();
    box_.setSelText(QString());
}

void NoteToolbar::copy() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // This runs for an empty selection too, so the earlier clipboard content is gone even when
    // nothing is selected.
    clipboard->clear();
    clipboard->setText(box_.SelText());
}

void NoteToolbar::paste() {
    // Replaces the selection, or inserts at the cursor when there is none. A clipboard without
    // text gives an empty string, which deletes the selection.
    box_.setSelText(QGuiApplication::clipboard()->text());
}

void NoteToolbar::chooseFont() {
    const QString name = box_.SelFontName();
    const std::optional<double> size = box_.SelFontSize();
    // An empty name or size means the selection mixes fonts or sizes, and the dialog has no single
    // value to start from.
    if (name.isEmpty() || !size) return refuse(kFontRefusal);
    CommonDialog& dialog = *note_.CommonDialog1;
    dialog.setFontName(name);
    dialog.setFontSize(*size);
    dialog.setFlags(CommonDialog::cdlCFBoth);
    // A cancel returns the preset name and size, applied again without visible change.
    if (!dialog.ShowFont()) return refuse(kFontRefusal);
    // Only the name and size are taken over; other choices made in the dialog are not applied.
    box_.setSelFontName(dialog.FontName());
    box_.setSelFontSize(dialog.FontSize());
    box_.setFocus();
}

void NoteToolbar::chooseTextColour() {
    const std::optional<qint32> colour = box_.SelColor();
    // The test is for a missing value, not for zero, because black is colour 0 and must pass.
    if (!colour) return refuse(kColourRefusal);
    CommonDialog& dialog = *note_.CommonDialog1;
    dialog.setColor(*colour);
    if (!dialog.ShowColor()) return refuse(kColourRefusal);
    box_.setSelColor(dialog.Color());  // after a cancel, the colour it was given
    box_.setFocus();
}

void NoteToolbar::chooseNoteColour() {
    CommonDialog& dialog = *note_.CommonDialog1;
    dialog.setColor(box_.BackColor());
    dialog.ShowColor();  // after a cancel, Color is still the note's colour: it is written again
    // The note changes colour before the store is written, so a failed write still leaves the new
    // colour showing and is merely reported.
    box_.setBackColor(dialog.Color());
    if (!store_.Write(kQuickNote, QStringLiteral("BackColor"), QString::number(dialog.Color()))) {
        dialogs_.beep();
        dialogs_.messageBox(tr("The note's colour could not be saved.\r\r%1").arg(store_.lastError()),
                            vbOKOnly + vbExclamation, kAppName);
    }
    box_.setFocus();
}

void NoteToolbar::print() {
    // Any answer but Yes ends here, before a printer is set up.
    if (dialogs_.messageBox(kPrintQuestion, vbYesNo + vbQuestion, kAppName) != vbYes) return;
    // Straight to the default printer, as the question says.
    QPrinter printer(QPrinter::HighResolution);
    // Printing starts only if defaultPrinter succeeds, with one-inch margins on all four sides.
    // Both outcomes give a PrintResult, so a missing printer and a failed job share the message
    // below.
    const PrintResult printed = dialogs_.defaultPrinter(printer)
                                    ? PrintRichText(box_, printer, kOneInch, kOneInch, kOneInch, kOneInch)
                                    : PrintResult{false, tr("There is no default printer on this desktop.")};
    if (!printed) {
        dialogs_.beep();
        dialogs_.messageBox(tr("Your quicknote could not be printed.\r\r%1").arg(printed.error),
                            vbOKOnly + vbExclamation, kAppName);
    }
}

// Returns nothing, which lets callers report and leave in one statement with "return refuse(...)".
void NoteToolbar::refuse(const QString& text) {
    dialogs_.beep();
    dialogs_.messageBox(text, vbOKOnly + vbExclamation, kAppName);
}
