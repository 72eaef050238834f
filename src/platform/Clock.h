#pragma once
#include <QDateTime>
#include <functional>
#include <memory>

// A window timer as the system knows it: Enabled and Interval both gate it, an interval of 0
// means stopped, and setting a non-zero interval or enabling it starts a fresh period.
class VbTimer {
public:
    virtual ~VbTimer() = default;
    virtual void setEnabled(bool on) = 0;
    virtual bool enabled() const = 0;
    virtual void setInterval(int ms) = 0;
    virtual int interval() const = 0;
    // Fires only while enabled with a non-zero interval.
    bool running() const { return enabled() && interval() > 0; }
    void onTimer(std::function<void()> handler) { handler_ = std::move(handler); }

protected:
    void fire() {
        if (handler_) handler_();
    }

private:
    std::function<void()> handler_;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    virtual std::unique_ptr<VbTimer> makeTimer(bool enabled, int intervalMs) = 0;
};
