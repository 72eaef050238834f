#pragma once
#include <QObject>
#include <QPointer>
#include <QRect>

class QWidget;
class QWindow;

// Window and control geometry is kept in twips, the model; the screen gets whole pixels at
// 15 twips per pixel, halves to even.
constexpr double kTwipsPerPixel = 15.0;
// X11 places and sizes windows in 16 bits: no screen holds more, so a stored place or size
// beyond it (1e30 from a hand-edited file) is clamped here rather than overflowing an int.
constexpr int kMaxPixels = 32767;
constexpr double kMaxTwips = kMaxPixels * kTwipsPerPixel;
// Clamped to -kMaxPixels..kMaxPixels; NaN is 0.
int TwipsToPixels(double twips);
double PixelsToTwips(int pixels);
// A twips value as the model keeps it: clamped to what a screen could hold, NaN as 0.
double ClampTwips(double twips);

// The twips geometry of one widget. A top-level window's Left and Top are screen positions.
// Reading gives back what was set (clamped as ClampTwips does, sizes to 0 and up), so small steps
// add up exactly; a move or resize that comes from elsewhere (the user dragging a window) is
// taken over into the model.
class TwipsGeometry : public QObject {
    Q_OBJECT
public:
    static TwipsGeometry& of(QWidget* widget);
    ~TwipsGeometry() override;

    double Left() const { return left_; }
    double Top() const { return top_; }
    double Width() const { return width_; }
    double Height() const { return height_; }
    void setLeft(double v);
    void setTop(double v);
    void setWidth(double v);
    void setHeight(double v);
    void Move(double left, double top);
    void Move(double left, double top, double width, double height);
    QRect pixelRect() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TwipsGeometry(QWidget* widget);
    void apply();
    void settleAfterShow();

    QWidget* widget_;
    double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool applying_ = false;
    bool placed_ = false;    // a place was set, not only read from the widget
    bool settling_ = false;  // shown, not yet on the screen
    QPointer<QWindow> settlingWindow_;
};

// Shorthand: Twips(w).setLeft(315).
inline TwipsGeometry& Twips(QWidget* widget) { return TwipsGeometry::of(widget); }
