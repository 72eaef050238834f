/*
 * Turns Qt's mouse, key and state events into the controls' signals and keeps the caption, colours
 * and font that derived controls paint with. event() sees an event first: it stops mouse events on
 * a disabled control, forgets half-finished presses when the control is hidden or disabled, and
 * passes what it did not stop to QFrame, which calls the handlers here. The handlers share two
 * flags, left button down and Space down, which together decide the pressed look and whether a
 * release ends in clicked(). Setters compare before they store.
 */
#include "controls/SSControls.h"
#include "controls/Twips.h"
#include "controls/VbColor.h"
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <array>
#include <utility>

namespace {
const std::array<std::pair<Qt::MouseButton, int>, 3> kButtons = {{
    {Qt::LeftButton, 1},
    {Qt::RightButton, 2},
    {Qt::MiddleButton, 4},
}};
const std::array<std::pair<Qt::KeyboardModifier, int>, 3> kShifts = {{
    {Qt::ShiftModifier, 1},
    {Qt::ControlModifier, 2},
    {Qt::AltModifier, 4},
}};
// Keys whose character code is fixed whatever text the keyboard gives.
const std::array<std::pair<int, int>, 6> kKeyCodes = {{
    {Qt::Key_Return, 13},
    {Qt::Key_Enter, 13},
    {Qt::Key_Escape, 27},
    {Qt::Key_Backspace, 8},
    {Qt::Key_Tab, 0},
    {Qt::Key_Backtab, 0},
}};

// The character code a key gives, or 0 for a key without one (arrows, F keys, Alt+key).
int KeyAscii(const QKeyEvent* e) {
    // Tested before the table, so Alt+Enter gives 0 and not 13; a 0 makes keyPressEvent() leave
    // the key to QFrame.
    if (e->modifiers() & Qt::AltModifier) return 0;
    for (const auto& [key, code] : kKeyCodes)
        if (e->key() == key) return code;
    // Qt's letter keys are consecutive, so Ctrl+C gives 3. This comes before the text, whose
    // control characters would end as 0 below.
    if ((e->modifiers() & Qt::ControlModifier) && e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z)
        return e->key() - Qt::Key_A + 1;
    const QString text = e->text();
    if (text.isEmpty()) return 0;
    const char16_t c = text.at(0).unicode();
    return c < 32 || c == 127 ? 0 : int(c);
}

bool IsMouseEvent(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove: return true;
    default: return false;
    }
}
}  // namespace

SSControl::SSControl(QWidget* parent) : QFrame(parent), backColor_(kButtonFace) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
}

// A value set to what it is already changes nothing on the screen: no repaint (the panel sets
// its rows every second).
void SSControl::setCaption(const QString& caption) {
    if (caption_ == caption) return;
    caption_ = caption;
    captionChanged();
}

void SSControl::setForeColor(qint32 colour) {
    if (foreColor_ == colour) return;
    foreColor_ = colour;
    update();
}

void SSControl::setBackColor(qint32 colour) {
    if (backColor_ == colour) return;
    backColor_ = colour;
    update();
}

// Equality alone is no reason to skip: a font merely inherited from the parent may equal f, yet
// must be set to become the control's own.
void SSControl::setOwnFont(const QFont& f) {
    if (testAttribute(Qt::WA_SetFont) && f == font()) return;
    setFont(f);
}

QString SSControl::FontName() const {
    return font().family();
}

void SSControl::setFontName(const QString& name) {
    QFont f = font();
    f.setFamily(name);
    setOwnFont(f);
}

double SSControl::FontSize() const {
    return font().pointSizeF();
}

void SSControl::setFontSize(double points) {
    if (points <= 0) return;
    QFont f = font();
    f.setPointSizeF(points);
    setOwnFont(f);
}

bool SSControl::FontBold() const {
    return font().bold();
}

void SSControl::setFontBold(bool bold) {
    QFont f = font();
    f.setBold(bold);
    setOwnFont(f);
}

// With a line height of 16, a room 32 pixels high wraps and one of 31 does not. event() resets the
// cached height when the font changes.
bool SSControl::CaptionWraps() const {
    if (lineHeight_ < 0) lineHeight_ = fontMetrics().height();  // asked at each tick's paint
    return captionRoom().height() >= 2 * lineHeight_;
}

int SSControl::CaptionFlags() const {
    return captionAlignment() | (CaptionWraps() ? Qt::TextWordWrap : Qt::TextSingleLine);
}

void SSControl::setEnabled(bool on) {
    QFrame::setEnabled(on);
}

void SSControl::setVisible(bool on) {
    QFrame::setVisible(on);
}

// The button is the one this event is about, or 0 for one outside the table; shift adds up, so
// Shift+Ctrl gives 3.
VbMouse SSControl::vbMouse(QMouseEvent* e) const {
    VbMouse m;
    for (const auto& [qt, vb] : kButtons)
        if (e->button() == qt) m.button = vb;
    for (const auto& [qt, vb] : kShifts)
        if (e->modifiers() & qt) m.shift += vb;
    m.x = e->position().x() * kTwipsPerPixel;
    m.y = e->position().y() * kTwipsPerPixel;
    return m;
}

void SSControl::setPressed(bool on) {
    if (pressed_ == on) return;
    pressed_ = on;
    update();
}

void SSControl::mousePressEvent(QMouseEvent* e) {
    e->accept();
    if (e->button() == Qt::LeftButton) {
        leftDown_ = true;
        setPressed(true);
    }
    emit MouseDown(vbMouse(e));
}

void SSControl::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
    const bool over = rect().contains(e->position().toPoint());
    const bool left = e->button() == Qt::LeftButton;
    // Worked out before leftDown_ is cleared below; a release without a recorded press is no
    // click.
    const bool click = left && leftDown_ && over;
    if (left) {
        leftDown_ = false;
        setPressed(spaceDown_);
    }
    // A handler may close the window and with it this control.
    QPointer<SSControl> self(this);
    if (over || !mouseUpOnlyOver_) emit MouseUp(vbMouse(e));
    // self is tested first, since isEnabled() must not run on a deleted control; a MouseUp handler
    // that disabled the control also cancels the click.
    if (click && self && isEnabled()) clicked();
}

void SSControl::mouseDoubleClickEvent(QMouseEvent* e) {
    if (dblClickIsPress_ || e->button() != Qt::LeftButton) {
        mousePressEvent(e);
        return;
    }
    e->accept();
    // With no press on record, the release that follows makes no Click.
    leftDown_ = false;
    emit DblClick();
}

void SSControl::mouseMoveEvent(QMouseEvent* e) {
    e->accept();
    // Sliding off drops the pressed look but keeps leftDown_, so sliding back restores the look
    // and a release there still clicks.
    if (leftDown_) setPressed(spaceDown_ || rect().contains(e->position().toPoint()));
}

void SSControl::keyPressEvent(QKeyEvent* e) {
    const int code = KeyAscii(e);
    if (code == 0) {
        QFrame::keyPressEvent(e);
        return;
    }
    e->accept();
    // Repeats of a held Space still emit KeyPress but do not start a new press.
    if (e->key() == Qt::Key_Space && !e->isAutoRepeat()) {
        spaceDown_ = true;
        setPressed(true);
    }
    emit KeyPress(code);
}

void SSControl::keyReleaseEvent(QKeyEvent* e) {
    if (e->key() != Qt::Key_Space || e->isAutoRepeat() || !spaceDown_) {
        QFrame::keyReleaseEvent(e);
        return;
    }
    e->accept();
    // The flags are settled before clicked(), which comes last because a Click handler may delete
    // the control.
    spaceDown_ = false;
    setPressed(leftDown_);
    clicked();
}

void SSControl::contextMenuEvent(QContextMenuEvent* e) {
    // The control raises MouseDown for the right button; no menu of the window's behind it.
    e->accept();
}

bool SSControl::event(QEvent* e) {
    if (!isEnabled() && IsMouseEvent(e->type())) {
        e->accept();
        return true;
    }
    if (e->type() == QEvent::FontChange) lineHeight_ = -1;
    if (e->type() == QEvent::EnabledChange || e->type() == QEvent::Hide) {
        leftDown_ = false;
        spaceDown_ = false;
        setPressed(false);
    } else if (e->type() == QEvent::FocusOut && spaceDown_) {
        // The release of Space will go to another widget, so that press is dropped; a held mouse
        // button keeps its own.
        spaceDown_ = false;
        if (!leftDown_) setPressed(false);
    }
    return QFrame::event(e);
}

void SSControl::clicked() {
    emit Click();
}
