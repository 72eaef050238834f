/*
 * Builds, lays out and shows the note window, measuring in twips. The constructor creates the
 * controls first, because the event wiring, the toolbar and the stored colour work on them. A
 * change of size, by SetSize or by a resize event, ends in Form_Resize, which derives the sizes of
 * the children from the window's. noteToolbarShown_ ties it to ShowNoteToolbar and
 * HideNoteToolbar, which shift the note box by the same 280 twips that Form_Resize reckons with.
 * HIDE and a close request only emit HideRequested; the window does not hide itself.
 */
#include "quicknote/frmQuickNote.h"
#include "common/CommonDialog.h"
#include "common/DesignHelpers.h"
#include "common/DialogChrome.h"
#include "common/ModalStacking.h"
#include "common/SettingsStore.h"
#include "controls/RichTextBox.h"
#include "controls/SSControls.h"
#include "controls/Twips.h"
#include "controls/VbColor.h"
#include "platform/Platform.h"
#include "quicknote/NoteToolbar.h"
#include "quicknote/SizingBorder.h"
#include <QCloseEvent>
#include <QPainter>
#include <QWindow>

namespace {
// The sizing border lies around the client area, as a window frame does.
constexpr int kBorderPixels = 4;
constexpr double kBorder = kBorderPixels * kTwipsPerPixel;

constexpr double kStripHeight = 285;
constexpr double kToolbarShownTop = 280;
constexpr double kNoteLeft = 30;
constexpr double kNoteTopAlone = 30;
// Measured inside SSPanel14, which starts at 285: the note then begins at 595 of the client area,
// 30 twips below a toolbar reaching from 280 to 565.
constexpr double kNoteTopUnderToolbar = 310;
}  // namespace

frmQuickNote::frmQuickNote(Platform& platform, SettingsStore& store, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), store_(store) {
    setObjectName(QStringLiteral("frmQuickNote"));
    setWindowTitle(QStringLiteral("quicknote"));
    CommonDialog1 = new CommonDialog(this, *platform.dialogs, *platform.help);
    createControls();
    wireEvents();
    toolbar_ = new NoteToolbar(*this, *platform.dialogs, store);
    ApplyStoredBackColor();
}

// --- design -------------------------------------------------------------------------------

QFont frmQuickNote::NoteFont() {
    QFont design(QStringLiteral("MS Sans Serif"));
    // The floating-point setter is needed for the quarter point, which setPointSize, taking an
    // int, would drop.
    design.setPointSizeF(8.25);
    return design;
}

void frmQuickNote::createControls() {
    SetFormFont(this);
    setMinimumSize(TwipsToPixels(kMinWidth), TwipsToPixels(kMinHeight));
    Twips(this).Move(0, 0, kDesignWidth, kDesignHeight);
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    // A child without a cursor of its own inherits its parent's, so the arrow is set here to keep
    // a cursor meant for the border from showing over the client area.
    client_->setCursor(Qt::ArrowCursor);

    // Back to front: the note's panel, the toolbar, the title strip.
    SSPanel14 = new SSPanel(client_);
    SSPanel14->setObjectName(QStringLiteral("SSPanel14"));
    // The zero width and height are placeholders, here and below; Form_Resize fills them in at the
    // end of this method.
    Twips(SSPanel14).Move(0, kStripHeight, 0, 0);

    RTB1 = new RichTextBox(SSPanel14);
    RTB1->setObjectName(QStringLiteral("RTB1"));
    RTB1->setFont(NoteFont());
    Twips(RTB1).Move(kNoteLeft, kNoteTopAlone, 0, 0);

    SSPanel1 = new SSPanel(client_);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    Twips(SSPanel1).Move(0, 0, 0, kStripHeight);

    SSPanel2 = new SSPanel(client_);
    SSPanel2->setObjectName(QStringLiteral("SSPanel2"));
    SSPanel2->setCaption(QStringLiteral("quicknote  "));
    SSPanel2->setAlignment(1);
    Twips(SSPanel2).Move(0, 0, 0, kStripHeight);

    SSPanel12 = new SSPanel(SSPanel2);
    SSPanel12->setObjectName(QStringLiteral("SSPanel12"));
    SSPanel12->setCaption(QStringLiteral("HIDE"));
    Twips(SSPanel12).Move(30, 30, 465, 240);

    // Qt delivers no resize event to a hidden window until it is about to be shown, so the first
    // layout has to be asked for.
    Form_Resize();
}

// --- wiring -------------------------------------------------------------------------------

void frmQuickNote::wireEvents() {
    SizingBorder::Attach(this, kBorderPixels);
    MakeDragSurface(SSPanel2, this);
    connect(SSPanel2, &SSControl::MouseDown, this, [this](const VbMouse& m) {
        if (m.button & 1) return;  // the drag surface moves the window
        if (!(m.button & 2)) return;
        if (noteToolbarShown_)
            HideNoteToolbar();
        else
            ShowNoteToolbar();
    });
    MakePanelButton(SSPanel12);
    connect(SSPanel12, &SSControl::MouseUp, this, [this](const VbMouse&) { emit HideRequested(); });
    connect(RTB1, &RichTextBox::Click, this, [this] {
        // The test matters: a second ShowNoteToolbar in a row would take another 280 twips off the
        // note's height.
        if (!noteToolbarShown_) ShowNoteToolbar();
    });
}

// --- behaviours ---------------------------------------------------------------------------

void frmQuickNote::ApplyStoredBackColor() {
    RTB1->setBackColor(ReadColour(store_, kQuickNote, QStringLiteral("BackColor"), kNoteYellow));
}

// Takes the height first. A size below the minimum is raised: SetSize(1000, 1000) ends 2000 high
// and 4350 wide.
void frmQuickNote::SetSize(double height, double width) {
    Twips(this).setHeight(height);
    Twips(this).setWidth(width);
    Form_Resize();
}

void frmQuickNote::Form_Resize() {
    // Correcting the window's own size below can send a resize event straight back here; the flag
    // makes that inner call return, and the outer one finishes the layout.
    if (resizing_) return;
    resizing_ = true;
    TwipsGeometry& g = Twips(this);
    if (g.Width() < kMinWidth) g.setWidth(kMinWidth);
    if (g.Height() < kMinHeight) g.setHeight(kMinHeight);
    const double w = g.Width(), h = g.Height();
    Twips(client_).Move(kBorder, kBorder, w - 2 * kBorder, h - 2 * kBorder);
    Twips(SSPanel2).setWidth(w - 2 * kBorder);
    Twips(SSPanel14).Move(0, kStripHeight, w - 2 * kBorder, h - 380);
    const double noteWidth = w - 180;
    Twips(RTB1).setWidth(noteWidth);
    // 720 less 440 is the 280 by which the toolbar pushes the note down, so its lower edge stays
    // put. At a height of 2910 the note ends at 30 + 2470 or 310 + 2190, both 2500.
    Twips(RTB1).setHeight(h - (noteToolbarShown_ ? 720 : 440));
    RTB1->setRightMargin(noteWidth - 300);
    Twips(SSPanel1).setWidth(w - 115);
    SSPanel1->update();
    resizing_ = false;
}

void frmQuickNote::ShowNoteToolbar() {
    // One twip per step without pausing; it slides out from under the title strip.
    for (int top = 1; top <= int(kToolbarShownTop); ++top) Twips(SSPanel1).setTop(top);
    Twips(RTB1).setTop(kNoteTopUnderToolbar);
    Twips(RTB1).setHeight(Twips(RTB1).Height() - 280);
    noteToolbarShown_ = true;
}

void frmQuickNote::HideNoteToolbar() {
    Twips(SSPanel1).setTop(0);
    Twips(RTB1).setTop(kNoteTopAlone);
    Twips(RTB1).setHeight(Twips(RTB1).Height() + 280);
    noteToolbarShown_ = false;
}

void frmQuickNote::SetWindowPos(bool topmost) {
    const QRect px = Twips(this).pixelRect();
    move(px.topLeft());
    resize(px.size());
    SetOnTop(this, topmost);
    // The attribute is on only around show(), then gets its former value back, so that later
    // activation behaves as before.
    const bool quiet = testAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    show();
    setAttribute(Qt::WA_ShowWithoutActivating, quiet);
    if (topmost && !ModalDialogOpen()) raise();
    RaiseModalDialog();
}

bool frmQuickNote::Topmost() const {
    // Reads the flag from the native window, which does not exist until Qt has created it; until
    // then the answer is false.
    return windowHandle() && (windowHandle()->flags() & Qt::WindowStaysOnTopHint);
}

void frmQuickNote::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmQuickNote::closeEvent(QCloseEvent* event) {
    // The window is never unloaded: a close from the window system hides it as HIDE does.
    event->ignore();
    emit HideRequested();
}

void frmQuickNote::paintEvent(QPaintEvent*) {
    // The sizing border, raised like a window frame.
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, VbColorToQColor(kButtonFace));
    p.setPen(VbColorToQColor(SystemColour(20)));  // highlight
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    // Drawn after the highlight, so the shadow takes the shared corners at the bottom left and top
    // right.
    p.setPen(VbColorToQColor(SystemColour(16)));  // shadow
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}
