/*
 * Runs a modal dialog that reads, writes and deletes stored settings under names the user types.
 * The constructor builds the controls and connects them; Form_Load must run next, before the
 * dialog is shown, to fill the lists and the information labels. One check box sets the mode: off,
 * the only action on the store is deleting a whole section; on, a single key can be read, saved or
 * deleted. Successful writes and deletions end in GetInfo, since they may have touched the very
 * entries the labels show.
 */
#include "preferences/frmMaintenance.h"
#include "common/DesignHelpers.h"
#include "common/SettingsStore.h"
#include "common/SystemHelpers.h"
#include "controls/Twips.h"
#include "controls/VbColor.h"
#include "panel/frmClock.h"
#include "platform/Platform.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace {
const QString kCaption = QStringLiteral("vantaSTRIP42 Maintenance");
const QString kWelcome = QStringLiteral(
    "Welcome to vantaSTRIP42 Maintenance. This maintenance is intended to be used under specific "
    "instructions only - misuse may corrupt your vantaSTRIP42 settings and render you vantaSTRIP42 "
    "inoperational. Please exit this maintenance now if you unintentionally activated this dialog.");
const QString kCannotDelete = QStringLiteral(
    "This action cannot be completed. The appname, section or key may not exist. Please try again.");
const QString kNamesNeeded =
    QStringLiteral("You need to provide an Appname, a Section and a Key. Please try again.");
const QString kUnexpected = QStringLiteral("An unexpected error has occurred. Please try again.");
const QString kNoValue = QStringLiteral("<no value>");
const QString kNotAvailable = QStringLiteral("n/a");
const QString kVersion = QStringLiteral("Version");
// What the information labels show until GetInfo fills them; a folder label keeps it when the
// system gives no folder.
const QString kDesignText = QStringLiteral("Label15");
// 255 * 65536: red is the lowest byte of such a number and blue the third, so this is pure blue.
constexpr qint32 kBlue = 16711680;
const QString kDesignFont = QStringLiteral("MS Sans Serif");

// The eleven sections of the store, in the order the list offers them.
const char* const kSections[] = {"Accessories", "Addin",    "Alarm",   "Exploring",
                                 "Launch Menu", "Position", "Primary", "QuickNote",
                                 "Secondary",   "Version",  "Warn"};

QLabel* MakeLabel(QWidget* parent, const char* name, double left, double top, double width, double height,
                  const QString& caption) {
    auto* l = MakeControl<QLabel>(parent, name, left, top, width, height);
    // Stored values end up in some of these labels; as plain text, a value with markup in it shows
    // as written.
    l->setTextFormat(Qt::PlainText);
    l->setText(caption);
    return l;
}

QComboBox* MakeCombo(QWidget* parent, const char* name, double left, double top, const QString& text) {
    auto* c = MakeControl<QComboBox>(parent, name, left, top, 2535, 315);
    // Must come first: the completer and the edit text belong to the line edit, which a combo box
    // has only once it is editable.
    c->setEditable(true);
    // Names go to the store as typed: no completion, no case folding, no item added on Enter.
    c->setCompleter(nullptr);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setEditText(text);
    return c;
}

QPushButton* MakeButton(QWidget* parent, const char* name, double left, double top, const QString& caption) {
    auto* b = MakeControl<QPushButton>(parent, name, left, top, 2010, 375);
    b->setText(caption);
    b->setAutoDefault(false);  // Enter presses nothing
    return b;
}

// The text with the blanks at both ends removed (blanks only, as the store's names may hold tabs).
QString TrimBlanks(const QString& text) {
    // For " Alarm " the range 0 to 7 shrinks to 1 to 6 and yields "Alarm". In a text of blanks
    // alone, from runs up to the end, the second loop stops at once and the result is empty.
    // QString::trimmed would take tabs and line ends too.
    qsizetype from = 0, to = text.size();
    while (from < to && text[from] == u' ') ++from;
    while (to > from && text[to - 1] == u' ') --to;
    return text.mid(from, to - from);
}
}  // namespace

frmMaintenance::frmMaintenance(frmClock& panel, QWidget* parent)
    : QDialog(parent), store_(panel.store()), platform_(panel.platform()) {
    setObjectName(QStringLiteral("frmMaintenance"));
    createControls();
    wireEvents();
}

frmMaintenance::~frmMaintenance() = default;

// ---- design ------------------------------------------------------------------------------------

void frmMaintenance::createControls() {
    SetFormFont(this);
    // A fixed dialog frame with the ordinary caption and close box only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(kCaption);
    SetDesignFont(this, kDesignFont, 8.25);
    Twips(this).Move(0, 0, 6480, 5535);
    setFixedSize(size());

    Image1 = MakeControl<QLabel>(this, "Image1", 120, 120, 480, 480);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1 = MakeLabel(this, "Label1", 720, 120, 5640, 1095, kWelcome);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Label2 = MakeLabel(this, "Label2", 120, 1380, 1000, 255, QStringLiteral("Appname"));
    cboAppname = MakeCombo(this, "cboAppname", 1200, 1320, kAppName);
    Label3 = MakeLabel(this, "Label3", 120, 1770, 1000, 255, QStringLiteral("Section"));
    cboSection = MakeCombo(this, "cboSection", 1200, 1710, QStringLiteral("Accessories"));
    Check1 = MakeControl<QCheckBox>(this, "Check1", 3960, 1740, 1500, 255);
    Check1->setText(QStringLiteral("Specify Key"));
    Label4 = MakeLabel(this, "Label4", 120, 2160, 1000, 255, QStringLiteral("Key"));
    txtKey = MakeControl<QLineEdit>(this, "txtKey", 1200, 2100, 2535, 285);
    Label5 = MakeLabel(this, "Label5", 120, 2520, 1000, 255, QStringLiteral("Value"));
    txtValue = MakeControl<QLineEdit>(this, "txtValue", 1200, 2460, 5160, 285);
    // keyModeClicked runs only when the check box changes, so the state for an unchecked box is
    // set by hand, here and at Command4 and Command5. Command3 stays enabled, as it works in both
    // modes.
    for (QWidget* w : std::initializer_list<QWidget*>{Label4, txtKey, Label5, txtValue}) w->setEnabled(false);

    Command3 = MakeButton(this, "Command3", 120, 2880, QStringLiteral("&Delete this Section/Key"));
    Command4 = MakeButton(this, "Command4", 2235, 2880, QStringLiteral("&Rewrite/Save this Key"));
    Command4->setEnabled(false);
    Command5 = MakeButton(this, "Command5", 4350, 2880, QStringLiteral("&Get value for this Key"));
    Command5->setEnabled(false);

    // The information frame: a bold caption and a blue value label per row.
    Frame1 = MakeControl<QFrame>(this, "Frame1", 120, 3360, 6240, 1575);
    Frame1->setFrameShape(QFrame::Box);
    Frame1->setFrameShadow(QFrame::Sunken);
    // Each row carries a pointer to the member that is to hold its value label; the loop stores
    // the new label through it, and GetInfo later writes to those members.
    const struct {
        const char* caption;
        const char* captionName;
        const char* valueName;
        QLabel* frmMaintenance::*value;
    } info[] = {
        {"version", "Label6", "lblversion", &frmMaintenance::lblversion},
        {"build", "Label7", "lblbuild", &frmMaintenance::lblbuild},
        {"runtime", "Label8", "lblruntime", &frmMaintenance::lblruntime},
        {"installpath", "Label9", "lblinstallpath", &frmMaintenance::lblinstallpath},
        {"GetWindowsDir", "Label10", "lblWindows", &frmMaintenance::lblWindows},
        {"GetSystemDir", "Label11", "lblSystem", &frmMaintenance::lblSystem},
    };
    double top = 120;
    for (const auto& row : info) {
        QLabel* caption =
            MakeLabel(Frame1, row.captionName, 120, top, 1560, 225, QString::fromLatin1(row.caption));
        SetDesignFont(caption, kDesignFont, 8.25, true);
        QLabel* value = MakeLabel(Frame1, row.valueName, 1740, top, 4380, 225, kDesignText);
        QPalette p = value->palette();
        p.setColor(QPalette::WindowText, VbColorToQColor(kBlue));
        value->setPalette(p);
        this->*row.value = value;
        // Six rows of 225 from 120 on end at 1470, inside the frame's height of 1575.
        top += 225;
    }

    Command2 = MakeButton(this, "Command2", 4350, 5040, QStringLiteral("E&xit Maintenance"));
}

// ---- wiring ------------------------------------------------------------------------------------

void frmMaintenance::wireEvents() {
    connect(Check1, &QCheckBox::toggled, this, [this] { keyModeClicked(); });
    connect(Command3, &QPushButton::clicked, this, [this] { deleteSectionOrKey(); });
    connect(Command4, &QPushButton::clicked, this, [this] { rewriteKey(); });
    connect(Command5, &QPushButton::clicked, this, [this] { getKeyValue(); });
    connect(Command2, &QPushButton::clicked, this, [this] { done(0); });
}

// QDialog would reject the dialog on Escape and press a default button on Enter. Accepting the
// event also keeps it from passing on to a parent. The close box and Command2 remain as ways out.
void frmMaintenance::keyPressEvent(QKeyEvent* event) {
    // Escape and Enter close nothing here.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---- behaviour ---------------------------------------------------------------------------------

void frmMaintenance::Form_Load() {
    CentreOnScreen(this, *platform_.screen);
    for (const char* section : kSections) cboSection->addItem(QString::fromLatin1(section));
    cboAppname->addItem(kAppName);
    // Adding to an empty editable list shows the item: keep the design texts.
    cboSection->setEditText(QStringLiteral("Accessories"));
    cboAppname->setEditText(kAppName);
    GetInfo();
}

void frmMaintenance::GetInfo() {
    const struct {
        QLabel* label;
        const char* key;
    } versionKeys[] = {{lblversion, "Version"},
                       {lblbuild, "Build"},
                       {lblruntime, "Runtime"},
                       {lblinstallpath, "InstallPath"}};
    for (const auto& row : versionKeys)
        row.label->setText(
            store_.ReadSetting(kAppName, kVersion, QString::fromLatin1(row.key), kNotAvailable));

    // A folder the system cannot give leaves its label as it was.
    const std::pair<QLabel*, std::optional<QString>> folders[] = {
        {lblWindows, platform_.system->windowsDirectory()}, {lblSystem, platform_.system->systemDirectory()}};
    // Skips both a missing answer and an empty one. The path is shown in lower case, C:\WINDOWS as
    // c:\windows.
    for (const auto& [label, folder] : folders)
        if (folder && !folder->isEmpty()) label->setText(folder->toLower());
}

// Switching the mode off only disables the fields: their text stays and comes back into use when
// the box is checked again.
void frmMaintenance::keyModeClicked() {
    const bool on = Check1->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{Label4, Label5, txtKey, txtValue, Command4, Command5})
        w->setEnabled(on);
}

void frmMaintenance::deleteSectionOrKey() {
    // The names are read once, before the question, so what the person confirms is what gets
    // deleted. The key is read too, but counts only in key mode.
    const bool oneKey = Check1->isChecked();
    const QString app = cboAppname->currentText();
    const QString section = cboSection->currentText();
    const QString key = txtKey->text();
    QString question = QStringLiteral("Are you sure you want to delete Appname:") + app +
                       QStringLiteral(" , Section:") + section;
    if (oneKey) question += QStringLiteral(" , Key:") + key;
    question += QStringLiteral(" ?");
    // Buttons and icon add up to one style, 4 + 32 = 36. Any answer other than Yes leaves the
    // store untouched.
    if (platform_.dialogs->messageBox(question, vbYesNo + vbQuestion, kAppName) != vbYes) return;

    // An empty name is refused like a missing one, without going to the store.
    const bool named = !app.isEmpty() && !section.isEmpty() && (!oneKey || !key.isEmpty());
    // The && skips the store when a name is empty; otherwise the check box picks one key or the
    // whole section. Only emptiness is tested, so a name of blanks goes through as typed, unlike
    // in namesBlank. A refusal and a failed removal end in the same message.
    const bool removed =
        named && (oneKey ? store_.RemoveSetting(app, section, key) : store_.RemoveSection(app, section));
    if (!removed) {
        showMessage(kCannotDelete, vbExclamation);
        return;
    }
    txtKey->clear();
    txtValue->clear();
    // Deleting the Version section under kAppName, for example, turns the four version labels to
    // "n/a".
    GetInfo();
}

// Only the three names are tested, so an empty value is passed on as it is. The names go to the
// store untrimmed: blanks around a name are part of it.
void frmMaintenance::rewriteKey() {
    if (namesBlank()) return;
    if (!store_.WriteSetting(cboAppname->currentText(), cboSection->currentText(), txtKey->text(),
                             txtValue->text())) {
        showMessage(kUnexpected, vbExclamation);
        return;
    }
    GetInfo();
}

void frmMaintenance::getKeyValue() {
    if (namesBlank()) return;
    txtValue->setText(
        store_.ReadSetting(cboAppname->currentText(), cboSection->currentText(), txtKey->text(), kNoValue));
}

// The test before a read or a write: says so and returns true when a name is only blanks.
bool frmMaintenance::namesBlank() {
    // All three names are needed, as the callers work on one key. Trimming serves the test only
    // and changes no field. One message covers every case, without saying which name is blank.
    const bool blank = TrimBlanks(cboAppname->currentText()).isEmpty() ||
                       TrimBlanks(cboSection->currentText()).isEmpty() ||
                       TrimBlanks(txtKey->text()).isEmpty();
    if (blank) showMessage(kNamesNeeded, vbInformation);
    return blank;
}

void frmMaintenance::showMessage(const QString& text, int style) {
    // The beep comes first because messageBox returns only once it is answered. The answer is
    // dropped, as these boxes only inform.
    platform_.dialogs->beep();
    platform_.dialogs->messageBox(text, style, kAppName);
}

// Returns when the dialog has closed. Without Form_Load the labels would still show their design
// text. The dialog is a local object with aboutBox as its parent: it is destroyed on return and
// leaves the parent's child list, so the parent does not delete it again.
void ShowMaintenance(frmClock& panel, QWidget* aboutBox) {
    frmMaintenance dialog(panel, aboutBox);
    dialog.Form_Load();
    dialog.exec();
}
