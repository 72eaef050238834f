#pragma once
// The Preferences dialog: how the panel's two rows look and what they show, the quick-launch
// icon and the file manager that may replace Windows Explorer, the low-disk warning, the
// start-up position, the notification-area icon and the accessory entries of the main menu.
// Made afresh for each opening; loading and closing without applying write nothing.
#include <QDialog>
#include <QHash>
#include <array>
#include <optional>

class CommonDialog;
class QComboBox;
class QLabel;
class QLineEdit;
class SSCheck;
class SSCommand;
class SSFrame;
class SSOption;
class SSPanel;
class TabStrip;
class frmClock;
struct PanelAppearance;
namespace prefs {
struct StyleOption;
}

class frmPreference : public QDialog {
    Q_OBJECT
public:
    explicit frmPreference(frmClock& panel);
    ~frmPreference() override;

    // Centred, the position pictures cut to their upper part, the lists filled, the controls
    // set from the running panel and the store, the Windows version and the font test.
    void Form_Load();
    void FillCombo();
    void GetCurrent();

    // The two commits: "apply settings but don't save" and "apply and save settings".
    void ApplySettings();
    void ApplyAndSaveSettings();

    // The controls by their numbers: SSOption1..36, SSCheck1..37, Combo1..13, SSPanel1..28,
    // SSFrame1..11, SSCommand1..12, and the pictures Image1..4, 7..11, 40..42.
    SSOption* Option(int n) const { return options_.at(n); }
    SSCheck* Check(int n) const { return checks_.at(n); }
    QComboBox* Combo(int n) const { return combos_.at(n); }
    SSPanel* Panel(int n) const { return panels_.at(n); }
    SSFrame* Frame(int n) const { return frames_.at(n); }
    SSCommand* Command(int n) const { return commands_.at(n); }
    QLabel* Image(int n) const { return images_.value(n); }

    TabStrip* TabStrip1;
    SSPanel* SSPrimary;
    SSPanel* SSSecondary;
    SSPanel* SSLow;
    SSPanel* SSAccessories;
    QLabel* Label1;  // over the primary preview's flood bar
    QLabel* Label2;  // over the secondary preview's flood bar
    QComboBox* lstApp;
    QLineEdit* txtPath;
    CommonDialog* CommonDialog1;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // design
    void createControls();
    void createPrimaryPage();
    void createSecondaryPage();
    void createLowPage();
    void createAccessoriesPage();
    void placeListsInCaptions();
    void setDesignState();
    // wiring
    void wireEvents();

    // opening, loading and closing
    void TabStrip1_Click();
    void showPage(SSPanel* page);
    void takeLook(bool primary, const PanelAppearance& look);
    template <size_t N>
    void turnOnStyle(const prefs::StyleOption (&rows)[N], int style);
    void restartLowDiskCheckFromStore();
    void closeWithoutApplying();
    void unload();
    void showHelp();
    void applyPlatformCaptions();
    void applyTahoma();

    // the display pages and their preview
    void styleChosen(bool primary, const prefs::StyleOption& row);
    void listChosen(bool primary, const prefs::StyleOption& row);
    QString sampleText(const prefs::StyleOption& row) const;
    void showFlood(bool primary);
    void chooseColour(int button);
    void useSystemColour(bool primary);

    // quick launch, warning, position
    void quickLaunchShownClicked();
    void setCustomControlsEnabled(bool on);
    void quickLaunchKindChosen(int option);
    void pickIconByName();
    void setPreviewIcon(int image);
    void browse();
    void warningClicked();
    void adjustClicked();

    // committing
    void applyPreferences(bool save);
    bool quickLaunchRefused();
    bool accessoriesRefused(bool save);
    bool saveSettings(std::optional<int> pStyle, std::optional<int> sStyle);
    std::optional<int> primaryStyleNumber() const;
    std::optional<int> secondaryStyleNumber() const;
    QString quickLaunchKind() const;
    void applyToPanel(std::optional<int> pStyle, std::optional<int> sStyle);

    frmClock& panel_;
    std::array<SSOption*, 37> options_{};
    std::array<SSCheck*, 38> checks_{};
    std::array<QComboBox*, 14> combos_{};
    std::array<SSPanel*, 29> panels_{};
    std::array<SSFrame*, 12> frames_{};
    std::array<SSCommand*, 13> commands_{};
    QHash<int, QLabel*> images_;
    bool unloaded_ = false;
};
