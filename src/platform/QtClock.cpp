#include "platform/QtClock.h"
#include <QTimer>
#include <algorithm>

namespace {

// A QTimer runs only while the window timer is enabled with a non-zero interval: a QTimer of
// interval 0 would fire on every pass of the event loop.
class QtVbTimer : public VbTimer {
public:
    QtVbTimer(bool enabled, int intervalMs)
        : timer_(new QTimer), alive_(std::make_shared<bool>(true)), enabled_(enabled),
          interval_(std::max(0, intervalMs)) {
        timer_->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer_, &QTimer::timeout, [this, alive = alive_] {
            firing_ = true;
            fire();
            if (*alive) firing_ = false;  // the handler may have destroyed this timer
        });
        apply();
    }
    ~QtVbTimer() override {
        *alive_ = false;
        timer_->stop();
        QObject::disconnect(timer_, nullptr, nullptr, nullptr);
        // Destroyed from its own handler: the QTimer is still delivering its event.
        if (firing_)
            timer_->deleteLater();
        else
            delete timer_;
    }

    void setEnabled(bool on) override {
        if (on == enabled_) return;
        enabled_ = on;
        apply();
    }
    bool enabled() const override { return enabled_; }
    void setInterval(int ms) override {
        interval_ = std::max(0, ms);
        apply();
    }
    int interval() const override { return interval_; }

private:
    // start() restarts a running QTimer, so every change begins a fresh period.
    void apply() {
        if (running())
            timer_->start(interval_);
        else
            timer_->stop();
    }

    QTimer* timer_;
    std::shared_ptr<bool> alive_;
    bool enabled_;
    int interval_;
    bool firing_ = false;
};

}  // namespace

QDateTime QtClock::now() const {
    return QDateTime::currentDateTime();
}

std::unique_ptr<VbTimer> QtClock::makeTimer(bool enabled, int intervalMs) {
    return std::make_unique<QtVbTimer>(enabled, intervalMs);
}
