#include "exploring/frmAddin.h"
#include "common/CommonDialog.h"
#include "common/DesignHelpers.h"
#include "common/DialogChrome.h"
#include "common/SettingsStore.h"
#include "common/SystemHelpers.h"
#include "controls/SSControls.h"
#include "controls/Twips.h"
#include "exploring/AddinMenu.h"
#include "panel/frmClock.h"
#include "platform/Platform.h"
#include "platform/SafeFile.h"
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <functional>
#include <sys/stat.h>

namespace {
constexpr double kWidth = 4935;
constexpr double kHeight = 4380;
constexpr double kStripHeight = 280;
constexpr int kHelpContext = 10;

const QString kSection = QStringLiteral("Addin");
const QString kMissing = QStringLiteral("error");

const QString kInstructions = QStringLiteral(
    "To locate an Add-in for vantaSTRIP42, click the 'Find Add-in' button. To remove an existing Add-in, "
    "select the Add-in from the list of available Add-ins and click 'Delete Add-in'.");
const QString kAlreadyIntegrated = QStringLiteral(
    "This Add-in module is already integrated into your vantaSTRIP42 environment. You do not need to "
    "integrate it again.");
const QString kRemoveQuestion = QStringLiteral(
    "Are you sure you want to remove this Add-in module? Removed Add-ins cannot be re-integrated into "
    "vantaSTRIP42 unless you have the source file.");
const QString kCopyFailed =
    QStringLiteral("The Add-in module could not be copied to %1.\r\r%2\r\rNothing has been changed.");
const QString kNotAName = QStringLiteral(
    "The Add-in module could not be integrated from %1.\r\rIts file name holds characters that the name of an "
    "Add-in module cannot hold: \\ / : * ? \" < > | or a control character.\r\rNothing has been changed.");
const QString kOutsideFolder = QStringLiteral("The vantaSTRIP42 folder cannot be found.");
const QString kDeleteFailed = QStringLiteral("The Add-in module file %1 could not be deleted.\r\r%2");
const QString kSaveFailed = QStringLiteral("The list of Add-ins could not be saved.\r\r");

// A piece of a jigsaw, for the dialog's icon.
QPixmap AddinPicture() {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath piece;
    piece.addRect(QRectF(4, 10, 18, 18));
    piece.addEllipse(QPointF(13, 8), 4, 4);
    piece.addEllipse(QPointF(24, 19), 4, 4);
    p.setPen(QPen(QColor(0, 0, 128), 1.5));
    p.setBrush(QColor(96, 160, 255));
    p.drawPath(piece.simplified());
    return pm;
}

QString InstallPath(const SettingsStore& store) {
    return store.Read(QStringLiteral("Version"), QStringLiteral("InstallPath"), kDefaultInstallPath);
}

// The install folder's file `title` as a native path; nullopt when it would not lie directly in
// the folder, so that nothing is written or deleted anywhere else.
std::optional<QString> InInstallFolder(const Paths& paths, const QString& installPath, const QString& title) {
    const QString folder = paths.toNative(installPath);
    const QString file = paths.toNative(installPath + u'\\' + title);
    if (folder.isEmpty() || file.isEmpty() || QFileInfo(file).absolutePath() != QDir::cleanPath(folder))
        return std::nullopt;
    return file;
}

// Copies source (a regular file, or a link to one) to target through the one safe writer: a copy
// that fails leaves a file already there as it was, and a link at the target is replaced, never
// followed out of the folder. The copy is a program its owner can run and no one else can change,
// whatever the source's mode. Empty when done, else why not.
QString CopyReplacing(const QString& source, const QString& target) {
    const QFileInfo there(target);
    constexpr mode_t kOwnerProgram = 0700;
    if (!there.isSymLink() && there.exists() && there.canonicalFilePath() == QFileInfo(source).canonicalFilePath()) {
        // chosen from the install folder itself: already in place, made runnable
        ::chmod(QFile::encodeName(there.canonicalFilePath()).constData(), kOwnerProgram);
        return {};
    }
    const SafeReadResult in = ReadFileSafely(source);
    if (!in) return in.kind == SafeReadResult::Missing ? QStringLiteral("The file is not there.") : in.error;
    SafeWriteOptions options;
    options.mode = kOwnerProgram;
    options.links = SafeWriteOptions::ReplaceLink;
    const SafeFileResult out = WriteFileSafely(target, in.bytes, options);
    return out ? QString() : out.error;
}
}  // namespace

frmAddin::frmAddin(frmClock& panel) : QDialog(nullptr, Qt::Tool | Qt::FramelessWindowHint), panel_(panel) {
    setObjectName(QStringLiteral("frmAddin"));
    setWindowTitle(kAppName);
    setModal(true);
    createControls();
    Platform& platform = panel_.platform();
    CommonDialog1 = new CommonDialog(this, *platform.dialogs, *platform.help);
    CommonDialog1->setObjectName(QStringLiteral("CommonDialog1"));
    CommonDialog1->setCancelError(true);
    wireEvents();
}

frmAddin::~frmAddin() = default;

// --- design -------------------------------------------------------------------------------

void frmAddin::createControls() {
    SetFormFont(this);
    Twips(this).Move(0, 0, kWidth, kHeight);
    SSPanel1 = AddTitleStrip(this, QStringLiteral("SSPanel1"), QStringLiteral("configure add-ins"), kWidth,
                             kStripHeight);
    SetDesignFont(SSPanel1, QStringLiteral("Arial"), 9, true);
    SSPanel3 = AddCloseBox(SSPanel1, QStringLiteral("SSPanel3"), [this] { unload(); });
    SetDesignFont(SSPanel3, QStringLiteral("MS Sans Serif"), 8.25, true);

    SSPanel2 = MakeRegularControl<SSPanel>(this, "SSPanel2", 0, kStripHeight, kWidth, kHeight - kStripHeight);
    Image1 = new QLabel(SSPanel2);
    Image1->setObjectName(QStringLiteral("Image1"));
    Twips(Image1).Move(120, 120, 480, 480);
    Image1->setPixmap(AddinPicture());
    SSPanel5 = MakeRegularControl<SSPanel>(SSPanel2, "SSPanel5", 720, 120, kWidth - 840, 960, kInstructions);
    SSPanel5->setAlignment(0);
    SSPanel5->setBevelOuter(1);

    SSPanel8 = MakeRegularControl<SSPanel>(SSPanel2, "SSPanel8", 120, 1200, 2900, 255,
                                           QStringLiteral("Available Add-ins:"));
    SSPanel8->setBevelOuter(0);
    SSPanel8->setAlignment(0);
    SSPanel8->setFontBold(true);

    List1 = new QListWidget(SSPanel2);
    List1->setObjectName(QStringLiteral("List1"));
    Twips(List1).Move(120, 1470, 2900, 2040);
    SetDesignFont(List1, QStringLiteral("MS Sans Serif"), 8.25, false);
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    QPalette white = List1->palette();
    white.setColor(QPalette::Base, Qt::white);
    List1->setPalette(white);

    SSCommand1 = MakeRegularControl<SSCommand>(SSPanel2, "SSCommand1", 3180, 1470, 1635, 420,
                                               QStringLiteral("Find Add-in"));
    SSCommand2 = MakeRegularControl<SSCommand>(SSPanel2, "SSCommand2", 3180, 1950, 1635, 420,
                                               QStringLiteral("Delete Add-in"));

    SSCommand6 = MakeRegularControl<SSCommand>(SSPanel2, "SSCommand6", 120, 3630, 2460, 330,
                                               QStringLiteral("integrate these add-ins"));
    SSCommand8 = MakeRegularControl<SSCommand>(SSPanel2, "SSCommand8", 2640, 3630, 1035, 330,
                                               QStringLiteral("cancel"));
    SSCommand5 =
        MakeRegularControl<SSCommand>(SSPanel2, "SSCommand5", 3735, 3630, 1080, 330, QStringLiteral("help"));
    for (SSCommand* b : {SSCommand6, SSCommand8, SSCommand5})
        SetDesignFont(b, QStringLiteral("Arial"), 9, true);
}

// --- wiring -------------------------------------------------------------------------------

void frmAddin::wireEvents() {
    connect(List1, &QListWidget::itemSelectionChanged, this, [this] { List1_Click(); });

    // The buttons act when a mouse button is released over them and on a key.
    const std::pair<SSCommand*, std::function<void()>> actions[] = {
        {SSCommand1, [this] { findAddin(); }},
        {SSCommand2, [this] { deleteAddin(); }},
        {SSCommand6, [this] { integrate(); }},
        {SSCommand8, [this] { unload(); }},
        {SSCommand5, [this] { ShowHelpTopic(*CommonDialog1, kHelpContext); }},
    };
    for (const auto& [button, action] : actions) OnReleaseOrKey(button, action);
}

void frmAddin::keyPressEvent(QKeyEvent* event) {
    // Only the buttons and the close box close the dialog: Escape and Enter do nothing here.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmAddin::reject() {
    if (SSCommand8->isEnabled()) QDialog::reject();
}

// --- behaviour ----------------------------------------------------------------------------

void frmAddin::Form_Load() {
    Platform& platform = panel_.platform();
    CentreOnScreen(this, *platform.screen);
    const SettingsStore& store = panel_.store();
    // A count below 0 can come only from an edit of the store by hand; it lists nothing either way.
    addinCount_ = std::max<qint16>(ReadInteger(store, kSection, QStringLiteral("Addin"), 0), 0);
    for (int k = 1; k <= addinCount_; ++k)
        List1->addItem(store.Read(kSection, QStringLiteral("Addin%1").arg(k), kMissing));
    SSCommand2->setEnabled(false);

    if (TahomaInstalled(*platform.system)) {
        const QString tahoma = QStringLiteral("Tahoma");
        for (SSControl* c : std::initializer_list<SSControl*>{SSPanel5, SSCommand1, SSCommand2})
            c->setFontName(tahoma);
        QFont f = List1->font();
        f.setFamily(tahoma);
        List1->setFont(f);
    }
}

void frmAddin::List1_Click() {
    if (!List1->selectedItems().isEmpty()) SSCommand2->setEnabled(true);
}

void frmAddin::report(const QString& text) {
    UserDialogs& dialogs = *panel_.platform().dialogs;
    dialogs.beep();
    dialogs.messageBox(text, vbExclamation, kAppName);
}

// "Find Add-in": a cancel, or a title too short to hold a name, ends it with nothing changed.
void frmAddin::findAddin() {
    CommonDialog1->setFileName(QString());
    CommonDialog1->setDialogTitle(QStringLiteral("Find Add-in"));
    CommonDialog1->setFilter(QStringLiteral("All Files (*.*)|*.*|vantaSTRIP42 Add-ins (*.vsa)|*.vsa"));
    CommonDialog1->setFilterIndex(2);
    if (!CommonDialog1->ShowOpen()) return;
    const QString title = CommonDialog1->FileTitle();
    if (title.size() < 4) return;
    const QString name = AddinName(title);
    // A name that would be read as another file (a backslash is a separator to the commands that
    // start and delete the module) is refused before anything is compared or copied.
    const QString installPath = InstallPath(panel_.store());
    if (!AddinModulePath(installPath, name) || !AddinModulePath(installPath, AddinCopyTitle(title))) {
        report(kNotAName.arg(CommonDialog1->FileName()));
        return;
    }
    for (int i = 0; i < List1->count(); ++i) {
        if (List1->item(i)->text() == name) {
            report(kAlreadyIntegrated);
            return;
        }
    }
    if (!copyIn(CommonDialog1->FileName(), title)) return;
    ++addinCount_;
    List1->addItem(name);
}

// A file of the copy's name already in the install folder is replaced, as a module integrated
// again after its removal should be.
bool frmAddin::copyIn(const QString& fileName, const QString& fileTitle) {
    const Paths& paths = *panel_.platform().paths;
    const QString installPath = InstallPath(panel_.store());
    const QString copyTitle = AddinCopyTitle(fileTitle);
    QString why;
    if (const std::optional<QString> target = InInstallFolder(paths, installPath, copyTitle)) {
        why = CopyReplacing(paths.toNative(fileName), *target);
        if (why.isEmpty()) return true;
    } else {
        why = kOutsideFolder;
    }
    report(kCopyFailed.arg(installPath + u'\\' + copyTitle, why));
    return false;
}

void frmAddin::deleteAddin() {
    const QList<QListWidgetItem*> selected = List1->selectedItems();
    if (!selected.isEmpty()) {
        UserDialogs& dialogs = *panel_.platform().dialogs;
        if (dialogs.messageBox(kRemoveQuestion, vbYesNo + vbInformation, kAppName) == vbYes) {
            const QString name = selected.first()->text();
            delete List1->takeItem(List1->row(selected.first()));
            --addinCount_;
            SSCommand8->setEnabled(false);
            SSPanel3->setEnabled(false);
            removeFile(name);
        }
    }
    SSCommand2->setEnabled(false);
    List1->clearSelection();
}

// A file that is gone already is what the removal wants; one that stays is reported, and the
// name stays removed all the same.
void frmAddin::removeFile(const QString& name) {
    const QString installPath = InstallPath(panel_.store());
    const std::optional<QString> module = AddinModulePath(installPath, name);
    if (!module) return;  // no file name: nothing of the folder can be meant
    const std::optional<QString> file =
        InInstallFolder(*panel_.platform().paths, installPath, name + QStringLiteral(".vse"));
    if (!file) return;
    const QFileInfo info(*file);
    if (!info.exists() && !info.isSymLink()) return;
    QFile f(*file);
    if (!f.remove()) report(kDeleteFailed.arg(*module, f.errorString()));
}

// Names above the new count stay in the store; every reader ignores them.
void frmAddin::integrate() {
    SettingsStore& store = panel_.store();
    SettingsStore::Batch batch(store);
    bool written = store.Write(kSection, QStringLiteral("Addin"), QString::number(addinCount_));
    for (int k = 1; written && k <= addinCount_ && k <= List1->count(); ++k)
        written = store.Write(kSection, QStringLiteral("Addin%1").arg(k), List1->item(k - 1)->text());
    if (!batch.commit() || !written) {
        // The dialog stays open with the list as it is, so that nothing is lost.
        report(kSaveFailed + store.lastError());
        return;
    }
    accept();
}

void frmAddin::unload() {
    QDialog::reject();
}
