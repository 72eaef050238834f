#include "platform/QtClock.h"
#include <QTimer>
#include <algorithm>
#ifdef Q_OS_UNIX
#include <time.h>
#endif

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

// The zone is looked up again at most every 10 s. Qt's local time asks the C library to do it on
// each call, a lookup of /etc/localtime every second for a change that comes once in a long while;
// summer time needs none, the zone's rules hold its changes.
QDateTime QtClock::now() const {
#if defined(Q_OS_UNIX)
    timespec ts{};
    tm local{};
    if (clock_gettime(CLOCK_REALTIME, &ts) == 0) {
        if (ts.tv_sec < zoneReadAt_ || ts.tv_sec - zoneReadAt_ >= 10) {
            tzset();
            zoneReadAt_ = ts.tv_sec;
        }
        if (localtime_r(&ts.tv_sec, &local))
            return QDateTime(QDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday),
                             QTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59),
                                   int(ts.tv_nsec / 1000000)),
                             Qt::OffsetFromUTC, int(local.tm_gmtoff));
    }
#endif
    return QDateTime::currentDateTime();
}

std::unique_ptr<VbTimer> QtClock::makeTimer(bool enabled, int intervalMs) {
    return std::make_unique<QtVbTimer>(enabled, intervalMs);
}
