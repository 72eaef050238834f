#include "exploring/frmExploring.h"
#include "common/CommonDialog.h"
#include "common/DesignHelpers.h"
#include "common/DialogChrome.h"
#include "common/SettingsStore.h"
#include "common/SystemHelpers.h"
#include "controls/DriveList.h"
#include "controls/FolderList.h"
#include "controls/SSControls.h"
#include "controls/Twips.h"
#include "exploring/ExploringFolders.h"
#include "panel/frmClock.h"
#include "platform/Platform.h"
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPolygonF>
#include <cmath>
#include <functional>

namespace {
constexpr int kHelpContext = 11;
// The loading loop counts in the system's 16-bit integer: a count stored beyond it (an edit
// by hand) loads this many entries instead of running on without end.
constexpr double kMostLoaded = 32767;

const QString kSection = QStringLiteral("Exploring");
// Stands in for an entry whose key is missing, so that both lists still get one row for each k and
// stay aligned.
const QString kMissing = QStringLiteral("error");

// The limit of 20 is plain text here, while the code checks kExploringFolderCount; change the two
// together.
const QString kInstructions = QStringLiteral(
    "To add a folder to the Exploring menu, navigate to the folder and click the 'Add Folder' button. To "
    "delete any selected folder , select that folder from the list and click the 'Delete Folder' button. "
    "You may select up to 20 folders.");
const QString kNotMounted =
    QStringLiteral("This removable drive is not mounted (no disk).\r\rPlease insert a disk and try again.");

// A folder with a magnifying glass, for the dialog's icon.
QPixmap FolderPicture() {
    QPixmap pm(32, 32);
    // A new pixmap holds undefined pixels until it is filled, so this must come before any
    // drawing.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(128, 96, 0), 1));
    p.setBrush(QColor(255, 220, 96));
    p.drawRect(QRectF(2, 8, 24, 18));
    p.drawRect(QRectF(2, 5, 10, 4));
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(QColor(224, 240, 255));
    p.drawEllipse(QPointF(20, 18), 6, 6);
    p.drawLine(QPointF(24.5, 22.5), QPointF(30, 28));
    return pm;
}

// The arrow buttons' triangles.
QPixmap Triangle(bool up) {
    QPixmap pm(12, 8);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // y grows downwards, so the tip at (6, 0) points up and the tip at (6, 8) points down.
    const QPolygonF shape = up ? QPolygonF{{0, 8}, {12, 8}, {6, 0}} : QPolygonF{{0, 0}, {12, 0}, {6, 8}};
    p.drawPolygon(shape);
    return pm;
}

// A flat, bold, left-aligned label panel.
SSPanel* MakeLabel(QWidget* parent, const char* name, double left, double top, double width,
                   const QString& caption) {
    auto* label = MakeRegularControl<SSPanel>(parent, name, left, top, width, 255, caption);
    label->setBevelOuter(0);
    label->setAlignment(0);
    label->setFontBold(true);
    return label;
}

// Returns the widget under its own type, so that a new control can be placed and stored in its
// typed field in one statement.
template <typename Widget>
Widget* Place(Widget* w, const char* name, double left, double top, double width, double height) {
    w->setObjectName(QString::fromLatin1(name));
    Twips(w).Move(left, top, width, height);
    SetDesignFont(w, QStringLiteral("MS Sans Serif"), 8.25, false);
    return w;
}

}  // namespace

// The dialog has no parent widget, so whoever creates it must also destroy it, and it keeps a
// reference to the panel, which must outlive it. createControls already reads the platform through
// panel_, and wireEvents needs the controls to exist, so the order of the calls matters.
frmExploring::frmExploring(frmClock& panel)
    : QDialog(nullptr, Qt::Tool | Qt::FramelessWindowHint), panel_(panel) {
    setObjectName(QStringLiteral("frmExploring"));
    setWindowTitle(kAppName);
    setModal(true);
    createControls();
    Platform& platform = panel_.platform();
    CommonDialog1 = new CommonDialog(this, *platform.dialogs, *platform.help);
    CommonDialog1->setObjectName(QStringLiteral("CommonDialog1"));
    wireEvents();
}

frmExploring::~frmExploring() = default;

// --- design -------------------------------------------------------------------------------

void frmExploring::createControls() {
    SetFormFont(this);
    Twips(this).Move(0, 0, 5655, 6780);
    SSPanel1 = AddTitleStrip(this, QStringLiteral("SSPanel1"), QStringLiteral("exploring setup"), 5655, 280);
    SetDesignFont(SSPanel1, QStringLiteral("Arial"), 9, true);
    SSPanel11 = AddCloseBox(SSPanel1, QStringLiteral("SSPanel11"), [this] { unload(); });
    SetDesignFont(SSPanel11, QStringLiteral("MS Sans Serif"), 8.25, true);

    SSPanel14 = MakeRegularControl<SSPanel>(this, "SSPanel14", 0, 280, 5655, 6500);
    Image1 = new QLabel(SSPanel14);
    Image1->setObjectName(QStringLiteral("Image1"));
    Twips(Image1).Move(120, 120, 480, 480);
    Image1->setPixmap(FolderPicture());
    SSPanel5 = MakeRegularControl<SSPanel>(SSPanel14, "SSPanel5", 720, 120, 4815, 960, kInstructions);
    SSPanel5->setAlignment(0);
    SSPanel5->setBevelOuter(1);

    const Platform& platform = panel_.platform();
    SSPanel8 = MakeLabel(SSPanel14, "SSPanel8", 120, 1200, 2900, QStringLiteral("Current Drive:"));
    Drive1 =
        Place(new DriveList(*platform.drives, *platform.paths, SSPanel14), "Drive1", 120, 1470, 2900, 315);
    SSPanel3 = MakeLabel(SSPanel14, "SSPanel3", 120, 1860, 2900, QStringLiteral("Current Folder:"));
    Dir1 = Place(new FolderList(*platform.drives, *platform.paths, SSPanel14), "Dir1", 120, 2130, 2900, 1800);

    SSCommand1 = MakeRegularControl<SSCommand>(SSPanel14, "SSCommand1", 3180, 1470, 2355, 420,
                                               QStringLiteral("Add Folder"));
    SSCommand2 = MakeRegularControl<SSCommand>(SSPanel14, "SSCommand2", 3180, 1950, 2355, 420,
                                               QStringLiteral("Delete Folder"));
    SSCommand4 = MakeRegularControl<SSCommand>(SSPanel14, "SSCommand4", 3180, 2490, 1140, 375);
    SSCommand3 = MakeRegularControl<SSCommand>(SSPanel14, "SSCommand3", 4395, 2490, 1140, 375);
    SSCommand4->setPicture(Triangle(true));
    SSCommand3->setPicture(Triangle(false));
    for (SSCommand* b : {SSCommand1, SSCommand2, SSCommand4, SSCommand3}) b->setEnabled(false);

    SSPanel2 = MakeLabel(SSPanel14, "SSPanel2", 120, 4020, 5415, QStringLiteral("Selected Folders:"));
    // List2 lies under List1, the same place and size, and is never seen.
    List2 = Place(new QListWidget(SSPanel14), "List2", 120, 4290, 5415, 1290);
    List2->setVisible(false);
    List2->setFocusPolicy(Qt::NoFocus);
    List1 = Place(new QListWidget(SSPanel14), "List1", 120, 4290, 5415, 1290);
    for (QListWidget* list : {List1, List2}) list->setSelectionMode(QAbstractItemView::SingleSelection);

    SSPanel9 =
        MakeLabel(SSPanel14, "SSPanel9", 120, 5640, 2880, QStringLiteral("Number of selected folders:"));
    SSPanel7 = MakeRegularControl<SSPanel>(SSPanel14, "SSPanel7", 3000, 5640, 600, 255, QStringLiteral("0"));
    SSPanel7->setBevelOuter(0);
    SSPanel7->setAlignment(0);
    SSPanel4 = MakeLabel(SSPanel14, "SSPanel4", 120, 5925, 1560, QStringLiteral("Current Folder:"));
    SSPanel10 = MakeRegularControl<SSPanel>(SSPanel14, "SSPanel10", 1680, 5925, 3855, 255);
    SSPanel10->setBevelOuter(0);
    SSPanel10->setAlignment(0);

    SSCheck1 = MakeRegularControl<SSCheck>(SSPanel14, "SSCheck1", 120, 6150, 3300, 300,
                                           QStringLiteral("Show full path in Exploring menu"));
    SSCommand6 =
        MakeRegularControl<SSCommand>(SSPanel14, "SSCommand6", 3480, 6150, 660, 300, QStringLiteral("done "));
    SSCommand8 = MakeRegularControl<SSCommand>(SSPanel14, "SSCommand8", 4185, 6150, 660, 300,
                                               QStringLiteral("cancel"));
    SSCommand5 =
        MakeRegularControl<SSCommand>(SSPanel14, "SSCommand5", 4890, 6150, 645, 300, QStringLiteral("help"));
    for (SSCommand* b : {SSCommand6, SSCommand8, SSCommand5})
        SetDesignFont(b, QStringLiteral("Arial"), 9, true);
}

// --- wiring -------------------------------------------------------------------------------

void frmExploring::wireEvents() {
    connect(Drive1, &DriveList::Change, this, [this] { Drive1_Change(); });
    connect(Dir1, &FolderList::Change, this, [this] { Dir1_Change(); });
    connect(List1, &QListWidget::itemSelectionChanged, this, [this] { List1_Click(); });

    // Every button of this dialog acts on its click.
    const std::pair<SSCommand*, std::function<void()>> actions[] = {
        {SSCommand1, [this] { addFolder(); }},
        {SSCommand2, [this] { deleteFolder(); }},
        {SSCommand4, [this] { move(-1); }},
        {SSCommand3, [this] { move(+1); }},
        {SSCommand6, [this] { saveAndClose(); }},
        {SSCommand8, [this] { unload(); }},
        {SSCommand5, [this] { ShowHelpTopic(*CommonDialog1, kHelpContext); }},
    };
    // Each connection keeps its own copy of the action, so the local array may go when this method
    // returns.
    for (const auto& [button, action] : actions) connect(button, &SSControl::Click, this, action);
}

void frmExploring::keyPressEvent(QKeyEvent* event) {
    // Only the buttons close the dialog: Escape and Enter do nothing here.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// --- behaviour ----------------------------------------------------------------------------

void frmExploring::Form_Load() {
    Platform& platform = panel_.platform();
    CentreOnScreen(this, *platform.screen);
    const SettingsStore& store = panel_.store();
    // The value stays a double: 2.5 loads two entries, a negative count loads none, and 40000 is
    // cut to 32767. The menu's own limit is not applied here, so a longer stored list is loaded
    // and shown in full.
    const double items = std::min(ReadDouble(store, kSection, QStringLiteral("Items"), 0), kMostLoaded);
    for (int k = 1; k <= items; ++k) {
        List1->addItem(store.Read(kSection, QStringLiteral("EItem%1").arg(k), kMissing));
        List2->addItem(store.Read(kSection, QStringLiteral("EItems%1").arg(k), kMissing));
    }
    // Only the exact text "Yes" ticks the box; it is also the default passed for a missing key.
    SSCheck1->setValue(store.Read(kSection, QStringLiteral("FullPath"), QStringLiteral("Yes")) == "Yes");

    // The current folder unreadable: its drive's root, so that the list still opens somewhere.
    if (!Dir1->setPath(Drive1->Drive().left(2))) Dir1->setPath(Drive1->Drive().left(2) + u'\\');
    // The button starts disabled, so a list already at the limit simply leaves it off.
    if (List1->count() < kExploringFolderCount) SSCommand1->setEnabled(true);
    showCount();
    SSPanel10->setCaption(Dir1->Path());

    if (TahomaInstalled(*platform.system)) {
        const QString tahoma = QStringLiteral("Tahoma");
        for (SSControl* c : std::initializer_list<SSControl*>{SSCheck1, SSPanel5, SSPanel7, SSPanel10,
                                                              SSCommand1, SSCommand2})
            c->setFontName(tahoma);
        for (QWidget* w : std::initializer_list<QWidget*>{List1, Drive1, Dir1}) {
            QFont f = w->font();
            f.setFamily(tahoma);
            w->setFont(f);
        }
    }
}

// Gives -1 when nothing is selected. It asks for the selection and not for the current row,
// because Qt can keep a current row after clearSelection.
int frmExploring::selectedIndex() const {
    const QList<QListWidgetItem*> selected = List1->selectedItems();
    return selected.isEmpty() ? -1 : List1->row(selected.first());
}

void frmExploring::select(int index) {
    // When this changes the selection, List1_Click runs before the call returns and sets the
    // buttons for the new row.
    List1->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

void frmExploring::showCount() {
    SSPanel7->setCaption(QString::number(List1->count()));
}

void frmExploring::Drive1_Change() {
    // left(2) keeps the drive letter and the colon, such as "C:". The caption is updated only when
    // the folder list could open that drive.
    if (Dir1->setPath(Drive1->Drive().left(2))) {
        SSPanel10->setCaption(Dir1->Path());
        return;
    }
    UserDialogs& dialogs = *panel_.platform().dialogs;
    dialogs.beep();
    dialogs.messageBox(kNotMounted, vbExclamation, kAppName);
    // Back to the drive the folder list is still on; that change opens it again.
    Drive1->setDrive(Dir1->Path().left(2));
}

void frmExploring::Dir1_Change() {
    SSPanel10->setCaption(Dir1->Path());
}

void frmExploring::List1_Click() {
    // Both arrows go off first, then each comes back only if the row can move that way. Of three
    // rows, the first gets only down, the middle one both and the last only up; a single row gets
    // neither. With no selection the method returns before touching Delete Folder, so deleteFolder
    // has to switch that button off itself.
    SSCommand4->setEnabled(false);
    SSCommand3->setEnabled(false);
    const int i = selectedIndex();
    if (i < 0) return;
    SSCommand2->setEnabled(true);
    List2->setCurrentRow(i, QItemSelectionModel::ClearAndSelect);
    if (i > 0) SSCommand4->setEnabled(true);
    if (i < List1->count() - 1) SSCommand3->setEnabled(true);
}

void frmExploring::addFolder() {
    const QString folder = Dir1->Path();
    if (folder.isEmpty()) return;  // no folder could be opened on any drive
    List1->addItem(folder);
    // The selection has not changed, so List1_Click does not run, yet a selected row that was last
    // now has one below it. With row 2 of three selected, the count becomes 4 and down is switched
    // on.
    const int i = selectedIndex();
    if (i >= 0) {
        if (i > 0) SSCommand4->setEnabled(true);
        if (i < List1->count() - 1) SSCommand3->setEnabled(true);
    }
    // Appended without a condition, as in List1, so that the new path and its short name share one
    // row number.
    List2->addItem(FolderShortName(folder, Drive1->Drive()));
    if (List1->count() >= kExploringFolderCount) SSCommand1->setEnabled(false);
    SSCommand6->setFocus();
    showCount();
}

void frmExploring::deleteFolder() {
    const int i = selectedIndex();
    if (i >= 0) {
        // takeItem hands the item over to the caller, so it must be deleted here. The index was
        // read beforehand because removing the List1 row can change the selection.
        delete List2->takeItem(i);
        delete List1->takeItem(i);
    }
    // Qt may select a neighbouring row while the old one is taken out, and List1_Click would then
    // switch buttons on. Clearing the selection and disabling the buttons must therefore come
    // after the removal.
    List1->clearSelection();
    for (SSCommand* b : {SSCommand2, SSCommand4, SSCommand3}) b->setEnabled(false);
    SSCommand1->setEnabled(true);
    SSCommand6->setFocus();
    showCount();
}

// Swaps the selected row with its neighbour, step -1 for up and +1 for down. With three rows,
// moving row 1 down gives j = 2: the texts of rows 1 and 2 change places in both lists and row 2
// becomes selected. No selection, or a step past either end, changes nothing.
void frmExploring::move(int step) {
    const int i = selectedIndex();
    const int j = i + step;
    if (i < 0 || j < 0 || j >= List1->count()) return;
    for (QListWidget* list : {List1, List2}) {
        // Only the texts change places, not the items, so the selection stays on row i until
        // select(j) moves it along with the folder.
        const QString moved = list->item(i)->text();
        list->item(i)->setText(list->item(j)->text());
        list->item(j)->setText(moved);
    }
    select(j);
    if (step < 0 && j == 0) SSCommand4->setEnabled(false);
    if (step > 0 && j == List1->count() - 1) SSCommand3->setEnabled(false);
}

void frmExploring::saveAndClose() {
    SettingsStore& store = panel_.store();
    SettingsStore::Batch batch(store);
    const int count = List1->count();
    bool written = store.Write(kSection, QStringLiteral("FullPath"),
                               SSCheck1->Value() ? QStringLiteral("Yes") : QStringLiteral("No")) &&
                   store.Write(kSection, QStringLiteral("Items"), QString::number(count));
    for (int k = 1; written && k <= count; ++k)
        written = store.Write(kSection, QStringLiteral("EItem%1").arg(k), List1->item(k - 1)->text()) &&
                  store.Write(kSection, QStringLiteral("EItems%1").arg(k), List2->item(k - 1)->text());
    if (!batch.commit() || !written) {
        // The dialog stays open with the list as it is, so that nothing is lost.
        UserDialogs& dialogs = *panel_.platform().dialogs;
        dialogs.beep();
        dialogs.messageBox(QStringLiteral("The Exploring folders could not be saved.\r\r") +
                               store.lastError(),
                           vbExclamation, kAppName);
        return;
    }
    unload();
}

void frmExploring::unload() {
    // Saving ends here too, so the dialog's result is Rejected after "done " as well as after
    // "cancel" and cannot tell a caller whether the list was saved.
    done(QDialog::Rejected);
}
