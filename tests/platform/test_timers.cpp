// Window timers: the real ones over QTimer, and the fake clock that drives the others' tests.
#include "platform/QtClock.h"
#include "support/FakePlatform.h"
#include <QTest>
#include <gtest/gtest.h>
#include <cstdlib>

namespace {

// Real timers: short waits, generous margins; nothing here measures speed.
TEST(QtVbTimerTest, IntervalZeroNeverFiresAndEitherGateStopsIt) {
    QtClock clock;
    int fired = 0;
    // Enabled from the start, so only the interval of 0 can be what keeps it from firing.
    auto t = clock.makeTimer(true, 0);
    t->onTimer([&] { ++fired; });
    QTest::qWait(50);
    EXPECT_EQ(fired, 0) << "interval 0 must mean stopped, not every event-loop pass";

    t->setInterval(10);
    // Waiting for two firings shows that the timer repeats and is not a single shot.
    EXPECT_TRUE(QTest::qWaitFor([&] { return fired >= 2; }, 2000));

    t->setEnabled(false);
    // The count is taken after the timer is disabled, so a firing during the wait above cannot
    // upset the comparison.
    int before = fired;
    QTest::qWait(50);
    EXPECT_EQ(fired, before);

    t->setEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fired > before; }, 2000));

    t->setInterval(0);
    // The interval and the enabled flag are separate gates: an interval of 0 stops the timer but
    // leaves the flag true.
    EXPECT_TRUE(t->enabled());
    before = fired;
    QTest::qWait(50);
    EXPECT_EQ(fired, before);
}

// The clock builds the local time itself (reading the zone at most every 10 s): its wall time
// is the one Qt gives for the same instant, in zones with summer time and odd offsets.
TEST(QtClockTest, NowIsTheLocalWallTimeOfTheInstant) {
    const QByteArray kept = qgetenv("TZ");
    for (const char* zone : {"UTC", "America/New_York", "Asia/Kathmandu", "Australia/Lord_Howe", "Europe/Dublin"}) {
        SCOPED_TRACE(zone);
        qputenv("TZ", zone);
        QtClock clock;  // a new clock reads the zone at its first call
        const QDateTime now = clock.now();
        const QDateTime expected = QDateTime::fromMSecsSinceEpoch(now.toMSecsSinceEpoch());
        EXPECT_EQ(now.date(), expected.date());
        EXPECT_EQ(now.time(), expected.time());
        EXPECT_LT(std::abs(now.msecsTo(QDateTime::currentDateTime())), 2000);
    }
    if (kept.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", kept);
}

TEST(QtVbTimerTest, SettingTheIntervalStartsAFreshPeriod) {
    QtClock clock;
    int fired = 0;
    auto t = clock.makeTimer(true, 500);
    t->onTimer([&] { ++fired; });
    QTest::qWait(250);
    // At about 250 ms the period starts over and ends near 750. The next check comes near 550,
    // when the first period would already have fired at 500.
    t->setInterval(500);  // the same value, as a resume sets it
    QTest::qWait(300);    // past the first period's end
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fired == 1; }, 2000));
}

TEST(QtVbTimerTest, AHandlerMayDestroyItsOwnTimer) {
    QtClock clock;
    std::unique_ptr<VbTimer> t = clock.makeTimer(true, 5);
    int fired = 0;
    t->onTimer([&] {
        ++fired;
        // This may destroy the running lambda together with the timer, so the count goes up first
        // and nothing follows.
        t.reset();
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return !t; }, 2000));
    // Six more periods of 5 ms pass, enough to show a timer that outlived its owner.
    QTest::qWait(30);
    EXPECT_EQ(fired, 1);
}

// The fake clock: elapsed time since the start of each test, in ms.
class FakeClockTest : public ::testing::Test {
protected:
    qint64 at() const { return start_.msecsTo(clock_.now()); }
    void log(const char* name) { events_.push_back({name, at()}); }

    FakeClock clock_;
    // Initialised from clock_, so it must be declared after it.
    const QDateTime start_ = clock_.now();
    // The equality lets whole event lists be compared, and the stream operator lets a failure
    // print them as "a@300".
    struct Event {
        std::string name;
        qint64 at;
        bool operator==(const Event&) const = default;
        friend std::ostream& operator<<(std::ostream& os, const Event& e) {
            return os << e.name << '@' << e.at;
        }
    };
    std::vector<Event> events_;
};

TEST_F(FakeClockTest, FiresEachTimerAtItsDueTimeInTimeOrder) {
    auto a = clock_.makeTimer(true, 300);
    auto b = clock_.makeTimer(true, 500);
    auto off = clock_.makeTimer(false, 100);
    auto zero = clock_.makeTimer(true, 0);
    a->onTimer([&] { log("a"); });
    b->onTimer([&] { log("b"); });
    off->onTimer([&] { log("off"); });
    zero->onTimer([&] { log("zero"); });

    // Stops 1 ms short of 1000, when b would be due again. The two timers that are disabled or
    // have interval 0 do not count as running.
    clock_.advance(999);
    const std::vector<Event> expected = {{"a", 300}, {"b", 500}, {"a", 600}, {"a", 900}};
    EXPECT_EQ(events_, expected);
    EXPECT_EQ(at(), 999);
    EXPECT_EQ(clock_.runningTimers(), 2);
}

TEST_F(FakeClockTest, ChangingTheIntervalOrEnablingRestartsThePeriod) {
    auto t = clock_.makeTimer(true, 1000);
    t->onTimer([&] { log("t"); });
    clock_.advance(700);
    // The same value, set at 700, moves the due time from 1000 to 1700, so nothing has fired at
    // 1400.
    t->setInterval(1000);
    clock_.advance(700);
    EXPECT_TRUE(events_.empty());
    clock_.advance(300);
    ASSERT_EQ(events_.size(), 1u);
    EXPECT_EQ(events_[0].at, 1700);

    t->setEnabled(false);
    // Time spent disabled earns no credit: the clock goes from 1700 to 6700, and enabling there
    // makes the timer due at 7700.
    clock_.advance(5000);
    t->setEnabled(true);
    clock_.advance(999);
    EXPECT_EQ(events_.size(), 1u);
    clock_.advance(1);
    EXPECT_EQ(events_.back().at, 7700);
}

TEST_F(FakeClockTest, SettingTheWallTimeFiresNothing) {
    auto t = clock_.makeTimer(true, 1000);
    t->onTimer([&] { log("t"); });
    // A jump of the wall time is not elapsed time: the timer still needs its full 1000 ms
    // afterwards.
    clock_.set(clock_.now().addDays(1));
    EXPECT_TRUE(events_.empty());
    clock_.advance(1000);
    EXPECT_EQ(events_.size(), 1u);
}

TEST_F(FakeClockTest, HandlersMayChangeCreateAndDestroyTimers) {
    std::unique_ptr<VbTimer> self = clock_.makeTimer(true, 100);
    std::unique_ptr<VbTimer> victim = clock_.makeTimer(true, 200);
    std::unique_ptr<VbTimer> born;
    std::unique_ptr<VbTimer> slowed = clock_.makeTimer(true, 150);
    victim->onTimer([&] { log("victim"); });
    self->onTimer([&] {
        log("self");
        victim.reset();  // due at 200, must not fire
        born = clock_.makeTimer(true, 50);
        born->onTimer([&] { log("born"); });
        // Comes last because it may destroy the lambda that is running, along with its captures.
        self.reset();
    });
    slowed->onTimer([&] {
        log("slowed");
        slowed->setInterval(400);  // from now: next at 550
    });

    // At 150, slowed was scheduled at 0 and born at 100, so slowed goes first. At 550, slowed was
    // scheduled at 150 and born at 500, which gives the same order.
    clock_.advance(600);
    // At one due time, the timer scheduled first fires first.
    const std::vector<Event> expected = {{"self", 100}, {"slowed", 150}, {"born", 150},   {"born", 200},
                                         {"born", 250}, {"born", 300},   {"born", 350},   {"born", 400},
                                         {"born", 450}, {"born", 500},   {"slowed", 550}, {"born", 550},
                                         {"born", 600}};
    EXPECT_EQ(events_, expected);
}

TEST_F(FakeClockTest, TimersOutlivingTheirClockAreHarmless) {
    auto clock = std::make_unique<FakeClock>();
    auto t = clock->makeTimer(true, 10);
    // The timer is now left without its clock, and the calls below must not reach into the
    // destroyed object.
    clock.reset();
    t->setInterval(20);
    t->setEnabled(false);
    SUCCEED();
}

}  // namespace
