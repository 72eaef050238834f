#pragma once
// The 3D control set: SSPanel, SSCommand, SSOption, SSCheck, SSFrame.
// Properties keep the names the windows use (Caption, ForeColor, BackColor, FontName, ...);
// colours are the system's numbers (VbColor.h); geometry is in twips through Twips(widget).
// Captions are plain text; "&" marks a mnemonic as in Qt ("&&" is a plain "&").
//
// Events, as the controls they stand for raise them:
// - MouseDown: any button pressed on the control (button is the one pressed).
// - MouseUp: the button released. SSCommand raises it only when the pointer is still over the
//   button, so sliding off a push button cancels it; the others raise it wherever the pointer
//   is (a flat panel button gets its flat look back).
// - Click: a left press and a left release over the control. Order: MouseUp, then Click.
// - DblClick (SSPanel, SSOption, SSFrame): the second left press of a double-click; it raises
//   no MouseDown and its release no Click. SSCommand and SSCheck take it as one more press.
// - KeyPress(keyAscii): a character key while the control has the focus (13 Enter, 27 Escape,
//   8 Backspace, 1..26 Ctrl+letter). Only SSCommand, SSOption and SSCheck take the focus (tab
//   or click); Space released on them acts as a click. Enter and Escape do nothing more.
// - A disabled control raises nothing and swallows the mouse: nothing reaches its parent.
#include "controls/SSControlsDraw.h"
#include <QFrame>
#include <QPixmap>
#include <QString>

// Mouse button state: 1 left, 2 right, 4 middle, combined by addition; shift state 1 shift,
// 2 ctrl, 4 alt. Positions are in twips within the control.
struct VbMouse {
    int button = 0;
    int shift = 0;
    double x = 0;
    double y = 0;
};

// Shared by the five controls.
class SSControl : public QFrame {
    Q_OBJECT
public:
    explicit SSControl(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    qint32 ForeColor() const { return foreColor_; }
    void setForeColor(qint32 colour);
    qint32 BackColor() const { return backColor_; }
    void setBackColor(qint32 colour);
    QString FontName() const;
    void setFontName(const QString& name);
    double FontSize() const;
    void setFontSize(double points);
    bool FontBold() const;
    void setFontBold(bool bold);
    bool Enabled() const { return isEnabled(); }
    void setEnabled(bool on);
    bool Visible() const { return !isHidden(); }
    void setVisible(bool on) override;

    // Where and how the caption is drawn, in pixels within the control. A room that holds two
    // lines of the control's font wraps the caption in it (captions designed on several
    // lines); a one-line room draws it on one line, clipped where it does not fit.
    QRect CaptionRoom() const { return captionRoom(); }
    bool CaptionWraps() const;
    int CaptionFlags() const;  // Qt alignment and line flags, as drawn

signals:
    void Click();
    void DblClick();
    void MouseDown(const VbMouse& m);
    void MouseUp(const VbMouse& m);
    void KeyPress(int keyAscii);

protected:
    VbMouse vbMouse(QMouseEvent* e) const;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    // A disabled control swallows the mouse instead of passing it to its parent.
    bool event(QEvent* e) override;
    virtual void clicked();  // a left press and release over the control
    virtual void captionChanged() { update(); }  // asks for the paint a new caption needs
    virtual QRect captionRoom() const { return rect(); }
    virtual int captionAlignment() const { return Qt::AlignCenter; }
    // Left button held with the pointer over the control, or Space held: a push button's
    // pressed look.
    bool isPressed() const { return pressed_; }

    QString caption_;
    qint32 foreColor_ = 0;
    qint32 backColor_;
    bool leftDown_ = false;
    bool mouseUpOnlyOver_ = false;  // SSCommand
    bool dblClickIsPress_ = false;  // SSCommand, SSCheck

private:
    void setOwnFont(const QFont& f);  // no change, no repaint
    void setPressed(bool on);
    bool pressed_ = false;
    bool spaceDown_ = false;
    mutable int lineHeight_ = -1;  // of the font; -1 until asked after a font change
};

class SSPanel : public SSControl {
    Q_OBJECT
public:
    explicit SSPanel(QWidget* parent = nullptr);

    int BevelOuter() const { return bevelOuter_; }  // 0 none, 1 inset, 2 raised
    void setBevelOuter(int v);
    int BevelInner() const { return bevelInner_; }
    void setBevelInner(int v);
    int BevelWidth() const { return bevelWidth_; }
    void setBevelWidth(int pixels);
    // 0 plain, 1 raised, 2 raised heavy, 3 sunken, 4 sunken heavy; another value is kept and
    // drawn plain.
    int Font3D() const { return font3D_; }
    void setFont3D(int v);
    // 0 none, 1 a bar from the left. While the bar is on the caption is not drawn: the window
    // lays its own label over the bar.
    int FloodType() const { return floodType_; }
    void setFloodType(int v);
    int FloodPercent() const { return floodPercent_; }  // clamped to 0..100
    void setFloodPercent(int v);
    qint32 FloodColor() const { return floodColor_; }
    void setFloodColor(qint32 colour);
    int Alignment() const { return alignment_; }  // 0 left, 1 right, 2 centre (vertically centred)
    void setAlignment(int v);
    // How often the caption was laid out: once per change of caption, font, size or alignment.
    int CaptionLayouts() const { return captionLayout_.layouts(); }

protected:
    void paintEvent(QPaintEvent* e) override;
    QRect captionRoom() const override;
    int captionAlignment() const override;
    // Only the glyphs that changed, where the caption shows as one line of text.
    void captionChanged() override;

private:
    QRect insideBevels() const;
    int bevelOuter_ = 2;
    int bevelInner_ = 0;
    int bevelWidth_ = 1;
    int font3D_ = 0;
    int floodType_ = 0;
    int floodPercent_ = 0;
    qreal paintedRatio_ = 0;  // device pixels per pixel at the last paint; 0 before one
    qint32 floodColor_;
    int alignment_ = 2;
    ss3d::CaptionLayout captionLayout_;
};

class SSCommand : public SSControl {
    Q_OBJECT
public:
    explicit SSCommand(QWidget* parent = nullptr);
    // A picture on the face, centred, or `left` pixels from the left edge; a disabled button
    // shows it embossed in the shadow colour.
    QPixmap Picture() const { return picture_; }
    void setPicture(const QPixmap& picture, int left = -1);

protected:
    void paintEvent(QPaintEvent* e) override;
    QRect captionRoom() const override;

private:
    QPixmap picture_;
    int pictureLeft_ = -1;
};

class SSOption : public SSControl {
    Q_OBJECT
public:
    explicit SSOption(QWidget* parent = nullptr);
    bool Value() const { return value_; }
    // Turning it on runs Click, also when it was on; the other options of the container go off
    // without a Click. Turning it off runs nothing.
    void setValue(bool on);

protected:
    void paintEvent(QPaintEvent* e) override;
    void clicked() override;
    QRect captionRoom() const override;
    int captionAlignment() const override { return Qt::AlignLeft | Qt::AlignVCenter; }

private:
    bool value_ = false;
};

class SSCheck : public SSControl {
    Q_OBJECT
public:
    explicit SSCheck(QWidget* parent = nullptr);
    bool Value() const { return value_; }
    void setValue(bool on);  // a change from code runs Click; setting the same value runs nothing

protected:
    void paintEvent(QPaintEvent* e) override;
    void clicked() override;
    QRect captionRoom() const override;
    int captionAlignment() const override { return Qt::AlignLeft | Qt::AlignVCenter; }

private:
    bool value_ = false;
};

class SSFrame : public SSControl {
    Q_OBJECT
public:
    explicit SSFrame(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* e) override;
    QRect captionRoom() const override;
    int captionAlignment() const override { return Qt::AlignLeft | Qt::AlignVCenter; }
};
