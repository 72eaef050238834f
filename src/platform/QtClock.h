#pragma once
#include "platform/Clock.h"

// The desktop's clock, with window timers over QTimer.
class QtClock : public Clock {
public:
    QDateTime now() const override;
    std::unique_ptr<VbTimer> makeTimer(bool enabled, int intervalMs) override;

private:
    mutable long long zoneReadAt_ = 0;  // seconds since the epoch
};
