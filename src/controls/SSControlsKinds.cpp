// The five controls' own properties and looks; the events are SSControl's.
#include "controls/SSControls.h"
#include "controls/SSControlsDraw.h"
#include "controls/VbColor.h"
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <array>

using namespace ss3d;

namespace {
constexpr qint32 kDefaultFloodColour = 16711680;  // blue
constexpr qint32 kWindowText = SystemColour(8);
constexpr int kIndicator = 13;  // check box and option circle, pixels
constexpr int kIndicatorGap = 4;

// SSPanel's Alignment 0 left, 1 right, 2 centre.
constexpr std::array<Qt::Alignment::Int, 3> kPanelAlignments = {Qt::AlignLeft, Qt::AlignRight,
                                                                Qt::AlignHCenter};

// Centres the indicator by height, one pixel in from the left: in a control 21 pixels high it
// starts at (21 - 13) / 2 = 4 and fills rows 4 to 16.
QRect IndicatorRect(const QRect& r) {
    return QRect(r.left() + 1, r.top() + (r.height() - kIndicator) / 2, kIndicator, kIndicator);
}

// Must stay in step with IndicatorRect: the indicator covers columns 1 to 13, four stay free, and
// the text starts at 1 + 13 + 4 = 18.
QRect IndicatorCaptionRect(const QRect& r) {
    return r.adjusted(1 + kIndicator + kIndicatorGap, 0, -1, 0);
}

// Caption beside a check box or option circle, with a focus mark around it.
void DrawIndicatorCaption(QPainter& p, const SSControl& c) {
    const QRect r = c.CaptionRoom();
    const int flags = c.CaptionFlags();
    p.save();
    p.setClipRect(r.adjusted(-1, 0, 1, 0) & c.rect());
    DrawCaption(p, r, flags, c.Caption(), VbColorToQColor(c.ForeColor()), 0, c.isEnabled());
    p.restore();
    if (c.hasFocus() && !c.Caption().isEmpty()) {
        const QRect text = p.boundingRect(r, flags | Qt::TextShowMnemonic, DrawableCaption(c.Caption()));
        DrawFocusMark(p, text.adjusted(-1, 0, 2, 1) & c.rect());
    }
}
}  // namespace

// --- SSPanel

// A panel fills its whole rectangle: what lies under it (the second row under the first while
// it is closed, the window's background) is not painted.
SSPanel::SSPanel(QWidget* parent) : SSControl(parent), floodColor_(kDefaultFloodColour) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SSPanel::setBevelOuter(int v) {
    if (bevelOuter_ == v) return;
    bevelOuter_ = v;
    update();
}

void SSPanel::setBevelInner(int v) {
    if (bevelInner_ == v) return;
    bevelInner_ = v;
    update();
}

void SSPanel::setBevelWidth(int pixels) {
    const int value = std::max(0, pixels);
    if (bevelWidth_ == value) return;
    bevelWidth_ = value;
    update();
}

void SSPanel::setFont3D(int v) {
    if (font3D_ == v) return;
    font3D_ = v;
    update();
}

void SSPanel::setFloodType(int v) {
    if (floodType_ == v) return;
    floodType_ = v;
    update();
}

void SSPanel::setFloodPercent(int v) {
    const int value = std::clamp(v, 0, 100);
    if (floodPercent_ == value) return;
    floodPercent_ = value;
    update();
}

void SSPanel::setFloodColor(qint32 colour) {
    if (floodColor_ == colour) return;
    floodColor_ = colour;
    update();
}

void SSPanel::setAlignment(int v) {
    if (alignment_ == v) return;
    alignment_ = v;
    update();
}

QRect SSPanel::insideBevels() const {
    QRect r = BevelInside(rect(), bevelOuter_, bevelWidth_);
    if (bevelInner_ == 1 || bevelInner_ == 2)
        r = BevelInside(r.adjusted(1, 1, -1, -1), bevelInner_, bevelWidth_);
    return r;
}

QRect SSPanel::captionRoom() const {
    return insideBevels().adjusted(1, 0, -1, 0);
}

int SSPanel::captionAlignment() const {
    const bool known = alignment_ >= 0 && alignment_ < int(kPanelAlignments.size());
    return int(kPanelAlignments[known ? alignment_ : 2]) | Qt::AlignVCenter;
}

// The usual tick changes a digit or two of a caption of the same width: only their pixels are
// painted again.
void SSPanel::captionChanged() {
    // The ratio of the last paint: a new screen's ratio repaints the whole window first.
    if (floodType_ == 1 || !isVisible() || CaptionWraps() || paintedRatio_ != 1) {
        update();
        return;
    }
    const std::optional<QRect> changed =
        captionLayout_.relayout(QFont(font(), this), layoutDirection(), captionRoom(), CaptionFlags(),
                                caption_, font3D_, isEnabled());
    // A few changed glyphs (a tick) are painted at once: a deferred update would post an event and
    // wake the event loop a second time for it.
    if (!changed)
        update();
    else if (!changed->isEmpty())
        repaint(*changed & rect());
}

// Under a small event rectangle (a changed digit) nothing that lies wholly outside it is drawn.
void SSPanel::paintEvent(QPaintEvent* e) {
    const QRect dirty = e->rect() & rect();
    QPainter p(this);
    const QPaintDevice* device = p.paintEngine() ? p.paintEngine()->paintDevice() : nullptr;
    paintedRatio_ = device ? device->devicePixelRatio() : 0;
    QRect r = insideBevels();
    // Within the caption's room alone the pixels are the caption's and the background's.
    if (floodType_ != 1 && r.contains(dirty) && dirty == e->rect() && e->region().rectCount() == 1) {
        p.setClipRect(r);
        captionLayout_.drawOver(p, captionRoom(), CaptionFlags(), caption_, VbColorToQColor(foreColor_), font3D_,
                                isEnabled(), VbColorToQColor(backColor_), dirty);
        return;
    }
    p.fillRect(dirty, VbColorToQColor(backColor_));
    if (!r.contains(dirty)) {
        r = DrawBevel(p, rect(), bevelOuter_, bevelWidth_);
        if (bevelInner_ == 1 || bevelInner_ == 2)
            r = DrawBevel(p, r.adjusted(1, 1, -1, -1), bevelInner_, bevelWidth_);
    }
    p.setClipRect(r);
    if (floodType_ == 1) {
        const int filled = int(std::lround(r.width() * floodPercent_ / 100.0));
        p.fillRect(QRect(r.left(), r.top(), filled, r.height()) & dirty, VbColorToQColor(floodColor_));
        return;
    }
    captionLayout_.draw(p, captionRoom(), CaptionFlags(), caption_, VbColorToQColor(foreColor_), font3D_,
                        isEnabled(), dirty);
}

// --- SSCommand

SSCommand::SSCommand(QWidget* parent) : SSControl(parent) {
    setFocusPolicy(Qt::StrongFocus);
    mouseUpOnlyOver_ = true;
    dblClickIsPress_ = true;
}

void SSCommand::setPicture(const QPixmap& picture, int left) {
    picture_ = picture;
    pictureLeft_ = left;
    update();
}

QRect SSCommand::captionRoom() const {
    return rect().adjusted(2, 2, -2, -2);
}

void SSCommand::paintEvent(QPaintEvent* e) {
    const QRect dirty = e->rect() & rect();
    QPainter p(this);
    p.fillRect(dirty, VbColorToQColor(backColor_));
    const bool down = isPressed();
    QRect r = DrawButtonFrame(p, rect(), down);
    const QPoint shift = down ? QPoint(1, 1) : QPoint(0, 0);
    p.setClipRect(rect().adjusted(2, 2, -2, -2));
    if (!picture_.isNull()) {
        const QSize size = picture_.deviceIndependentSize().toSize();
        const int x = pictureLeft_ >= 0 ? pictureLeft_ : (width() - size.width()) / 2;
        const QPoint at = QPoint(x, (height() - size.height()) / 2) + shift;
        // An embossed picture reaches a pixel further.
        if (QRect(at, size).adjusted(0, 0, 1, 1).intersects(dirty)) DrawPicture(p, at, picture_, isEnabled());
    }
    DrawCaption(p, captionRoom().translated(shift), CaptionFlags(), caption_, VbColorToQColor(foreColor_), 0,
                isEnabled());
    if (hasFocus()) DrawFocusMark(p, r.translated(shift).adjusted(2, 2, -2, -2));
}

// --- SSOption

SSOption::SSOption(QWidget* parent) : SSControl(parent) {
    setFocusPolicy(Qt::StrongFocus);
}

// Switching on clears every other option directly under the same parent, so options in a nested
// container form their own group. The others lose their value without a Click, and this one raises
// Click last, when the group already holds its new state. An unchanged value is not filtered out:
// setting true twice raises Click twice, while setting false raises none.
void SSOption::setValue(bool on) {
    if (!on) {
        value_ = false;
        update();
        return;
    }
    if (QWidget* container = parentWidget()) {
        for (SSOption* other : container->findChildren<SSOption*>(Qt::FindDirectChildrenOnly)) {
            if (other != this && other->value_) {
                other->value_ = false;
                other->update();
            }
        }
    }
    value_ = true;
    update();
    emit Click();
}

QRect SSOption::captionRoom() const {
    return IndicatorCaptionRect(rect());
}

void SSOption::clicked() {
    setValue(true);
}

void SSOption::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), VbColorToQColor(backColor_));
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF c = QRectF(IndicatorRect(rect())).adjusted(0.5, 0.5, -0.5, -0.5);
    const QRectF inner = c.adjusted(1, 1, -1, -1);
    // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock: a start of 45
    // covers the top and left half, 225 the bottom and right.
    auto arc = [&p](const QRectF& r, const QColor& colour, int startDegrees) {
        p.setPen(QPen(colour, 1));
        p.drawArc(r, startDegrees * 16, 180 * 16);
    };
    p.setPen(Qt::NoPen);
    p.setBrush(isEnabled() ? WellColour() : VbColorToQColor(kButtonFace));
    p.drawEllipse(inner);
    p.setBrush(Qt::NoBrush);
    arc(c, ShadowColour(), 45);
    arc(c, HighlightColour(), 225);
    arc(inner, DarkShadowColour(), 45);
    arc(inner, LightColour(), 225);
    if (value_) {
        p.setPen(Qt::NoPen);
        p.setBrush(isEnabled() ? VbColorToQColor(kWindowText) : ShadowColour());
        p.drawEllipse(c.center(), 2.0, 2.0);
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    DrawIndicatorCaption(p, *this);
}

// --- SSCheck

SSCheck::SSCheck(QWidget* parent) : SSControl(parent) {
    setFocusPolicy(Qt::StrongFocus);
    dblClickIsPress_ = true;
}

void SSCheck::setValue(bool on) {
    // An unchanged value raises no Click, so a handler that writes the same value back does not
    // set itself off again.
    if (value_ == on) return;
    value_ = on;
    update();
    emit Click();
}

QRect SSCheck::captionRoom() const {
    return IndicatorCaptionRect(rect());
}

void SSCheck::clicked() {
    setValue(!value_);
}

void SSCheck::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), VbColorToQColor(backColor_));
    const QRect box = DrawWell(p, IndicatorRect(rect()));
    p.fillRect(box, isEnabled() ? WellColour() : VbColorToQColor(kButtonFace));
    if (value_) {
        // The well's frame takes two pixels a side, leaving 13 - 4 = 9, so the tick's points lie
        // within 0 to 8.
        const QPoint o = box.topLeft();
        const QPoint tick[] = {o + QPoint(1, 4), o + QPoint(3, 6), o + QPoint(7, 2)};
        p.setPen(
            QPen(isEnabled() ? VbColorToQColor(kWindowText) : ShadowColour(), 2, Qt::SolidLine, Qt::FlatCap));
        p.drawPolyline(tick, 3);
    }
    DrawIndicatorCaption(p, *this);
}

// --- SSFrame

SSFrame::SSFrame(QWidget* parent) : SSControl(parent) {}

QRect SSFrame::captionRoom() const {
    return QRect(8, 0, std::max(0, width() - 16), fontMetrics().height());
}

void SSFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor back = VbColorToQColor(backColor_);
    p.fillRect(rect(), back);
    const int lineHeight = fontMetrics().height();
    const QRect groove(0, lineHeight / 2, width(), height() - lineHeight / 2);
    DrawEdge(p, DrawEdge(p, groove, ShadowColour(), HighlightColour()), HighlightColour(), ShadowColour());
    const QString text = DrawableCaption(caption_);
    if (text.isEmpty()) return;
    const QRect room = captionRoom();
    const int flags = CaptionFlags() | Qt::TextShowMnemonic;
    const QRect label = p.boundingRect(room, flags, text).adjusted(-2, 0, 2, 0) & room.adjusted(-2, 0, 2, 0);
    p.fillRect(label, back);
    p.setClipRect(room.adjusted(-1, 0, 1, 0));
    DrawCaption(p, room, CaptionFlags(), caption_, VbColorToQColor(foreColor_), 0, isEnabled());
}
