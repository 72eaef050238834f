// The controls of the pages: the style options and lists with the preview rows they drive, the
// colours, the font, the flood bars, the quick-launch icon, the warning and the position.
// Nothing here reaches the panel or the store.
#include "common/CommonDialog.h"
#include "controls/SSControls.h"
#include "controls/Twips.h"
#include "controls/VbColor.h"
#include "panel/LabelLook.h"
#include "preferences/PreferenceTables.h"
#include "preferences/frmPreference.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace prefs;

namespace {
// A colour button: what it shows preset, and what takes the chosen colour.
enum class Target { PrimaryText, PrimaryBack, PrimaryFlood, SecondaryText, SecondaryBack, SecondaryFlood };
// Pairs a command button's index with the colour it changes. chooseColour searches this table, so
// a new colour button needs a row here before it is wired to that method.
constexpr std::pair<int, Target> kColourButtons[] = {
    {1, Target::PrimaryText},   {2, Target::PrimaryBack},   {9, Target::PrimaryFlood},
    {3, Target::SecondaryText}, {4, Target::SecondaryBack}, {10, Target::SecondaryFlood},
};
}  // namespace

// Builds the preview text from the row's sample kind and the text showing in its combo boxes at
// the moment of the call. With "C" selected, DiskFree gives "Drive C" followed by the row's own
// text.
QString frmPreference::sampleText(const StyleOption& row) const {
    auto choice = [this](int list) { return combos_[list]->currentText(); };
    const QString text = QString::fromLatin1(row.text);
    switch (row.sample) {
    case Sample::List: return choice(row.list);
    case Sample::Fixed: return text;
    case Sample::DiskFree: return QStringLiteral("Drive ") + choice(row.list) + text;
    case Sample::TimeAndDisk: return QStringLiteral("7:59 PM / ") + choice(row.list) + text;
    // A row of this kind must name three lists, in display order. With C, D and E selected the
    // result is "C:386 ~ D:150 ~ E:93".
    case Sample::ThreeDrives:
        return choice(row.lists[0]) + QStringLiteral(":386 ~ ") + choice(row.lists[1]) + QStringLiteral(":150 ~ ") +
               choice(row.lists[2]) + QStringLiteral(":93");
    }
    return text;
}

// Brings one preview row in line with a newly chosen style. The primary row is panels_[2] with
// Label1 and checks_[34], the secondary is panels_[3] with Label2 and checks_[35]; listChosen,
// showFlood and chooseColour use the same sets, so a change to one must be made in all.
void frmPreference::styleChosen(bool primary, const StyleOption& row) {
    SSPanel* preview = primary ? panels_[2] : panels_[3];
    QLabel* label = primary ? Label1 : Label2;
    SSCheck* floodBox = primary ? checks_[34] : checks_[35];
    // 1. Its own lists, and no other.
    auto enableLists = [&](const auto& lists) {
        // Walks every list of this side, so those the previous style had enabled are switched off
        // in the same pass.
        for (int list : lists)
            combos_[list]->setEnabled(std::find(row.lists.begin(), row.lists.end(), list) != row.lists.end());
    };
    if (primary)
        enableLists(kPrimaryLists);
    else
        enableLists(kSecondaryLists);
    // 2 and 3.
    const QString sample = sampleText(row);
    preview->setCaption(sample);
    // The tick itself is not touched, so the user's choice counts again when a style with a flood
    // is picked.
    floodBox->setEnabled(row.floodPercent > 0);
    // 4. The bar and its overlay follow the box; a style without a flood shows neither.
    if (row.floodPercent > 0) {
        label->setText(sample);
        preview->setFloodPercent(row.floodPercent);
        showFlood(primary);
    } else {
        // Switched off directly instead of through showFlood, because the box may still be ticked
        // and showFlood would then turn the bar on.
        preview->setFloodType(0);
        label->setVisible(false);
    }
}

// A list does not look at the option that is on: it is enabled only while its option is.
void frmPreference::listChosen(bool primary, const StyleOption& row) {
    const QString sample = sampleText(row);
    (primary ? panels_[2] : panels_[3])->setCaption(sample);
    // The overlay text is renewed even while the label is hidden, so it is already right when
    // showFlood makes it visible.
    if (row.floodPercent > 0) (primary ? Label1 : Label2)->setText(sample);
}

// Reads the tick alone and does not check whether the style has a flood; the caller must know
// that, as styleChosen does.
void frmPreference::showFlood(bool primary) {
    const bool on = (primary ? checks_[34] : checks_[35])->Value();
    (primary ? panels_[2] : panels_[3])->setFloodType(on ? 1 : 0);
    (primary ? Label1 : Label2)->setVisible(on);
}

void frmPreference::chooseColour(int button) {
    Target target{};
    for (const auto& [n, t] : kColourButtons)
        if (n == button) target = t;
    // Depends on the order of Target: the three primary values must stay ahead of the secondary
    // ones.
    const bool primary = target <= Target::PrimaryFlood;
    SSPanel* preview = primary ? panels_[2] : panels_[3];
    qint32 preset = 0;
    switch (target) {
    case Target::PrimaryText:
    case Target::SecondaryText: preset = preview->ForeColor(); break;
    case Target::PrimaryBack:
    case Target::SecondaryBack: preset = preview->BackColor(); break;
    case Target::PrimaryFlood:
    case Target::SecondaryFlood: preset = preview->FloodColor(); break;
    }
    // With this set, ShowColor returns false on a cancel, and the test below can leave the preview
    // untouched.
    CommonDialog1->setCancelError(true);
    CommonDialog1->setColor(preset);
    // This flag makes the dialog open on the preset colour; without it the preset would be
    // ignored.
    CommonDialog1->setFlags(CommonDialog::cdlCCRGBInit);
    if (!CommonDialog1->ShowColor()) return;  // cancelled: nothing changes
    const qint32 colour = CommonDialog1->Color();
    switch (target) {
    case Target::PrimaryText:
    case Target::SecondaryText:
        preview->setForeColor(colour);
        // The overlay label repeats the panel's caption, so both must have the same text colour.
        SetLabelColour(primary ? Label1 : Label2, colour);
        break;
    case Target::PrimaryBack: preview->setBackColor(colour); break;
    case Target::SecondaryBack:
        preview->setBackColor(colour);
        // panels_[4] shares the secondary row's background, here and in useSystemColour; changing
        // one without the other would leave two shades.
        panels_[4]->setBackColor(colour);
        break;
    case Target::PrimaryFlood:
    case Target::SecondaryFlood: preview->setFloodColor(colour); break;
    }
}

// The row takes the dialog's own background; unticking leaves it so and lets "Panel Colour"
// choose again.
void frmPreference::useSystemColour(bool primary) {
    const bool on = (primary ? checks_[1] : checks_[2])->Value();
    if (on) {
        if (primary) {
            panels_[2]->setBackColor(kButtonFace);
        } else {
            panels_[3]->setBackColor(kButtonFace);
            panels_[4]->setBackColor(kButtonFace);
        }
    }
    // Commands 2 and 4 are the two background entries of kColourButtons. They stay disabled while
    // the box is ticked, so a chosen colour cannot replace the system one.
    commands_[primary ? 2 : 4]->setEnabled(!on);
}

// --- quick launch -------------------------------------------------------------------------

void frmPreference::setCustomControlsEnabled(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{commands_[12], panels_[23], panels_[21], checks_[36], lstApp,
                                                       txtPath})
        w->setEnabled(on);
}

void frmPreference::quickLaunchShownClicked() {
    const bool shown = checks_[33]->Value();
    frames_[8]->setEnabled(shown);
    for (int option : {11, 17, 29}) options_[option]->setEnabled(shown);
    if (shown) {
        // The custom controls come back only if option 29 is the selected kind; with option 11 or
        // 17 they have no use.
        if (options_[29]->Value()) setCustomControlsEnabled(true);
        // Makes room for the icon by moving the left edge while the right edge stays put: 795 +
        // 1620 and 480 + 1935 are both 2415 twips. Change left and width together.
        Twips(panels_[3]).setLeft(795);
        Twips(panels_[3]).setWidth(1620);
        Twips(Label2).setWidth(1575);
    } else {
        checks_[36]->setEnabled(false);
        Twips(panels_[3]).setLeft(480);
        Twips(panels_[3]).setWidth(1935);
        Twips(Label2).setWidth(1860);
    }
}

void frmPreference::quickLaunchKindChosen(int option) {
    if (option == 29) {
        pickIconByName();
        setCustomControlsEnabled(true);
        return;
    }
    // Option 29 has returned above, so whatever is not 11 gets kControlIcon.
    setPreviewIcon(option == 11 ? kExplorerIcon : kControlIcon);
    setCustomControlsEnabled(false);
}

void frmPreference::pickIconByName() {
    // The fallback when the list's text matches no entry of kNamedIcons.
    int icon = kExplorerIcon;
    for (const NamedIcon& n : kNamedIcons)
        if (lstApp->currentText() == QLatin1String(n.name)) icon = n.image;
    setPreviewIcon(icon);
}

void frmPreference::setPreviewIcon(int image) {
    // An image number without an entry gives a null pointer, and the preview keeps its current
    // picture.
    if (QLabel* source = images_.value(image)) images_[3]->setPixmap(source->pixmap());
}

void frmPreference::browse() {
    CommonDialog1->setCancelError(true);
    CommonDialog1->setDialogTitle(QStringLiteral("Browse..."));
    CommonDialog1->setFilter(QStringLiteral("All Files (*.*)|*.*|Executable Files (*.exe)|*.exe"));
    // Filter indexes start at 1, so 2 preselects the executable files.
    CommonDialog1->setFilterIndex(2);
    if (!CommonDialog1->ShowOpen()) return;  // cancelled: nothing changes
    txtPath->setText(CommonDialog1->FileName().toLower());
    lstApp->setFocus();
}

// --- warning and position -----------------------------------------------------------------

void frmPreference::warningClicked() {
    const bool on = checks_[3]->Value();
    for (QWidget* w : std::initializer_list<QWidget*>{frames_[7], panels_[5], combos_[11], combos_[12]})
        w->setEnabled(on);
}

void frmPreference::adjustClicked() {
    const bool on = checks_[16]->Value();
    frames_[10]->setEnabled(on);
    panels_[6]->setEnabled(on);
    // Only the enabled state changes; the selected anchor is kept while the options are off.
    for (const Anchor& a : kAnchors) options_[a.option]->setEnabled(on);
}
