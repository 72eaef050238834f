// Opening, loading and closing the dialog: the wiring of every control, the filling of the
// lists, the copy of the running panel into the controls, the pages and the ways out that
// apply nothing.
#include "preferences/frmPreference.h"
#include "common/CommonDialog.h"
#include "common/SettingsStore.h"
#include "common/SystemHelpers.h"
#include "controls/SSControls.h"
#include "controls/TabStrip.h"
#include "controls/Twips.h"
#include "panel/Accessories.h"
#include "panel/LabelLook.h"
#include "panel/frmClock.h"
#include "panel/frmMenu.h"
#include "platform/Platform.h"
#include "preferences/PreferenceTables.h"
#include <algorithm>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

using namespace prefs;

namespace {
const QString kWarn = QStringLiteral("Warn");
const QString kSecondary = QStringLiteral("Secondary");
const QString kAccessoriesSection = QStringLiteral("Accessories");
const QString kExplorerCaption = QStringLiteral("Windows &Explorer");
const QString kTahoma = QStringLiteral("Tahoma");
const QString kFrame9Caption = QStringLiteral("Show Quick Launch for the following Accessories");
constexpr int kHelpContext = 5;
// In the order of PDriveRoots: root 0 goes to list 6, root 1 to list 13, and roots 2 to 4 to lists
// 7, 8 and 9. Reordering these numbers would show a drive under the wrong style.
constexpr std::array<int, 5> kPrimaryDriveLists = {6, 13, 7, 8, 9};

// The quick-launch kinds as loading shows them: the option turned on, whether the file
// manager's name and path come from the store, and the icon.
struct KindOnLoad {
    const char* kind;
    int option;
    bool fromStore;
    int icon;
};
// Option 29 serves four kinds, all with a stored name and path, which differ here in their icon. A
// kind that is not listed changes nothing, so the option turned on by setDesignState stays.
constexpr KindOnLoad kKindsOnLoad[] = {
    {"Control", 17, false, kControlIcon},    {"Explorer", 11, false, kExplorerIcon},
    {"Explorer2", 29, true, kExplorerIcon},  {"ExplorerPlus", 29, true, 4},
    {"ExplorerPlus2", 29, true, 1},          {"Norton", 29, true, 2},
};

// The option that stands for a 3-D effect or a font name; the last one takes any other value.
int Font3DOption(int font3D, const std::array<int, 3>& normalRaisedSunken) {
    // With {23, 2, 1} the value 0 gives option 23, 1 gives option 2, and 3, the number option 1
    // itself sets in wireEvents, gives option 1.
    return font3D == 0 ? normalRaisedSunken[0] : font3D == 1 ? normalRaisedSunken[1] : normalRaisedSunken[2];
}
int FontOption(const QString& name, const std::array<int, 3>& arialTimesTahoma) {
    if (name == QLatin1String("Arial")) return arialTimesTahoma[0];
    if (name == QLatin1String("Times New Roman")) return arialTimesTahoma[1];
    return arialTimesTahoma[2];
}

// A list's choice changes only to one of its own items.
void SelectItem(QComboBox* list, const QString& text) {
    // findText compares the whole text and its case, so an empty or unknown text finds nothing and
    // the list keeps the choice FillCombo gave it. A stored capacity of 250 is not among 10 to 200
    // and leaves "50" selected.
    const int i = list->findText(text);
    if (i >= 0) list->setCurrentIndex(i);
}

void SetFamily(QWidget* w, const QString& family) {
    if (auto* c = qobject_cast<SSControl*>(w)) {
        c->setFontName(family);
        return;
    }
    QFont f = w->font();
    f.setFamily(family);
    w->setFont(f);
}
}  // namespace

frmPreference::frmPreference(frmClock& panel)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint), panel_(panel) {
    setObjectName(QStringLiteral("frmPreference"));
    setWindowTitle(kAppName);
    setModal(true);
    // The order matters: the controls must exist first, and the design state is set before
    // wireEvents so that none of these values can run a handler.
    createControls();
    setDesignState();
    wireEvents();
}

frmPreference::~frmPreference() = default;

// What the design holds before loading turns anything on.
void frmPreference::setDesignState() {
    // These choices remain when loading finds nothing to match: turnOnStyle, for example, leaves
    // option 3 or 16 on for a style that no row covers.
    for (int n : {3, 1, 31, 16, 9, 34, 11, 18}) options_[n]->setValue(true);
    // Follows the options just turned on: primary option 3 uses list 1, secondary option 16 uses
    // no list. Neither has a flood percentage, so the flood boxes 34 and 35 start disabled as
    // well.
    for (int list : kPrimaryLists) combos_[list]->setEnabled(list == 1);
    for (int list : kSecondaryLists) combos_[list]->setEnabled(false);
    for (int n : {34, 35}) checks_[n]->setEnabled(false);
    for (const Anchor& a : kAnchors) options_[a.option]->setEnabled(false);
    // The Tahoma options; applyTahoma enables them when the font is installed.
    for (int n : {33, 36}) options_[n]->setEnabled(false);
    checks_[36]->setValue(true);
    checks_[36]->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{lstApp, txtPath, commands_[12], panels_[23], panels_[21],
                                                       combos_[11], combos_[12]})
        w->setEnabled(false);
}

// --- wiring -------------------------------------------------------------------------------

void frmPreference::wireEvents() {
    auto onClick = [this](SSControl* c, std::function<void()> f) {
        connect(c, &SSControl::Click, this, [f = std::move(f)] { f(); });
    };
    connect(TabStrip1, &TabStrip::Click, this, [this] { TabStrip1_Click(); });
    onClick(commands_[8], [this] { closeWithoutApplying(); });
    connect(commands_[5], &SSControl::KeyPress, this, [this](int) { showHelp(); });
    connect(commands_[5], &SSControl::MouseUp, this, [this](const VbMouse&) { showHelp(); });
    onClick(commands_[6], [this] { ApplySettings(); });
    onClick(commands_[7], [this] { ApplyAndSaveSettings(); });

    // The display pages.
    for (const StyleOption& row : kPrimaryStyleOptions) onClick(options_[row.option], [this, &row] { styleChosen(true, row); });
    for (const StyleOption& row : kSecondaryStyleOptions) onClick(options_[row.option], [this, &row] { styleChosen(false, row); });
    // Each row connects the lists it names and skips the zeros: option 8 with {7, 8, 9} makes
    // three connections to the same row, a Fixed row none. QComboBox emits activated only for a
    // choice by the user, so filling and loading the lists does not reach listChosen.
    auto wireLists = [this](bool primary, const auto& rows) {
        for (const StyleOption& row : rows)
            for (int list : row.lists)
                if (list)
                    connect(combos_[list], &QComboBox::activated, this, [this, primary, &row](int) { listChosen(primary, row); });
    };
    wireLists(true, kPrimaryStyleOptions);
    wireLists(false, kSecondaryStyleOptions);
    onClick(checks_[34], [this] { showFlood(true); });
    onClick(checks_[35], [this] { showFlood(false); });
    for (int button : {1, 2, 9, 3, 4, 10}) onClick(commands_[button], [this, button] { chooseColour(button); });
    onClick(checks_[1], [this] { useSystemColour(true); });
    onClick(checks_[2], [this] { useSystemColour(false); });
    const struct {
        int option;
        bool primary;
        int font3D;
        const char* font;
    } looks[] = {{1, true, 3, nullptr},  {23, true, 0, nullptr}, {2, true, 1, nullptr},
                 {9, false, 3, nullptr}, {24, false, 0, nullptr}, {10, false, 1, nullptr},
                 {31, true, -1, "Arial"}, {32, true, -1, "Times New Roman"}, {33, true, -1, "Tahoma"},
                 {34, false, -1, "Arial"}, {35, false, -1, "Times New Roman"}, {36, false, -1, "Tahoma"}};
    // Each entry does one of two things: without a font it sets the preview's 3-D effect, with one
    // it sets the font of the preview and its label, and the -1 in font3D goes unused. The entry
    // is captured by value because the array is local.
    for (const auto& l : looks) {
        onClick(options_[l.option], [this, l] {
            SSPanel* preview = l.primary ? panels_[2] : panels_[3];
            if (!l.font) {
                preview->setFont3D(l.font3D);
                return;
            }
            preview->setFontName(QString::fromLatin1(l.font));
            SetLabelFontName(l.primary ? Label1 : Label2, QString::fromLatin1(l.font));
        });
    }

    // Quick launch, warning and position.
    onClick(checks_[33], [this] { quickLaunchShownClicked(); });
    for (int option : {11, 17, 29}) onClick(options_[option], [this, option] { quickLaunchKindChosen(option); });
    connect(lstApp, &QComboBox::currentTextChanged, this, [this] { pickIconByName(); });
    connect(commands_[12], &SSControl::MouseUp, this, [this](const VbMouse&) { browse(); });
    onClick(checks_[3], [this] { warningClicked(); });
    onClick(checks_[16], [this] { adjustClicked(); });
}

// --- loading ------------------------------------------------------------------------------

void frmPreference::Form_Load() {
    Platform& platform = panel_.platform();
    CentreOnScreen(this, *platform.screen);
    for (const Anchor& a : kAnchors) Twips(images_[a.image]).setHeight(255);
    // The lists need their items before GetCurrent can select from them; the captions and fonts
    // come last, over the loaded state.
    FillCombo();
    GetCurrent();
    applyPlatformCaptions();
    if (TahomaInstalled(*platform.system)) applyTahoma();
}

void frmPreference::FillCombo() {
    auto fill = [](QComboBox* list, const QStringList& items, const QString& initial) {
        list->clear();
        list->addItems(items);
        SelectItem(list, initial);
    };
    auto texts = [](const auto& samples) {
        QStringList out;
        for (const char* s : samples) out << QString::fromLatin1(s);
        return out;
    };
    fill(combos_[1], texts(kTimeAndDateSamples), QString::fromLatin1(kTimeAndDateSamples[1]));
    for (int list : {2, 5}) fill(combos_[list], texts(kTimeSamples), QString::fromLatin1(kTimeSamples[0]));
    for (int list : {3, 4}) fill(combos_[list], texts(kDateSamples), QString::fromLatin1(kDateSamples[0]));
    QStringList letters;
    for (char c = 'A'; c <= 'Z'; ++c) letters << QString(QLatin1Char(c));
    const std::pair<int, const char*> drives[] = {{6, "C"}, {13, "C"}, {7, "C"}, {8, "D"}, {9, "E"}, {10, "C"}, {11, "C"}};
    for (const auto& [list, initial] : drives) fill(combos_[list], letters, QString::fromLatin1(initial));
    QStringList mb;
    for (int n = 10; n <= 200; ++n) mb << QString::number(n);
    fill(combos_[12], mb, QStringLiteral("50"));
}

// Makes the preview of one row look like the running panel: the preview takes all five values, its
// label only the text colour and the font name.
void frmPreference::takeLook(bool primary, const PanelAppearance& look) {
    SSPanel* preview = primary ? panels_[2] : panels_[3];
    QLabel* label = primary ? Label1 : Label2;
    preview->setForeColor(look.ForeColor);
    preview->setBackColor(look.BackColor);
    preview->setFloodColor(look.FloodColor);
    preview->setFont3D(look.Font3D);
    preview->setFontName(look.FontName);
    SetLabelColour(label, look.ForeColor);
    SetLabelFontName(label, look.FontName);
}

void frmPreference::GetCurrent() {
    // Two sources feed the controls: looks, styles, drives, quick-launch kind and tray icon come
    // from the running panel, while the warning, the start-up position and the accessories come
    // from the store. The first group therefore shows what is in effect now, even where the store
    // holds something else.
    const PanelState& live = panel_.state();
    const SettingsStore& store = panel_.store();

    // 1 to 3: the primary row.
    const PanelAppearance primary = panel_.GetPanelAppearance(PanelRow::Primary);
    takeLook(true, primary);
    options_[Font3DOption(primary.Font3D, {23, 2, 1})]->setValue(true);
    checks_[34]->setValue(live.CurrentPFlood);
    options_[FontOption(primary.FontName, {31, 32, 33})]->setValue(true);
    for (int i = 0; i < 5; ++i) SelectItem(combos_[kPrimaryDriveLists[i]], live.PDriveRoots[i].left(1));
    turnOnStyle(kPrimaryStyleOptions, live.CurrentPStyle);

    // 4 to 6: the secondary row.
    bool iconShown = false;
    const PanelAppearance secondary = panel_.GetPanelAppearance(PanelRow::Secondary, &iconShown);
    takeLook(false, secondary);
    panels_[4]->setBackColor(secondary.BackColor);
    options_[Font3DOption(secondary.Font3D, {24, 10, 9})]->setValue(true);
    checks_[35]->setValue(live.CurrentSFlood);
    options_[FontOption(secondary.FontName, {34, 35, 36})]->setValue(true);
    SelectItem(combos_[10], live.SDriveRoot.left(1));
    turnOnStyle(kSecondaryStyleOptions, live.CurrentSStyle);

    // 7: the quick-launch kind.
    for (const KindOnLoad& k : kKindsOnLoad) {
        if (live.QuickLaunchKind != QLatin1String(k.kind)) continue;
        options_[k.option]->setValue(true);
        if (k.fromStore) {
            lstApp->setEditText(store.Read(kSecondary, QStringLiteral("CustomApp"), QStringLiteral("Windows Explorer")));
            txtPath->setText(store.Read(kSecondary, QStringLiteral("CustomPath"), QStringLiteral("c:\\Windows\\Explorer.exe")));
        }
        // Comes after the name, not before: setting the text of lstApp can run pickIconByName
        // through currentTextChanged, and the icon of the loaded kind must have the last word.
        setPreviewIcon(k.icon);
        break;
    }
    // 8: the icon shown or hidden.
    checks_[33]->setValue(iconShown);
    // Called by hand so that the dependent controls follow the loaded value whether or not
    // setValue reports a click; the same goes for warningClicked and adjustClicked below.
    quickLaunchShownClicked();
    // Check 36 is worked out from the menu and not from the store: a mnuExplorer caption other
    // than "Windows &Explorer" ticks it.
    if (iconShown && options_[29]->Value())
        checks_[36]->setValue(panel_.menu().Caption(QStringLiteral("mnuExplorer")) != kExplorerCaption);

    // 9: the low-disk warning.
    const bool warn = ReadSwitch(store, kWarn, QStringLiteral("Warn"), QStringLiteral("No"));
    checks_[3]->setValue(warn);
    warningClicked();
    // Drive and capacity are read only with the warning on; otherwise the lists keep the C and 50
    // of FillCombo.
    if (warn) {
        SelectItem(combos_[11], store.Read(kWarn, QStringLiteral("WarnDrive"), QStringLiteral("C")));
        SelectItem(combos_[12], QString::number(ReadInteger(store, kWarn, QStringLiteral("WarnCapacity"), 50)));
    }
    // 10: the start-up position.
    const bool adjust = ReadSwitch(store, kWarn, QStringLiteral("Adjust"), QStringLiteral("No"));
    checks_[16]->setValue(adjust);
    adjustClicked();
    if (adjust) {
        // A number outside 1 to 6 matches no anchor and leaves the options as they were. Numbers
        // and options do not run in step: 5 is option 25, but 6 is option 22.
        const int anchor = ReadInteger(store, kWarn, QStringLiteral("AdjustStyle"), 1);
        for (const Anchor& a : kAnchors)
            if (a.number == anchor) options_[a.option]->setValue(true);
    }
    // 11: the notification-area icon, as it is now.
    checks_[37]->setValue(live.TrayState == QLatin1String("On"));
    // 12: the accessories.
    for (const auto& box : kAccessoryBoxes) {
        const QString key = QString::fromLatin1(box.key);
        // The panel's own table supplies the default for a box with no stored value: Yes when it
        // has the key and marks it as shown, No when it marks it otherwise or lacks the key.
        const auto entry = std::find_if(kAccessories.begin(), kAccessories.end(),
                                        [&](const AccessoryEntry& a) { return key == QLatin1String(a.key); });
        const bool shown = entry != kAccessories.end() && entry->shownInPreferences;
        checks_[box.box]->setValue(
            ReadSwitch(store, kAccessoriesSection, key, shown ? QStringLiteral("Yes") : QStringLiteral("No")));
    }
}

// Turns on the option of a style, with its list at the style's item; no option for any other.
template <size_t N>
void frmPreference::turnOnStyle(const StyleOption (&rows)[N], int style) {
    for (const StyleOption& row : rows) {
        // For primary style 14 the row with firstStyle 12 and count 4 covers 12 to 15, so list 2
        // goes to index 14 - 12 = 2, "19:59:45". This needs the samples to stand in style order. A
        // row with a single style leaves its list alone, because there the list picks a drive.
        if (style < row.firstStyle || style >= row.firstStyle + row.count) continue;
        if (row.count > 1) combos_[row.list]->setCurrentIndex(style - row.firstStyle);
        options_[row.option]->setValue(true);
        return;
    }
}

void frmPreference::applyPlatformCaptions() {
    const std::optional<PlatformVersion> version = PlatformId(*panel_.platform().system);
    if (!version) return;
    if (version->platformId == 1) {
        frames_[9]->setCaption(kFrame9Caption + QStringLiteral(" (Windows 95)"));
    } else if (version->platformId == 2) {
        frames_[9]->setCaption(kFrame9Caption + QStringLiteral(" (Windows NT)"));
        for (const AccessoryBox& a : kAccessoryBoxes) {
            // On Windows NT "Defrag" disables box 6 and its second line, panel 7, while "ScanDisk"
            // has no second line and disables box 27 alone. Only the enabled state changes here,
            // not the ticks that GetCurrent loaded.
            if (a.onNT) continue;
            checks_[a.box]->setEnabled(false);
            if (a.secondPanel) panels_[a.secondPanel]->setEnabled(false);
        }
    }
}

void frmPreference::applyTahoma() {
    options_[33]->setEnabled(true);
    options_[36]->setEnabled(true);
    // Panels 2 and 3 must stay out of this list: they preview the font chosen for each row, which
    // takeLook has already set.
    std::vector<QWidget*> controls;
    for (int n = 1; n <= 36; ++n) controls.push_back(options_[n]);
    for (int n = 1; n <= 37; ++n) controls.push_back(checks_[n]);
    for (int n = 1; n <= 13; ++n) controls.push_back(combos_[n]);
    for (int n : {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}) controls.push_back(panels_[n]);
    for (int n : {1, 2, 3, 4, 9, 10, 12}) controls.push_back(commands_[n]);
    controls.insert(controls.end(), {lstApp, txtPath, TabStrip1});
    for (QWidget* w : controls) SetFamily(w, kTahoma);
    placeListsInCaptions();
}

// --- pages --------------------------------------------------------------------------------

void frmPreference::TabStrip1_Click() {
    SSPanel* pages[] = {SSPrimary, SSSecondary, SSLow, SSAccessories};
    // Counted from 1, so item 1 is pages[0]; a number outside 1 to 4 leaves the visible page as it
    // is.
    const int selected = TabStrip1->SelectedItem();
    if (selected >= 1 && selected <= 4) showPage(pages[selected - 1]);
}

void frmPreference::showPage(SSPanel* page) {
    for (SSPanel* p : {SSPrimary, SSSecondary, SSLow, SSAccessories}) p->setVisible(p == page);
}

// --- ways out -----------------------------------------------------------------------------

// The check runs again only when it is stored as on, with the stored drive and threshold.
void frmPreference::restartLowDiskCheckFromStore() {
    const SettingsStore& store = panel_.store();
    if (!ReadSwitch(store, kWarn, QStringLiteral("Warn"), QStringLiteral("No"))) return;
    panel_.StartLowDiskCheck(ReadDriveRoot(store, kWarn, QStringLiteral("WarnDrive"), QStringLiteral("C")).left(1),
                             ReadInteger(store, kWarn, QStringLiteral("WarnCapacity"), 20));
}

void frmPreference::closeWithoutApplying() {
    if (unloaded_) return;
    restartLowDiskCheckFromStore();
    unload();
}

void frmPreference::unload() {
    // Set before done(), so that a close event raised by it finds the flag and does not start the
    // low-disk check a second time. A caller has to settle that check before coming here.
    unloaded_ = true;
    done(0);
}

void frmPreference::showHelp() { ShowHelpTopic(*CommonDialog1, kHelpContext); }

void frmPreference::keyPressEvent(QKeyEvent* event) {
    // Escape and Enter close nothing here.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Passed on, Escape would reject the dialog without going through closeWithoutApplying,
        // which starts the low-disk check again from the store.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Closed by the window system: as the close box, so the low-disk check is not lost.
void frmPreference::closeEvent(QCloseEvent* event) {
    if (!unloaded_) {
        restartLowDiskCheckFromStore();
        unloaded_ = true;
    }
    QDialog::closeEvent(event);
}
