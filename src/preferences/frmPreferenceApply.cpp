// "apply settings but don't save" and "apply and save settings": the two refusals, the writes
// in the order of the sections, the style numbers found from the preview rows, and the choices
// pushed into the running panel.
#include "common/SettingsStore.h"
#include "controls/SSControls.h"
#include "panel/frmClock.h"
#include "platform/Platform.h"
#include "preferences/PreferenceTables.h"
#include "preferences/frmPreference.h"
#include <QComboBox>
#include <QLineEdit>

using namespace prefs;

namespace {
// Flags reach the store in two spellings, Yes and No through YesNo, True and False through
// TrueFalse. The form belongs to the key: PFlood is written as True where Tray is written as Yes,
// so keep a key's form when its entry is changed.
const QString kYes = QStringLiteral("Yes");
const QString kNo = QStringLiteral("No");
QString YesNo(bool on) { return on ? kYes : kNo; }
QString TrueFalse(bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); }

// The style of a row: the option that is on, with the exact text of the preview for the
// options whose list picks the style.
template <size_t N>
std::optional<int> StyleNumber(const StyleOption (&rows)[N], const std::array<SSOption*, 37>& options,
                               const QString& caption) {
    // The first row whose option is on settles the result. A row without items gives its
    // firstStyle; a row with items gives firstStyle plus the index of the item equal to the
    // caption, so a firstStyle of 10 and a match at index 2 give 12.
    for (const StyleOption& row : rows) {
        if (!options[row.option]->Value()) continue;
        if (!row.items) return row.firstStyle;
        for (int i = 0; i < row.count; ++i)
            if (caption == QLatin1String(row.items[i])) return row.firstStyle + i;
        // The option is on but its list does not hold the preview text. The empty result makes
        // saveSettings leave out the style key and applyToPanel leave out the style call, so the
        // old style stays in both.
        return std::nullopt;
    }
    return std::nullopt;
}
}  // namespace

void frmPreference::ApplySettings() { applyPreferences(false); }
void frmPreference::ApplyAndSaveSettings() { applyPreferences(true); }

std::optional<int> frmPreference::primaryStyleNumber() const {
    return StyleNumber(kPrimaryStyleOptions, options_, panels_[2]->Caption());
}

std::optional<int> frmPreference::secondaryStyleNumber() const {
    return StyleNumber(kSecondaryStyleOptions, options_, panels_[3]->Caption());
}

// Tests the two fixed choices first and falls through to the custom one, where the typed or picked
// name is compared exactly, case included, with the names of kNamedKinds. A name that is not among
// them gets the general kind Explorer2.
QString frmPreference::quickLaunchKind() const {
    if (options_[11]->Value()) return QStringLiteral("Explorer");
    if (options_[17]->Value()) return QStringLiteral("Control");
    for (const auto& [name, kind] : kNamedKinds)
        if (lstApp->currentText() == QLatin1String(name)) return QString::fromLatin1(kind);
    return QStringLiteral("Explorer2");
}

// Both commits run through here: refuse, work out the styles, save if asked, apply, close. A
// refusal or a failed write returns before applyToPanel and unload, so the dialog stays open with
// the choices as they were.
void frmPreference::applyPreferences(bool save) {
    if (unloaded_) return;
    // The quick-launch test comes first and the second is skipped when it refuses, so the user
    // gets one message at a time.
    if (quickLaunchRefused() || accessoriesRefused(save)) return;
    // Worked out once, so that the store and the running panel get the same numbers.
    const std::optional<int> pStyle = primaryStyleNumber();
    const std::optional<int> sStyle = secondaryStyleNumber();
    if (save && !saveSettings(pStyle, sStyle)) return;
    applyToPanel(pStyle, sStyle);
    unload();
}

// A custom file manager needs a name and a command line.
bool frmPreference::quickLaunchRefused() {
    // The name and path matter only when the icon is shown and the custom option is on; otherwise
    // blank fields are accepted.
    if (!checks_[33]->Value() || !options_[29]->Value()) return false;
    UserDialogs& dialogs = *panel_.platform().dialogs;
    QWidget* focus = nullptr;
    // Only blanks count as empty, as the system trims them.
    const auto blank = [](const QString& s) { return s.count(QLatin1Char(' ')) == s.size(); };
    // An empty string passes the blank test too, since zero blanks equal a size of zero; a tab
    // does not count as a blank. The name is tested before the path, so with both blank the focus
    // goes to the name.
    if (blank(lstApp->currentText())) {
        dialogs.beep();
        dialogs.messageBox(QStringLiteral("You need to provide a brief description for the file management "
                                          "application that wou wished to quick launch."),
                           vbExclamation, kAppName);
        focus = lstApp;
    } else if (blank(txtPath->text())) {
        dialogs.beep();
        dialogs.messageBox(QStringLiteral("You need to provide the path for the file management application that "
                                          "wou wished to quick launch.\r\rYou can click the Browse button to "
                                          "select a file."),
                           vbExclamation, kAppName);
        focus = txtPath;
    } else {
        return false;
    }
    // The page is brought up before the focus is set, because the refused field lies on the
    // secondary page and another page may be showing.
    showPage(SSSecondary);  // the tab strip keeps the tab it marks
    focus->setFocus();
    return true;
}

// One ticked box is enough to pass. The save flag changes nothing but the wording, and the page on
// view is left as it is.
bool frmPreference::accessoriesRefused(bool save) {
    for (const AccessoryBox& a : kAccessoryBoxes)
        if (checks_[a.box]->Value()) return false;
    UserDialogs& dialogs = *panel_.platform().dialogs;
    dialogs.beep();
    dialogs.messageBox(save ? QStringLiteral("You must select at least one accessory on the Accessories tab page.")
                            : QStringLiteral("You must at least one accessory on the Accessories tab page."),
                       vbInformation, kAppName);
    return true;
}

// One key a call, section by section; a key that the choices do not need keeps its value.
// A write that fails stops the save with a message, before anything is applied.
bool frmPreference::saveSettings(std::optional<int> pStyle, std::optional<int> sStyle) {
    SettingsStore& store = panel_.store();
    struct Entry {
        const char* section;
        const char* key;
        QString value;
    };
    std::vector<Entry> entries;
    auto letter = [this](int list) { return combos_[list]->currentText(); };
    auto number = [](qint32 v) { return QString::number(v); };

    const SSPanel* p = panels_[2];
    const char* pd[] = {"PD1", "PD2", "PD3", "PD4", "PD5"};
    const int pdLists[] = {6, 13, 7, 8, 9};
    for (int i = 0; i < 5; ++i) entries.push_back({"Primary", pd[i], letter(pdLists[i])});
    entries.push_back({"Primary", "ForeColor", number(p->ForeColor())});
    entries.push_back({"Primary", "FloodColor", number(p->FloodColor())});
    entries.push_back({"Primary", "BackColor", number(p->BackColor())});
    entries.push_back({"Primary", "Font3D", QString::number(p->Font3D())});
    entries.push_back({"Primary", "FontName", p->FontName()});
    entries.push_back({"Primary", "UseSystem", TrueFalse(checks_[1]->Value())});
    entries.push_back({"Primary", "PFlood", TrueFalse(checks_[34]->Value())});
    if (pStyle) entries.push_back({"Primary", "PStyle", QString::number(*pStyle)});

    const SSPanel* s = panels_[3];
    entries.push_back({"Secondary", "SD1", letter(10)});
    entries.push_back({"Secondary", "ForeColor", number(s->ForeColor())});
    entries.push_back({"Secondary", "BackColor", number(s->BackColor())});
    entries.push_back({"Secondary", "FloodColor", number(s->FloodColor())});
    entries.push_back({"Secondary", "Font3D", QString::number(s->Font3D())});
    entries.push_back({"Secondary", "FontName", s->FontName()});
    entries.push_back({"Secondary", "UseSystem", TrueFalse(checks_[2]->Value())});
    entries.push_back({"Secondary", "SFlood", TrueFalse(checks_[35]->Value())});
    if (sStyle) entries.push_back({"Secondary", "SStyle", QString::number(*sStyle)});
    const bool iconShown = checks_[33]->Value();
    entries.push_back({"Secondary", "QuickLaunch", YesNo(iconShown)});
    if (iconShown) {
        entries.push_back({"Secondary", "QuickLaunchIcon", quickLaunchKind()});
        if (options_[29]->Value()) {
            entries.push_back({"Secondary", "CustomApp", lstApp->currentText()});
            entries.push_back({"Secondary", "CustomPath", txtPath->text()});
            entries.push_back({"Secondary", "Replace", YesNo(checks_[36]->Value())});
        }
    }

    const bool warn = checks_[3]->Value();
    entries.push_back({"Warn", "Warn", YesNo(warn)});
    if (warn) {
        entries.push_back({"Warn", "WarnDrive", letter(11)});
        entries.push_back({"Warn", "WarnCapacity", combos_[12]->currentText()});
    }
    const bool adjust = checks_[16]->Value();
    entries.push_back({"Warn", "Adjust", YesNo(adjust)});
    if (adjust) {
        for (const Anchor& a : kAnchors)
            if (options_[a.option]->Value()) entries.push_back({"Warn", "AdjustStyle", QString::number(a.number)});
    }
    entries.push_back({"Warn", "Tray", YesNo(checks_[37]->Value())});

    for (const AccessoryBox& a : kAccessoryBoxes)
        entries.push_back({"Accessories", a.key, YesNo(checks_[a.box]->Value())});

    SettingsStore::Batch batch(store);
    bool written = true;
    for (const Entry& e : entries)
        written = written && store.Write(QString::fromLatin1(e.section), QString::fromLatin1(e.key), e.value);
    if (batch.commit() && written) return true;
    UserDialogs& dialogs = *panel_.platform().dialogs;
    dialogs.beep();
    dialogs.messageBox(QStringLiteral("The preferences could not be saved.\r\r") + store.lastError(), vbExclamation,
                       kAppName);
    return false;
}

// Pushes the choices into the panel from the controls themselves, not from the store, so it works
// the same with or without a save.
void frmPreference::applyToPanel(std::optional<int> pStyle, std::optional<int> sStyle) {
    PanelState& live = panel_.state();
    const QString root = QStringLiteral(":\\");
    const int pdLists[] = {6, 13, 7, 8, 9};
    // 1 to 4: the primary row.
    for (int i = 0; i < 5; ++i) live.PDriveRoots[i] = combos_[pdLists[i]]->currentText() + root;
    auto lookOf = [](const SSPanel* p) {
        return PanelAppearance{p->ForeColor(), p->BackColor(), p->FloodColor(), p->Font3D(), p->FontName()};
    };
    panel_.SetPanelAppearance(PanelRow::Primary, lookOf(panels_[2]), 0);
    live.CurrentPFlood = checks_[34]->Value();
    // The drive roots, the look and the flood flag are set before the style is handed over.
    // Without a number the panel keeps its present style.
    if (pStyle) panel_.SetPStyle(*pStyle);
    // 5 to 8: the secondary row.
    live.SDriveRoot = combos_[10]->currentText() + root;
    // The extra colour is that of panel 4, the wider preview panel that lies behind the icon and
    // the text; the primary row has no such panel and passes 0.
    panel_.SetPanelAppearance(PanelRow::Secondary, lookOf(panels_[3]), panels_[4]->BackColor());
    live.CurrentSFlood = checks_[35]->Value();
    if (sStyle) panel_.SetSStyle(*sStyle);
    // 9: the quick-launch icon; only a custom file manager changes the Explorer entry.
    if (!checks_[33]->Value()) {
        panel_.SetQuickLaunch(false, QString());
    } else {
        panel_.SetQuickLaunch(true, quickLaunchKind());
        if (options_[29]->Value())
            panel_.SetExplorerReplacement(checks_[36]->Value() ? lstApp->currentText() : QStringLiteral("Windows &Explorer"),
                                          txtPath->text());
    }
    // 10: the low-disk check.
    if (checks_[3]->Value())
        panel_.StartLowDiskCheck(combos_[11]->currentText(), combos_[12]->currentText().toInt());
    else
        panel_.StopLowDiskCheck();
    // 11: the notification-area icon.
    if (checks_[37]->Value())
        panel_.CreateTray();
    else
        panel_.DestroyTray();
    // 12: the accessory entries, the shown ones first.
    for (const AccessoryBox& a : kAccessoryBoxes)
        if (checks_[a.box]->Value()) panel_.SetAccessoryVisible(QString::fromLatin1(a.key), true);
    // The hiding comes second so that the menu is never without an entry: accessoriesRefused has
    // made sure of one ticked box, and the loop above has already shown it.
    for (const AccessoryBox& a : kAccessoryBoxes)
        if (!checks_[a.box]->Value()) panel_.SetAccessoryVisible(QString::fromLatin1(a.key), false);
}
