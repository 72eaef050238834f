/*
 * Lets a window stay above all others except while a modal dialog is open. SetOnTop finds or
 * creates a small helper object owned by the window, which remembers the wish and filters the
 * window's events. Qt's blocked event then clears the topmost flag, and the unblocked event sets
 * it again.
 */
#include "common/ModalStacking.h"
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace {

const QString kName = QStringLiteral("__onTop");

// Whether one window wants to be on top, and Qt's news that a modal dialog blocks it or no
// longer does.
class OnTop : public QObject {
public:
    explicit OnTop(QWidget* window) : QObject(window), window_(window) {
        setObjectName(kName);
        window->installEventFilter(this);
    }
    static OnTop& of(QWidget* window) {
        // OnTop has no Q_OBJECT, so findChild cannot tell it from another QObject by type; the
        // object name alone makes this lookup find the right child.
        if (auto* existing = window->findChild<OnTop*>(kName, Qt::FindDirectChildrenOnly)) return *existing;
        return *new OnTop(window);
    }
    void set(bool wanted) {
        wanted_ = wanted;
        apply(wanted && !ModalDialogOpen());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && wanted_) {
            if (event->type() == QEvent::WindowBlocked) apply(false);
            if (event->type() == QEvent::WindowUnblocked) {
                apply(true);
                if (window_->isVisible()) window_->raise();
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void apply(bool onTop) {
        if (!window_->windowHandle()) (void)window_->winId();  // a top-level: its own window, made now
        // The flag goes to the QWindow because changing it through QWidget would hide a visible
        // window.
        window_->windowHandle()->setFlag(Qt::WindowStaysOnTopHint, onTop);
    }

    QWidget* window_;
    bool wanted_ = false;
};

}  // namespace

bool ModalDialogOpen() {
    return QGuiApplication::modalWindow() != nullptr;
}

void SetOnTop(QWidget* window, bool onTop) {
    OnTop::of(window).set(onTop);
}

void RaiseModalDialog() {
    if (QWindow* modal = QGuiApplication::modalWindow()) modal->raise();
}
