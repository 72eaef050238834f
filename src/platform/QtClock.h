#pragma once
#include "platform/Clock.h"

// The desktop's clock, with window timers over QTimer.
class QtClock : public Clock {
public:
    QDateTime now() const override;
    std::unique_ptr<VbTimer> makeTimer(bool enabled, int intervalMs) override;
};
