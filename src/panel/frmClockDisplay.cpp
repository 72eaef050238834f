// The panel window's display: the two rows every second, the saved settings and the panel
// operations that change what the rows show.
#include "controls/SSControls.h"
#include "controls/Twips.h"
#include "controls/VbColor.h"
#include "panel/Accessories.h"
#include "panel/DisplayStyles.h"
#include "panel/LabelLook.h"
#include "panel/QuickLaunchKinds.h"
#include "panel/frmClock.h"
#include "panel/frmMenu.h"
#include "platform/Platform.h"
#include <QLabel>
#include <optional>

namespace {
const QString kPrimary = QStringLiteral("Primary");
const QString kSecondary = QStringLiteral("Secondary");

// The Font3D values the rows know; anything else is the reader's default.
int readFont3D(const SettingsStore& s, const QString& section) {
    // Only 0 to 4 pass: a stored 7 comes back as 3, the same as a missing entry.
    const int v = ReadInteger(s, section, QStringLiteral("Font3D"), 3);
    return (v >= 0 && v <= 4) ? v : 3;
}
}  // namespace

// --- display ------------------------------------------------------------------------------

namespace {
// What one tick asks of the system, and only when a style that shows asks for it: the memory
// at most once, each drive afresh.
DisplayFacts tickFacts(Platform& platform, std::optional<MemoryStatus>& memory) {
    // The clock is read once, here, but memory and drives are read when a style calls for them.
    // Both lambdas hold references, so the facts must not outlive the platform or the caller's
    // optional.
    return {platform.clock->now(),
            [&platform, &memory] {
                // emplace fills the optional before the outcome is known, so a failed reading
                // counts as taken: it is replaced by a default MemoryStatus and not tried again
                // with this optional.
                if (!memory && !platform.memory->status(memory.emplace())) *memory = MemoryStatus{};
                return *memory;
            },
            [&platform](const QString& root) {
                DiskSpace s;
                // A failed query may have filled part of s, so it is reset to a default DiskSpace
                // before the row sees it.
                if (!platform.drives->space(root, s)) s = DiskSpace{};
                return s;
            }};
}
}  // namespace

void frmClock::Timer1_Timer() {
    // The tip of a hidden panel follows its primary row, a tick behind.
    if (state_.TrayState == QLatin1String("On") && !panelShown_) {
        // The stored text goes out before the current caption replaces it. That caption is still
        // the one from before this tick, because the primary row is formatted further down.
        platform_.tray->setTip(trayTip_);
        trayTip_ = SSPanel1->Caption();
    }

    // Declared here so that it outlives the facts that refer to it. Both rows then share one
    // memory reading, and the next tick starts with an empty optional and asks again.
    std::optional<MemoryStatus> memory;
    const DisplayFacts facts = tickFacts(platform_, memory);
    // A style for which PrimaryDisplay returns nothing leaves the caption, overlay and flood as
    // they stand.
    if (auto row = PrimaryDisplay(state_.CurrentPStyle, facts, state_.PDriveRoots)) {
        // The overlay first: a change of it and of the row under it is then painted in one pass.
        if (row->overlay) {
            Label1->setText(row->text);
            // Set again only when it changed: a new palette costs more than the whole format.
            if (Label1->palette().color(QPalette::WindowText) != VbColorToQColor(SSPanel1->ForeColor()))
                SetLabelColour(Label1, SSPanel1->ForeColor());
        }
        if (row->floodPercent) SSPanel1->setFloodPercent(*row->floodPercent);
        SSPanel1->setCaption(row->text);
    }
    // While closed the second row lies under the first, unseen: nothing is asked for it until
    // it opens, and opening it formats it at once.
    if (SecondRowOut()) formatSecondRow(facts);
    // Fitted after the captions are set, so that the width is judged on this tick's texts and not
    // on the previous ones.
    fitPanelWidth(SecondRowOut());
}

// Open or closed is read from the window's height, not from a flag: 300 twips or less counts as
// closed. Code that changes the panel's height therefore also decides whether Timer1_Timer formats
// the second row.
bool frmClock::SecondRowOut() { return Twips(this).Height() > 300; }

// Formats without asking SecondRowOut and passes true to the width fit, so the second row's text
// counts even while the window still has its closed height. It takes its own readings, independent
// of the last tick's.
void frmClock::RefreshSecondRow() {
    std::optional<MemoryStatus> memory;
    formatSecondRow(tickFacts(platform_, memory));
    fitPanelWidth(true);
}

// Only text and flood percentage change here. Label2's colour and font are set along with the
// panel's, in GetSaved and SetPanelAppearance.
void frmClock::formatSecondRow(const DisplayFacts& facts) {
    if (auto row = SecondaryDisplay(state_.CurrentSStyle, facts, state_.SDriveRoot)) {
        if (row->overlay) Label2->setText(row->text);
        if (row->floodPercent) SSPanel2->setFloodPercent(*row->floodPercent);
        SSPanel2->setCaption(row->text);
    }
}

// Brings flood type and overlay into line with the state on each tick. SetPStyle and SetSStyle
// only record the style, so a switch between a flooding and a plain style takes visible effect
// here.
void frmClock::Timer4_Timer() {
    const auto floodSwitch = [](SSPanel* panel, QLabel* label, int style, int styles, bool floods, bool wanted) {
        // A style outside 1 to the row's count, which GetSaved can take over from the store,
        // leaves the row's flood and overlay untouched.
        if (style < 1 || style > styles) return;
        // Both must hold: with the flood wanted but a style that has none, the type becomes 0 and
        // the overlay is hidden. The wish itself stays in the state and applies again once a
        // flooding style is chosen.
        const bool on = floods && wanted;
        panel->setFloodType(on ? 1 : 0);
        label->setVisible(on);
    };
    floodSwitch(SSPanel1, Label1, state_.CurrentPStyle, kPrimaryStyles, PrimaryFloods(state_.CurrentPStyle),
                state_.CurrentPFlood);
    floodSwitch(SSPanel2, Label2, state_.CurrentSStyle, kSecondaryStyles, SecondaryFloods(state_.CurrentSStyle),
                state_.CurrentSFlood);
}

// --- saved settings -----------------------------------------------------------------------

void frmClock::GetSaved() {
    const qint32 windowBack = kButtonFace;
    // 1. The primary row's look.
    SSPanel1->setForeColor(ReadColour(store_, kPrimary, QStringLiteral("ForeColor"), 0));
    SSPanel1->setBackColor(ReadColour(store_, kPrimary, QStringLiteral("BackColor"), kLightGrey));
    SSPanel1->setFloodColor(ReadColour(store_, kPrimary, QStringLiteral("FloodColor"), kLightBlue));
    // Label1 repeats the row's text over the flood, so it takes the colour from the panel just set
    // and not from a second read of the store.
    SetLabelColour(Label1, SSPanel1->ForeColor());
    SSPanel1->setFont3D(readFont3D(store_, kPrimary));
    SSPanel1->setFontName(store_.Read(kPrimary, QStringLiteral("FontName"), QStringLiteral("Arial")));
    SetLabelFontName(Label1, SSPanel1->FontName());
    // Must follow the BackColor read above, since it overrides that colour on the panel. The
    // stored BackColor is not changed.
    if (ReadTruth(store_, kPrimary, QStringLiteral("UseSystem"), false)) SSPanel1->setBackColor(windowBack);
    // 2 and 3.
    const char* defaults[5] = {"C", "C", "C", "D", "E"};
    // The setting names count from 1 and the array from 0: i = 3 reads PD4, with D as its default.
    for (int i = 0; i < 5; ++i)
        state_.PDriveRoots[i] =
            ReadDriveRoot(store_, kPrimary, QStringLiteral("PD%1").arg(i + 1), QString::fromLatin1(defaults[i]));
    // Kept as read, even when out of range. The check below only guards the menu: a stored style
    // beyond kPrimaryStyles leaves every primary style entry unchecked.
    state_.CurrentPStyle = ReadInteger(store_, kPrimary, QStringLiteral("PStyle"), 1);
    state_.CurrentPFlood = ReadTruth(store_, kPrimary, QStringLiteral("PFlood"), false);
    UncheckPStyles();
    if (state_.CurrentPStyle >= 1 && state_.CurrentPStyle <= kPrimaryStyles)
        menu_->SetChecked(QStringLiteral("mnuPStyle%1").arg(state_.CurrentPStyle), true);
    // 4. The secondary row's look and the icon panel.
    SSPanel2->setForeColor(ReadColour(store_, kSecondary, QStringLiteral("ForeColor"), 0));
    SSPanel2->setBackColor(ReadColour(store_, kSecondary, QStringLiteral("BackColor"), kLightGrey));
    SSPanel2->setFloodColor(ReadColour(store_, kSecondary, QStringLiteral("FloodColor"), kLightBlue));
    SetLabelColour(Label2, SSPanel2->ForeColor());
    // The icon panel has no colour setting of its own here; it follows the secondary row's
    // BackColor, and UseSystem below overrides both together.
    SSPanel3->setBackColor(ReadColour(store_, kSecondary, QStringLiteral("BackColor"), kLightGrey));
    SSPanel2->setFont3D(readFont3D(store_, kSecondary));
    SSPanel2->setFontName(store_.Read(kSecondary, QStringLiteral("FontName"), QStringLiteral("Arial")));
    SetLabelFontName(Label2, SSPanel2->FontName());
    if (ReadTruth(store_, kSecondary, QStringLiteral("UseSystem"), false)) {
        SSPanel3->setBackColor(windowBack);
        SSPanel2->setBackColor(windowBack);
    }
    // 5.
    state_.SDriveRoot = ReadDriveRoot(store_, kSecondary, QStringLiteral("SD1"), QStringLiteral("C"));
    state_.CurrentSStyle = ReadInteger(store_, kSecondary, QStringLiteral("SStyle"), 1);
    state_.CurrentSFlood = ReadTruth(store_, kSecondary, QStringLiteral("SFlood"), false);
    UncheckSStyles();
    if (state_.CurrentSStyle >= 1 && state_.CurrentSStyle <= kSecondaryStyles)
        menu_->SetChecked(QStringLiteral("mnuSStyle%1").arg(state_.CurrentSStyle), true);
    // 6. The quick-launch icon.
    if (!ReadSwitch(store_, kSecondary, QStringLiteral("QuickLaunch"), QStringLiteral("Yes"))) {
        // The kind is not looked at when the icon is off, so the empty string leaves
        // state_.QuickLaunchKind and the picture as they were.
        SetQuickLaunch(false, QString());
    } else {
        const QString kind = store_.Read(kSecondary, QStringLiteral("QuickLaunchIcon"), QStringLiteral("Explorer"));
        SetQuickLaunch(true, kind);
        // Only a known kind marked as file manager sets the Explorer entry's caption and command
        // line; with other kinds both stay as they are.
        if (const QuickLaunchKindRow* row = FindQuickLaunchKind(kind); row && row->fileManager) {
            // Replace chooses the caption alone. The command line is read from CustomPath either
            // way, with the Explorer path as its default.
            const bool replace = ReadSwitch(store_, kSecondary, QStringLiteral("Replace"), QStringLiteral("No"));
            SetExplorerReplacement(
                replace ? store_.Read(kSecondary, QStringLiteral("CustomApp"), QStringLiteral("Windows Explorer"))
                        : QStringLiteral("Windows &Explorer"),
                store_.Read(kSecondary, QStringLiteral("CustomPath"), QStringLiteral("c:\\windows\\explorer.exe")));
        }
    }
    // 7. The accessories.
    const QString accessories = QStringLiteral("Accessories");
    for (const AccessoryEntry& a : kAccessories) {
        const QString key = QString::fromLatin1(a.key);
        // shownAtStartup is merely the default for an accessory without a saved switch; a stored
        // value takes precedence over it.
        SetAccessoryVisible(key, ReadSwitch(store_, accessories, key,
                                            a.shownAtStartup ? QStringLiteral("Yes") : QStringLiteral("No")));
    }
}

// --- panel operations ---------------------------------------------------------------------

void frmClock::UncheckPStyles() {
    // Clears the whole group instead of the current entry, because GetSaved has already
    // overwritten CurrentPStyle when it calls this and the old entry is no longer known.
    for (int i = 1; i <= kPrimaryStyles; ++i) menu_->SetChecked(QStringLiteral("mnuPStyle%1").arg(i), false);
}

void frmClock::UncheckSStyles() {
    for (int i = 1; i <= kSecondaryStyles; ++i) menu_->SetChecked(QStringLiteral("mnuSStyle%1").arg(i), false);
}

// The style is not range-checked, so callers pass 1 to kPrimaryStyles. The row's text changes with
// the next tick of Timer1, and nothing is written to the store here.
void frmClock::SetPStyle(int style) {
    UncheckPStyles();
    menu_->SetChecked(QStringLiteral("mnuPStyle%1").arg(style), true);
    state_.CurrentPStyle = style;
}

void frmClock::SetSStyle(int style) {
    UncheckSStyles();
    menu_->SetChecked(QStringLiteral("mnuSStyle%1").arg(style), true);
    state_.CurrentSStyle = style;
}

// Applies the look to the controls only; saving it is left to the caller. The overlay label gets
// the same text colour and font as its panel, since both show the same text.
void frmClock::SetPanelAppearance(PanelRow row, const PanelAppearance& look, qint32 iconPanelColour) {
    SSPanel* panel = row == PanelRow::Primary ? SSPanel1 : SSPanel2;
    QLabel* label = row == PanelRow::Primary ? Label1 : Label2;
    panel->setForeColor(look.ForeColor);
    panel->setBackColor(look.BackColor);
    panel->setFloodColor(look.FloodColor);
    panel->setFont3D(look.Font3D);
    panel->setFontName(look.FontName);
    SetLabelColour(label, look.ForeColor);
    SetLabelFontName(label, look.FontName);
    // iconPanelColour is ignored for the primary row.
    if (row == PanelRow::Secondary) SSPanel3->setBackColor(iconPanelColour);
}

PanelAppearance frmClock::GetPanelAppearance(PanelRow row, bool* quickLaunchShown) const {
    const SSPanel* panel = row == PanelRow::Primary ? SSPanel1 : SSPanel2;
    // SetQuickLaunch gives the row a Left of 315 with the icon and 0 without, so the position
    // tells whether it is shown. For the primary row the caller's bool is not written.
    if (row == PanelRow::Secondary && quickLaunchShown) *quickLaunchShown = Twips(SSPanel2).Left() != 0;
    return {panel->ForeColor(), panel->BackColor(), panel->FloodColor(), panel->Font3D(), panel->FontName()};
}

void frmClock::SetQuickLaunch(bool shown, const QString& kind) {
    // The offset leaves 315 twips at the row's left for the icon. sizeRows has to come after it,
    // as the row's position has changed.
    Twips(SSPanel2).setLeft(shown ? 315 : 0);
    sizeRows();
    if (!shown) return;
    const QuickLaunchKindRow* row = FindQuickLaunchKind(kind);
    // An unknown kind still gets the space made above, but keeps the previous picture and the
    // previous state_.QuickLaunchKind.
    if (!row) return;
    // The picture is copied from a child label whose object name is the table's image entry. If
    // there is no such label the old picture stays, yet the kind is recorded all the same.
    if (auto* source = findChild<QLabel*>(QString::fromLatin1(row->image))) Image1->setPixmap(source->pixmap());
    state_.QuickLaunchKind = kind;
}

void frmClock::SetExplorerReplacement(const QString& caption, const QString& commandLine) {
    state_.ExplorerCustomPath = commandLine;
    menu_->SetCaption(QStringLiteral("mnuExplorer"), caption);
}

void frmClock::SetAccessoryVisible(const QString& key, bool shown) {
    // One key serves twice: GetSaved reads the switch under it, and with "mnu" in front it names
    // the menu entry. Renaming a key therefore affects both.
    menu_->SetVisible(QStringLiteral("mnu") + key, shown);
}
