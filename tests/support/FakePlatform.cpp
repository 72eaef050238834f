/*
 * Lets a test play the world around the program. The FakePlatform constructor builds the fakes,
 * keeps a plain pointer to each for the test, then hands ownership to the Platform the windows
 * use. Time stands still until advance is called, which fires the registered timers in order of
 * due time. Dialogs record each request and answer from queues, so a test fills these before the
 * answers are needed. The clock and its timers point at each other, and either may go first.
 */
#include "FakePlatform.h"
#include <QDir>
#include <algorithm>
#include <limits>
#include <ostream>

// GoogleTest finds this through the argument's own namespace, so it must stay in the global one
// beside QString. The quotes make empty text visible.
void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

// A timer of the fake clock: due times count on the clock's own elapsed milliseconds, so setting
// the wall time never fires anything.
class FakeVbTimer : public VbTimer {
public:
    FakeVbTimer(FakeClock* clock, bool enabled, int intervalMs)
        : clock_(clock), enabled_(enabled), interval_(std::max(0, intervalMs)) {
        clock_->attach(this);
        restart();
    }
    ~FakeVbTimer() override {
        // clock_ is null once the clock has gone, as its destructor clears it in the timers that
        // remain.
        if (clock_) clock_->detach(this);
    }

    void setEnabled(bool on) override {
        // Setting the same state again leaves the running countdown alone, whereas setInterval
        // starts it anew even for an equal value.
        if (on == enabled_) return;
        enabled_ = on;
        restart();
    }
    bool enabled() const override { return enabled_; }
    void setInterval(int ms) override {
        interval_ = std::max(0, ms);
        restart();
    }
    int interval() const override { return interval_; }

    // Set by the clock.
    FakeClock* clock_;
    qint64 due_ = 0;
    quint64 order_ = 0;  // ties at one due time fire in the order they were scheduled

    void fireNow() { fire(); }
    // Counts a full interval from now: 1000 ms set at elapsed 500 falls due at 1500. A stopped
    // timer keeps its old due_, which advance skips.
    void restart() {
        if (!clock_ || !running()) return;
        due_ = clock_->elapsed() + interval_;
        order_ = clock_->nextOrder();
    }

private:
    bool enabled_;
    int interval_;
};

FakeClock::FakeClock(QDateTime start) : now_(std::move(start)) {}

FakeClock::~FakeClock() {
    for (FakeVbTimer* t : timers_) t->clock_ = nullptr;
}

std::unique_ptr<VbTimer> FakeClock::makeTimer(bool enabled, int intervalMs) {
    return std::make_unique<FakeVbTimer>(this, enabled, intervalMs);
}

void FakeClock::attach(FakeVbTimer* t) {
    timers_.push_back(t);
}

void FakeClock::detach(FakeVbTimer* t) {
    std::erase(timers_, t);
}

int FakeClock::runningTimers() const {
    return int(std::count_if(timers_.begin(), timers_.end(), [](FakeVbTimer* t) { return t->running(); }));
}

// For a 1000 ms timer started at 0, advance(2500) fires it at 1000 and 2000, leaves it due at 3000
// and ends at 2500. A negative ms counts as 0.
void FakeClock::advance(qint64 ms) {
    const qint64 target = elapsed_ + std::max<qint64>(0, ms);
    for (;;) {
        // The list may change under a handler, so look afresh each time.
        FakeVbTimer* next = nullptr;
        for (FakeVbTimer* t : timers_) {
            if (!t->running() || t->due_ > target) continue;
            // With 500 and 1000 ms timers started together, both fall due at 1000. The shorter was
            // rescheduled at 500 and so has the higher order_; the longer fires first.
            if (!next || t->due_ < next->due_ || (t->due_ == next->due_ && t->order_ < next->order_))
                next = t;
        }
        if (!next) break;
        now_ = now_.addMSecs(next->due_ - elapsed_);
        elapsed_ = next->due_;
        // Rescheduled before firing, since next may be gone afterwards; a handler that changes the
        // interval replaces this due time through restart.
        next->due_ += next->interval();
        next->order_ = nextOrder();
        next->fireNow();  // may destroy next
    }
    now_ = now_.addMSecs(target - elapsed_);
    elapsed_ = target;
}

QStringList FakeDrives::letters() const {
    QStringList out;
    for (auto it = drives.begin(); it != drives.end(); ++it) out << QString(it.key());
    return out;
}

QString FakeDrives::nativeRoot(QChar letter) const {
    const auto it = drives.find(letter.toUpper());
    return it == drives.end() ? QString() : it->nativeRoot;
}

bool FakeDrives::space(const QString& root, DiskSpace& out) const {
    // A failed query is counted too and leaves out as it was. Only the first character of root
    // matters.
    ++queries;
    if (root.isEmpty()) return false;
    const auto it = drives.find(root.at(0).toUpper());
    if (it == drives.end() || it->fails) return false;
    out = it->space;
    return true;
}

bool FakeMemory::status(MemoryStatus& out) const {
    ++queries;
    if (fails) return false;
    out = value;
    return true;
}

QString FakeSystemInfo::findFirstFile(const QString& pattern) const {
    // The upper-cased pattern is looked up whole, with no wildcards worked out, so a key with
    // lower-case letters is not found.
    return files.value(pattern.toUpper());
}

bool FakeStarter::start(const QString& commandLine, int windowStyle) {
    starts.push_back({commandLine, windowStyle});
    return !fails;
}

void FakeDialogs::beep() {
    events.emplace_back("beep");
    ++beeps;
}

int FakeDialogs::messageBox(const QString& text, int style, const QString& title) {
    events.emplace_back("box");
    boxes.push_back({text, style, title});
    // The hook runs before the answer is taken, so it can still queue one.
    if (duringBox) duringBox(boxes.back());
    if (!boxAnswers.empty()) {
        const int answer = boxAnswers.front();
        boxAnswers.pop_front();
        return answer;
    }
    // The first button of the set: OK, Abort, Yes or Retry.
    switch (style & 15) {
    case 2: return 3;
    case 3:
    case 4: return vbYes;
    case 5: return 4;
    default: return vbOK;
    }
}

namespace {
template <typename T> T takeOr(std::deque<T>& queue, T otherwise) {
    if (queue.empty()) return otherwise;
    T v = std::move(queue.front());
    queue.pop_front();
    return v;
}
}  // namespace

std::optional<QString> FakeDialogs::fileDialog(const FileDialogRequest& request) {
    events.emplace_back("file");
    fileRequests.push_back(request);
    return takeOr<std::optional<QString>>(fileAnswers, std::nullopt);
}

std::optional<qint32> FakeDialogs::chooseColor(qint32 preset) {
    events.emplace_back("colour");
    colourPresets.push_back(preset);
    return takeOr<std::optional<qint32>>(colourAnswers, std::nullopt);
}

std::optional<FontChoice> FakeDialogs::chooseFont(const FontChoice& preset) {
    events.emplace_back("font");
    fontPresets.push_back(preset);
    return takeOr<std::optional<FontChoice>>(fontAnswers, std::nullopt);
}

bool FakeDialogs::choosePrinter(QPrinter&) {
    events.emplace_back("print");
    // Shares its queue with defaultPrinter, so answers are used up in the order of the calls. The
    // printer itself is left unchanged.
    return takeOr<bool>(printAnswers, false);
}

bool FakeDialogs::defaultPrinter(QPrinter&) {
    events.emplace_back("printer");
    return takeOr<bool>(printAnswers, false);
}

void FakeTray::add(const QIcon& i, const QString& t) {
    ++adds;
    shown = true;
    icon = i;
    tip = t;
}

void FakeTray::setIcon(const QIcon& i) {
    icon = i;
}

void FakeTray::setTip(const QString& t) {
    ++tipChanges;
    tip = t;
}

void FakeTray::remove() {
    ++removes;
    shown = false;
}

FakePlatform::FakePlatform() {
    const QString root = dir.path();
    QDir().mkpath(root + "/config");
    QDir().mkpath(root + "/C");
    // The per-user data folder too stays inside the test's folder.
    qputenv("XDG_DATA_HOME", QString(root + "/data").toUtf8());

    auto clk = std::make_unique<FakeClock>();
    auto drv = std::make_unique<FakeDrives>();
    drv->drives.insert(QChar('C'), {root + "/C", DiskSpace{10'000'000'000ull, 100'000'000'000ull}});
    auto mem = std::make_unique<FakeMemory>();
    // Sizes past 4 GB on purpose; 17 % of the physical and 90 % of the virtual memory free.
    mem->value = MemoryStatus{56, 8'589'934'592ull, 1'460'288'881ull, 137'438'953'472ull, 123'695'058'125ull};
    auto sys = std::make_unique<FakeSystemInfo>();
    auto sta = std::make_unique<FakeStarter>();
    auto dlg = std::make_unique<FakeDialogs>();
    auto try_ = std::make_unique<FakeTray>();
    auto hlp = std::make_unique<FakeHelp>();
    auto scr = std::make_unique<FakeScreen>();

    // The plain pointers are taken before the moves below, which leave the local owners null. The
    // objects themselves stay in place.
    clock = clk.get();
    drives = drv.get();
    memory = mem.get();
    system = sys.get();
    starter = sta.get();
    dialogs = dlg.get();
    tray = try_.get();
    help = hlp.get();
    screen = scr.get();

    platform.settings = std::make_unique<SettingsFile>(root + "/config/vantaSTRIP42.ini");
    // Must come before drv is moved, as *drv would then dereference null.
    platform.paths = std::make_unique<Paths>(*drv);
    platform.clock = std::move(clk);
    platform.drives = std::move(drv);
    platform.memory = std::move(mem);
    platform.system = std::move(sys);
    platform.starter = std::move(sta);
    platform.dialogs = std::move(dlg);
    platform.tray = std::move(try_);
    platform.help = std::move(hlp);
    platform.screen = std::move(scr);
}

std::optional<QString> FakePlatform::stored(const QString& section, const QString& key) const {
    return SettingsFile(platform.settings->path()).value(QStringLiteral("vantaSTRIP42"), section, key);
}
