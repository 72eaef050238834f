#include "launch/frmConfigure.h"
#include "common/CommonDialog.h"
#include "common/DesignHelpers.h"
#include "common/DialogChrome.h"
#include "common/SettingsStore.h"
#include "common/SystemHelpers.h"
#include "controls/SSControls.h"
#include "controls/Twips.h"
#include "controls/VbColor.h"
#include "panel/frmClock.h"
#include "platform/Platform.h"
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace {
// Colours are packed with red in the lowest byte, then green, then blue: 255 * 65536 is pure blue
// and 192 a dark red. The blinking timers compare these numbers to tell which half of the blink
// they are in.
constexpr qint32 kBlue = 255 * 65536;
constexpr qint32 kNavy = 128 * 65536;
constexpr qint32 kGreen = 128 * 256;
constexpr qint32 kDarkRed = 192;
constexpr qint32 kBlack = 0;
constexpr qint32 kWhite = 0xFFFFFF;
constexpr qint32 kButtonText = SystemColour(18);

// The layout is in twips, 1440 to the inch: 8415 by 6330 is 561 by 422 pixels at 96 dpi.
constexpr double kWidth = 8415;
constexpr double kHeight = 6330;
constexpr double kStripHeight = 280;
constexpr int kHelpContext = 6;

// Launch styles: Default, Maximised, Minimised.
constexpr qint16 kStyleNormal = 1;
// These values go unchanged into the table, the store and the program starter. A cleared position
// holds 0 instead.
constexpr qint16 kStyleMaximised = 3;
constexpr qint16 kStyleMinimised = 6;

const QString kNoDescription = QStringLiteral(
    "Please enter a description for this application before it is updated into the Launch Menu.");
const QString kBlankDescription = QStringLiteral(
    "Please enter a valid description for this application before it can be updated into the Launch Menu.");
const QString kBlankPath = QStringLiteral(
    "Please enter a valid path for this application before it can be updated into the Launch Menu.");
const QString kSaveFailed = QStringLiteral("The launch menu could not be saved.\r\r");

const QString kSansSerif = QStringLiteral("MS Sans Serif");
const QString kArial = QStringLiteral("Arial");
const QString kSmallFonts = QStringLiteral("Small Fonts");

// A text line on the background: flat, left aligned.
SSPanel* MakeText(QWidget* parent, const char* name, double left, double top, double width, double height,
                  const QString& caption, qint32 colour = kBlack) {
    auto* p =
        MakeRegularControl<SSPanel>(parent, QString::fromLatin1(name), left, top, width, height, caption);
    p->setBevelOuter(0);
    p->setAlignment(0);
    p->setForeColor(colour);
    return p;
}

QLineEdit* MakeBox(QWidget* parent, const QString& name, double left, double top, double width,
                   double height) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    // Disabled, it swallows the mouse as the other controls do: a click on it commits no open box.
    box->setAttribute(Qt::WA_NoMousePropagation);
    Twips(box).Move(left, top, width, height);
    SetDesignFont(box, kSansSerif, 8.25);
    QPalette pal = box->palette();
    // The base colour is set explicitly, so the box stays white whatever palette the application
    // uses.
    pal.setColor(QPalette::Base, VbColorToQColor(kWhite));
    box->setPalette(pal);
    return box;
}

// The picture at the top of the right side: a menu with a program being started from it.
QPixmap LaunchIcon() {
    QPixmap pm(32, 32);
    // A new QPixmap has undefined content, so it is cleared before drawing. Its 32 pixels match
    // the 480 twips of Image1 at 96 dpi.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0, 0, 0));
    p.setBrush(QColor(255, 255, 255));
    p.drawRect(3, 3, 18, 25);
    p.fillRect(4, 4, 17, 5, QColor(0, 0, 128));
    // Four grey bars, at y 12, 16, 20 and 24, for the entries of the drawn menu.
    for (int y = 12; y <= 24; y += 4) p.fillRect(7, y, 11, 2, QColor(128, 128, 128));
    p.setBrush(QColor(0, 128, 0));
    const QPointF arrow[] = {{16, 15}, {24, 15}, {24, 11}, {31, 18}, {24, 25}, {24, 21}, {16, 21}};
    p.drawPolygon(arrow, 7);
    return pm;
}

QString PositionName(const char* stem, int n) {
    return QStringLiteral("%1%2").arg(QLatin1String(stem)).arg(n);
}
}  // namespace

// The table is held by reference: edits go straight into the caller's items, which have to outlive
// the dialog.
frmConfigure::frmConfigure(frmClock& panel, LaunchItems& items)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint), panel_(panel), items_(items) {
    setObjectName(QStringLiteral("frmConfigure"));
    setWindowTitle(kAppName);
    setModal(true);
    // Controls and timers both have to exist before wireEvents, which connects to them.
    createControls();
    Clock& clock = *panel_.platform().clock;
    timer1_ = clock.makeTimer(true, 1000);
    timer2_ = clock.makeTimer(true, 500);
    // Starts disabled, unlike the other two; it is turned on by Update, Clear and ClearEdit.
    timer3_ = clock.makeTimer(false, 1500);
    wireEvents();
}

frmConfigure::~frmConfigure() {
    // The callbacks capture this. Emptying them first keeps a late tick from calling into a
    // destroyed dialog.
    for (VbTimer* t : {timer1_.get(), timer2_.get(), timer3_.get()}) t->onTimer({});
}

// --- design -------------------------------------------------------------------------------

void frmConfigure::createControls() {
    SetFormFont(this);
    Twips(this).Move(0, 0, kWidth, kHeight);
    SSPanel14 = AddTitleStrip(this, QStringLiteral("SSPanel14"), QStringLiteral("Configure Launch Menu"),
                              kWidth, kStripHeight);
    SetDesignFont(SSPanel14, kArial, 9, true);
    SSPanel12 = AddCloseBox(SSPanel14, QStringLiteral("SSPanel12"), [this] { reject(); });
    SSPanel1 = MakeRegularControl<SSPanel>(this, QStringLiteral("SSPanel1"), 0, kStripHeight, kWidth,
                                           kHeight - kStripHeight);

    // The positions, 360 twips apart; a box over a position covers its caption, not its mark.
    SSFrame1 = MakeRegularControl<SSFrame>(SSPanel1, QStringLiteral("SSFrame1"), 120, 90, 3390, 5880,
                                           QStringLiteral("Launch Menu Position"));
    SSFrame1->setFontBold(true);
    for (int n = 1; n <= kLaunchItemCount; ++n) {
        const double top = 360 + 360 * (n - 1);
        SSOption* option = MakeRegularControl<SSOption>(SSFrame1, PositionName("SSOption", n), 240, top, 3000,
                                                        255, kNoLaunchName);
        option->setForeColor(kButtonText);
        option->setFontBold(true);
        positions_[n - 1] = option;
    }
    for (int k = 1; k <= 2 * kLaunchItemCount; ++k) {
        const int n = (k - 1) % kLaunchItemCount + 1;
        QLineEdit* box = MakeBox(SSFrame1, PositionName("Text", k), 480, 360 + 360 * (n - 1), 2775, 285);
        box->setText(QStringLiteral("Text1"));
        box->setVisible(false);
        texts_[k - 1] = box;
    }

    const double right = 3630, rightWidth = kWidth - right - 120;
    Image1 = new QLabel(SSPanel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Twips(Image1).Move(right, 120, 480, 480);
    Image1->setPixmap(LaunchIcon());

    const double stepLeft = right + 600, stepWidth = kWidth - stepLeft - 120;
    SSPanel5 =
        MakeText(SSPanel1, "SSPanel5", stepLeft, 90, stepWidth, 420,
                 QStringLiteral("1.   Enter the full path of the application or click                  "
                                "'Browse...' to select a file."),
                 kNavy);
    SSPanel6 = MakeText(SSPanel1, "SSPanel6", stepLeft, 510, stepWidth, 225,
                        QStringLiteral("2.   Enter the description for the application."), kNavy);
    SSPanel7 = MakeText(SSPanel1, "SSPanel7", stepLeft, 735, stepWidth, 225,
                        QStringLiteral("3.   Select the desired Launch Style."), kNavy);
    SSPanel8 = MakeText(SSPanel1, "SSPanel8", stepLeft, 960, stepWidth, 420,
                        QStringLiteral("4.   Select the desired Launch Menu Position and         click the "
                                       "'Update' button."),
                        kNavy);

    const QString rule(46, QLatin1Char('_'));
    SSPanel9 = MakeText(SSPanel1, "SSPanel9", right, 1320, rightWidth, 240, rule);
    SSPanel11 =
        MakeText(SSPanel1, "SSPanel11", right, 1590, rightWidth, 360,
                 QStringLiteral("*    Click 'Clear' to clear a position; Double-click a position to edit    "
                                "        its Description; To edit its Path, right-click on its position."));
    SetDesignFont(SSPanel11, kSmallFonts, 6.75);
    SSPanel10 = MakeText(SSPanel1, "SSPanel10", right, 1950, rightWidth, 255,
                         QStringLiteral("**   When done , click 'Apply and save configurations'."), kNavy);
    SetDesignFont(SSPanel10, kSmallFonts, 6.75);
    SSPanel13 = MakeText(SSPanel1, "SSPanel13", right, 2175, rightWidth, 240, rule);
    // The rules' empty tops lie under the text above them.
    SSPanel9->lower();
    SSPanel13->lower();

    SSPanel3 = MakeText(SSPanel1, "SSPanel3", right, 2520, 1750, 255, QStringLiteral("Application Path:"));
    SSPanel3->setFontBold(true);
    SSPanel15 = MakeText(SSPanel1, "SSPanel15", right + 1750, 2520, rightWidth - 1750, 255,
                         QStringLiteral("(e.g. c:\\msoffice\\excel\\excel.exe)"));
    txtPath = MakeBox(SSPanel1, QStringLiteral("txtPath"), right, 2790, rightWidth, 315);

    SSPanel4 =
        MakeText(SSPanel1, "SSPanel4", right, 3195, 2700, 255, QStringLiteral("Application Description:"));
    SSPanel4->setFontBold(true);
    SSPanel16 = MakeText(SSPanel1, "SSPanel16", right + 2700, 3195, rightWidth - 2700, 255,
                         QStringLiteral("(e.g. Microsoft Excel)"));
    txtDescription = MakeBox(SSPanel1, QStringLiteral("txtDescription"), right, 3465, rightWidth, 315);

    SSFrame2 = MakeRegularControl<SSFrame>(SSPanel1, QStringLiteral("SSFrame2"), right, 3900, rightWidth, 630,
                                           QStringLiteral("Launch Style"));
    SSFrame2->setFontBold(true);
    optNormal = MakeRegularControl<SSOption>(SSFrame2, QStringLiteral("optNormal"), 240, 270, 1335, 255,
                                             QStringLiteral("Default"));
    optMinimised = MakeRegularControl<SSOption>(SSFrame2, QStringLiteral("optMinimised"), 1695, 270, 1335,
                                                255, QStringLiteral("Minimised"));
    optMaximised = MakeRegularControl<SSOption>(SSFrame2, QStringLiteral("optMaximised"), 3150, 270, 1335,
                                                255, QStringLiteral("Maximised"));

    const double buttonWidth = (rightWidth - 2 * 105) / 3;
    SSCommand3 = MakeRegularControl<SSCommand>(SSPanel1, QStringLiteral("SSCommand3"), right, 4650,
                                               buttonWidth, 495, QStringLiteral("Clear"));
    SSCommand6 =
        MakeRegularControl<SSCommand>(SSPanel1, QStringLiteral("SSCommand6"), right + buttonWidth + 105, 4650,
                                      buttonWidth, 495, QStringLiteral("Browse..."));
    SSCommand8 =
        MakeRegularControl<SSCommand>(SSPanel1, QStringLiteral("SSCommand8"), right + 2 * (buttonWidth + 105),
                                      4650, buttonWidth, 495, QStringLiteral("Update"));

    // The bottom bar.
    SSCommand1 = MakeRegularControl<SSCommand>(SSPanel1, QStringLiteral("SSCommand1"), right, 5430, 2655, 405,
                                               QStringLiteral("apply and save configurations"));
    SSCommand2 = MakeRegularControl<SSCommand>(SSPanel1, QStringLiteral("SSCommand2"), right + 2715, 5430,
                                               960, 405, QStringLiteral("cancel"));
    SSCommand5 = MakeRegularControl<SSCommand>(SSPanel1, QStringLiteral("SSCommand5"), right + 3735, 5430,
                                               rightWidth - 3735, 405, QStringLiteral("help"));
    for (SSCommand* c : {SSCommand1, SSCommand2, SSCommand5}) SetDesignFont(c, kArial, 9, true);

    Platform& platform = panel_.platform();
    CommonDialog1 = new CommonDialog(this, *platform.dialogs, *platform.help);
    CommonDialog1->setObjectName(QStringLiteral("CommonDialog1"));
}

// --- wiring -------------------------------------------------------------------------------

void frmConfigure::wireEvents() {
    timer1_->onTimer([this] { Timer1_Timer(); });
    timer2_->onTimer([this] { Timer2_Timer(); });
    timer3_->onTimer([this] { Timer3_Timer(); });

    for (SSPanel* surface :
         {SSPanel3, SSPanel4, SSPanel5, SSPanel6, SSPanel7, SSPanel8, SSPanel10, SSPanel15, SSPanel16})
        MakeDragSurface(surface, this);

    // The six buttons act when a mouse button is released over them and on a key.
    const std::pair<SSCommand*, void (frmConfigure::*)()> buttons[] = {
        {SSCommand8, &frmConfigure::updatePosition}, {SSCommand3, &frmConfigure::clearPosition},
        {SSCommand6, &frmConfigure::browse},         {SSCommand1, &frmConfigure::applyAndSave},
        {SSCommand2, &frmConfigure::reject},         {SSCommand5, &frmConfigure::help},
    };
    // The member pointer is copied into the lambda because the array is gone when this function
    // returns. The named copy is needed since a structured binding cannot be captured directly
    // before C++20.
    for (const auto& [button, action] : buttons)
        OnReleaseOrKey(button, [this, action = action] { (this->*action)(); });

    for (int n = 1; n <= kLaunchItemCount; ++n) {
        connect(Position(n), &SSControl::DblClick, this, [this, n] { openDescriptionBox(n); });
        // A left press reaches openPathBox too, which commits an open box and then returns. By the
        // time a double-click opens the description box, no other box is open.
        connect(Position(n), &SSControl::MouseDown, this,
                [this, n](const VbMouse& m) { openPathBox(n, m.button); });
    }
    // A click on one of these surfaces commits the open in-place box. The positions are not listed
    // because their press handler already calls ClearEdit.
    for (SSControl* c : std::initializer_list<SSControl*>{
             SSPanel1, SSPanel3, SSPanel4, SSPanel5, SSPanel6, SSPanel7, SSPanel8, SSPanel9, SSPanel10,
             SSPanel11, SSPanel14, SSPanel15, SSPanel16, SSFrame1, SSFrame2})
        connect(c, &SSControl::Click, this, [this] { ClearEdit(); });
}

void frmConfigure::keyPressEvent(QKeyEvent* event) {
    // Only the buttons and the close box close the editor: Escape and Enter do nothing here.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Returning without the base class matters: QDialog would reject on Escape and could press
        // a default button on Enter.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// --- behaviour ----------------------------------------------------------------------------

void frmConfigure::Form_Load() {
    CentreOnScreen(this, *panel_.platform().screen);
    // Read afresh from the store, replacing what a cancelled editor may have left in the table.
    ReadLaunchItems(panel_.store(), items_);
    for (int n = 1; n <= kLaunchItemCount; ++n) {
        const QString& name = items_[n - 1].LaunchName;
        Position(n)->setCaption(name);
        if (name != kNoLaunchName) showPositionLook(n, kBlue, false);
    }
    if (TahomaInstalled(*panel_.platform().system)) {
        std::vector<QWidget*> texts(texts_.begin(), texts_.end());
        texts.insert(texts.end(), positions_.begin(), positions_.end());
        texts.insert(texts.end(),
                     {optNormal, optMinimised, optMaximised, SSPanel5, SSPanel6, SSPanel7, SSPanel8,
                      SSPanel15, SSPanel16, txtPath, txtDescription, SSCommand3, SSCommand6, SSCommand8});
        // Just the family changes, so size and boldness stay as designed. The title, the bottom
        // bar and the Small Fonts notes are not in the list and keep their fonts.
        for (QWidget* w : texts) {
            QFont f = w->font();
            f.setFamily(QStringLiteral("Tahoma"));
            w->setFont(f);
        }
    }
    optNormal->setValue(true);
    // 0 means no step is known yet, so Timer2_Timer leaves the colours alone until Timer1_Timer
    // has looked at the boxes.
    guideStep_ = 0;
}

void frmConfigure::showPositionLook(int n, qint32 colour, bool bold) {
    Position(n)->setForeColor(colour);
    Position(n)->setFontBold(bold);
}

// Asks the option buttons themselves, so there is no second record to keep in step. Positions
// start at 1, which lets callers use 0 as false: with nothing selected, the table is not changed.
int frmConfigure::selectedPosition() const {
    for (int n = 1; n <= kLaunchItemCount; ++n)
        if (Position(n)->Value()) return n;
    return 0;
}

void frmConfigure::emptyBoxes() {
    txtPath->clear();
    txtDescription->clear();
    optNormal->setValue(true);
}

// "Update": path, description and style into the selected position.
void frmConfigure::updatePosition() {
    // Trimming serves the test alone; blanks around a real path are stored as typed. A missing
    // path just gets the focus, while a missing description also brings a beep and a message.
    if (txtPath->text().trimmed().isEmpty()) {
        txtPath->setFocus();
        return;
    }
    if (txtDescription->text().trimmed().isEmpty()) {
        UserDialogs& dialogs = *panel_.platform().dialogs;
        dialogs.beep();
        dialogs.messageBox(kNoDescription, vbExclamation, kAppName);
        txtDescription->setFocus();
        return;
    }
    // Minimised is what remains when neither of the other two options is set.
    const qint16 style = optNormal->Value()      ? kStyleNormal
                         : optMaximised->Value() ? kStyleMaximised
                                                 : kStyleMinimised;
    if (const int n = selectedPosition()) {
        Position(n)->setCaption(txtDescription->text());
        showPositionLook(n, kBlue, false);
        // Replaces the whole item, so no style or path of the previous program survives.
        items_[n - 1] = LaunchItem{txtDescription->text(), txtPath->text(), style};
    }
    emptyBoxes();
    txtPath->setFocus();
    timer3_->setEnabled(true);
}

// "Clear": the selected position emptied, keeping what the path box holds as its path.
void frmConfigure::clearPosition() {
    txtDescription->setText(kNoLaunchName);
    if (const int n = selectedPosition()) {
        Position(n)->setCaption(kNoLaunchName);
        showPositionLook(n, kBlack, true);
        // The marker name is what makes a position free: LoadLaunchMenu disables its entry, Launch
        // returns early and neither in-place box opens on it.
        items_[n - 1] = LaunchItem{kNoLaunchName, txtPath->text(), 0};
    }
    emptyBoxes();
    timer3_->setEnabled(true);
    txtPath->setFocus();
}

// "Browse...": a cancel gives back the dialog's last file name, which goes into the box all the same.
void frmConfigure::browse() {
    CommonDialog1->setDialogTitle(QStringLiteral("Launch Menu Executable"));
    CommonDialog1->setFilter(
        QStringLiteral("All Files (*.*)|*.*|Executable Files (*.exe)|*.exe|Batch Files (*.bat)|*.bat"));
    // The filters count from 1, so 2 preselects the executable files.
    CommonDialog1->setFilterIndex(2);
    CommonDialog1->ShowOpen();
    txtPath->setText(CommonDialog1->FileName().toLower());
    txtDescription->setFocus();
}

// All 45 keys, changed or not. A failed write keeps the editor open with every change in it.
void frmConfigure::applyAndSave() {
    SettingsStore& store = panel_.store();
    SettingsStore::Batch batch(store);
    bool written = true;
    for (int n = 1; written && n <= kLaunchItemCount; ++n) {
        const LaunchItem& item = items_[n - 1];
        written = store.Write(kLaunchSection, LaunchKey(n, "Name"), item.LaunchName) &&
                  store.Write(kLaunchSection, LaunchKey(n, "Path"), item.LaunchPath) &&
                  store.Write(kLaunchSection, LaunchKey(n, "Style"), QString::number(item.LaunchStyle));
    }
    if (!batch.commit() || !written) {
        UserDialogs& dialogs = *panel_.platform().dialogs;
        dialogs.beep();
        dialogs.messageBox(kSaveFailed + store.lastError(), vbExclamation, kAppName);
        return;
    }
    accept();
}

void frmConfigure::help() {
    ShowHelpTopic(*CommonDialog1, kHelpContext);
}

// --- the step guide and the save reminder -------------------------------------------------

void frmConfigure::Timer1_Timer() {
    // No text gives step 1, a path alone step 2, and both step 3. A description without a path
    // matches neither branch, so the step stays as it was: emptying the path at step 3 leaves it
    // at 3.
    const bool path = !txtPath->text().trimmed().isEmpty();
    const bool description = !txtDescription->text().trimmed().isEmpty();
    if (!path && !description)
        guideStep_ = 1;
    else if (path)
        guideStep_ = description ? 3 : 2;
}

void frmConfigure::Timer2_Timer() {
    struct Step {
        std::vector<SSControl*> blinking;   // the first one's colour decides
        std::vector<SSControl*> following;  // dark red with the text, else black
        std::vector<SSControl*> navy;
        std::vector<SSControl*> black;
    };
    // Also guards the index into the three steps below.
    if (guideStep_ < 1 || guideStep_ > 3) return;
    // The three steps cover the same ten controls between their four lists. A control added to one
    // step has to be placed in the others too, or it would keep its last colour when the step
    // changes.
    const Step steps[] = {
        {{SSPanel5},
         {SSPanel3, SSCommand6},
         {SSPanel6, SSPanel7, SSPanel8},
         {SSPanel4, SSFrame1, SSFrame2, SSCommand8}},
        {{SSPanel6},
         {SSPanel4},
         {SSPanel5, SSPanel7, SSPanel8},
         {SSPanel3, SSFrame1, SSFrame2, SSCommand6, SSCommand8}},
        {{SSPanel7, SSPanel8},
         {SSCommand8, SSFrame1, SSFrame2},
         {SSPanel5, SSPanel6},
         {SSPanel3, SSPanel4, SSCommand6}},
    };
    const Step& step = steps[guideStep_ - 1];
    for (SSControl* c : step.navy) c->setForeColor(kNavy);
    for (SSControl* c : step.black) c->setForeColor(kBlack);
    // The blink state is read from the control's own colour. Moving from step 1 to 2, SSPanel6 is
    // still navy from step 1's list, so the first tick turns it and SSPanel4 dark red; the next
    // gives navy and black.
    const bool lit = step.blinking.front()->ForeColor() == kNavy;
    for (SSControl* c : step.blinking) c->setForeColor(lit ? kDarkRed : kNavy);
    for (SSControl* c : step.following) c->setForeColor(lit ? kDarkRed : kBlack);
}

void frmConfigure::Timer3_Timer() {
    // SSPanel10 is created navy, so the first tick turns it and the save button green. The button
    // goes back to black, the text to navy.
    const bool lit = SSPanel10->ForeColor() == kNavy;
    SSPanel10->setForeColor(lit ? kGreen : kNavy);
    SSCommand1->setForeColor(lit ? kGreen : kBlack);
}

// --- in-place editing ---------------------------------------------------------------------

std::vector<QWidget*> frmConfigure::editorControls() const {
    // What an in-place edit locks. SSFrame1 with its positions, SSPanel1, SSPanel9, SSPanel11 and
    // the title strip are left out on purpose: they have to stay enabled so that a click on them
    // can end the edit.
    return {SSPanel3,  SSPanel4,   SSPanel5,   SSPanel6,   SSPanel7,       SSPanel8,     SSPanel10,
            SSPanel15, SSPanel16,  SSFrame2,   txtPath,    txtDescription, optMaximised, optMinimised,
            optNormal, SSCommand1, SSCommand2, SSCommand3, SSCommand5,     SSCommand6,   SSCommand8};
}

void frmConfigure::StartEdit() {
    // Stops the blinking during the edit. Timer1_Timer keeps running, so the step is current when
    // the colours resume.
    timer2_->setEnabled(false);
    timer3_->setEnabled(false);
    // With the buttons disabled, Update or the save button cannot run while a box holds text not
    // yet in the table.
    for (QWidget* w : editorControls()) w->setEnabled(false);
}

void frmConfigure::ClearEdit() {
    timer2_->setEnabled(true);
    timer3_->setEnabled(true);
    for (QWidget* w : editorControls()) w->setEnabled(true);
    // Looks for the open box; there is at most one, since both openers call ClearEdit first.
    // isHidden reports the box's own state, whereas isVisible would also depend on its parents
    // being shown.
    int k = 1;
    while (k <= 2 * kLaunchItemCount && Text(k)->isHidden()) ++k;
    if (k > 2 * kLaunchItemCount) return;
    QLineEdit* box = Text(k);
    const bool description = k <= kLaunchItemCount;
    // Box 17 is past the first 15, so it is the path of position 17 - 15 = 2.
    const int n = description ? k : k - kLaunchItemCount;
    // Blank text is refused with a message. The box closes and the table keeps its old value.
    if (box->text().trimmed().isEmpty()) {
        UserDialogs& dialogs = *panel_.platform().dialogs;
        dialogs.beep();
        dialogs.messageBox(description ? kBlankDescription : kBlankPath, vbExclamation, kAppName);
        box->setVisible(false);
        return;
    }
    if (description) {
        // The table and the caption change together, because openDescriptionBox takes its text
        // from the caption. A path is not displayed, so its branch changes the table alone.
        items_[n - 1].LaunchName = box->text();
        Position(n)->setCaption(box->text());
    } else {
        items_[n - 1].LaunchPath = box->text();
    }
    box->setVisible(false);
    timer3_->setEnabled(true);
}

void frmConfigure::openDescriptionBox(int n) {
    // Comes before the caption is read: the open box may belong to this same position, and its new
    // text has to be committed first.
    ClearEdit();
    if (Position(n)->Caption() == kNoLaunchName) return;
    // Follows the test for a free position, which would otherwise leave the controls disabled with
    // no box open.
    StartEdit();
    Text(n)->setText(Position(n)->Caption());
    Text(n)->setVisible(true);
    Text(n)->setFocus();
}

void frmConfigure::openPathBox(int n, int button) {
    ClearEdit();
    // Bit 2 is the right button. A left press has 1 & 2 = 0 and ends here, having only committed
    // an open box.
    if (!(button & 2) || Position(n)->Caption() == kNoLaunchName) return;
    StartEdit();
    QLineEdit* box = Text(n + kLaunchItemCount);
    // Read from the table after ClearEdit, so a second right-click on the same position shows the
    // path just entered.
    box->setText(items_[n - 1].LaunchPath);
    box->setVisible(true);
    box->setFocus();
}
