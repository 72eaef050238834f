#pragma once
// A Platform whose outside world is scripted by the test: the clock (with timers it drives),
// disks, memory, system facts, program starts, beeps, message boxes and common dialogs, the
// tray and help. The settings file is the real one, in a temporary folder.
#include "platform/Platform.h"
#include <QMap>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <iosfwd>
#include <vector>

// Test failures show a QString as its text.
void PrintTo(const QString& s, std::ostream* os);

class FakeVbTimer;

class FakeClock : public Clock {
public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(1996, 11, 22), QTime(19, 59, 45)));
    ~FakeClock() override;
    QDateTime now() const override { return now_; }
    std::unique_ptr<VbTimer> makeTimer(bool enabled, int intervalMs) override;

    void set(const QDateTime& t) { now_ = t; }
    // Moves the time on by ms, firing every running timer that falls due, in time order.
    void advance(qint64 ms);

    // How many timers exist and would fire (enabled, interval above 0).
    int runningTimers() const;

    // Internal to the fake timers.
    void attach(FakeVbTimer* t);
    void detach(FakeVbTimer* t);
    qint64 elapsed() const { return elapsed_; }
    quint64 nextOrder() { return ++order_; }

private:
    QDateTime now_;
    qint64 elapsed_ = 0;  // ms advanced so far; timers run on this, not on the wall time
    quint64 order_ = 0;
    std::vector<FakeVbTimer*> timers_;
};

class FakeDrives : public Drives {
public:
    struct Drive {
        QString nativeRoot;  // a folder, for path translation
        DiskSpace space;
        bool fails = false;
    };
    QMap<QChar, Drive> drives;  // "C" maps to a temporary folder by default

    QStringList letters() const override;
    QString nativeRoot(QChar letter) const override;
    bool space(const QString& root, DiskSpace& out) const override;
    mutable int queries = 0;
};

class FakeMemory : public Memory {
public:
    MemoryStatus value;
    bool fails = false;
    mutable int queries = 0;
    bool status(MemoryStatus& out) const override;
};

class FakeSystemInfo : public SystemInfo {
public:
    std::optional<QString> windowsDir = QStringLiteral("C:\\WINDOWS");
    std::optional<QString> systemDir = QStringLiteral("C:\\WINDOWS\\SYSTEM32");
    std::optional<OsVersion> os = OsVersion{4, 0, 950, 1};
    QMap<QString, QString> files;  // pattern (upper case) -> file name found
    std::optional<QString> windowsDirectory() const override { return windowsDir; }
    std::optional<QString> systemDirectory() const override { return systemDir; }
    std::optional<OsVersion> version() const override { return os; }
    QString findFirstFile(const QString& pattern) const override;
};

class FakeStarter : public ProgramStarter {
public:
    struct Start {
        QString commandLine;
        int style;
    };
    std::vector<Start> starts;
    bool fails = false;
    bool start(const QString& commandLine, int windowStyle) override;
};

class FakeDialogs : public UserDialogs {
public:
    struct Box {
        QString text;
        int style;
        QString title;
    };
    // Everything asked, in order: "beep", "box", "file", "colour", "font", "print".
    std::vector<QString> events;
    std::vector<Box> boxes;
    std::vector<FileDialogRequest> fileRequests;
    std::vector<qint32> colourPresets;
    std::vector<FontChoice> fontPresets;
    int beeps = 0;

    // Scripted answers, taken in order; when a queue is empty: OK/Yes for boxes, cancel for dialogs.
    std::deque<int> boxAnswers;
    std::deque<std::optional<QString>> fileAnswers;
    std::deque<std::optional<qint32>> colourAnswers;
    std::deque<std::optional<FontChoice>> fontAnswers;
    std::deque<bool> printAnswers;
    // Runs while a box is "open", e.g. to advance the clock inside a modal loop.
    std::function<void(const Box&)> duringBox;

    void beep() override;
    int messageBox(const QString& text, int style, const QString& title) override;
    std::optional<QString> fileDialog(const FileDialogRequest& request) override;
    std::optional<qint32> chooseColor(qint32 preset) override;
    std::optional<FontChoice> chooseFont(const FontChoice& preset) override;
    bool choosePrinter(QPrinter& printer) override;
    // "printer"; answers from printAnswers too (no answer: no default printer).
    bool defaultPrinter(QPrinter& printer) override;
};

class FakeTray : public Tray {
public:
    bool isAvailable = true;
    bool shown = false;
    QIcon icon;
    QString tip;
    int adds = 0, removes = 0, tipChanges = 0;
    bool available() const override { return isAvailable; }
    void add(const QIcon& icon, const QString& tip) override;
    void setIcon(const QIcon& icon) override;
    void setTip(const QString& tip) override;
    void remove() override;
    bool present() const override { return shown; }
    void release(int button) { buttonUp(button); }  // the user releases a button on the icon
};

class FakeHelp : public Help {
public:
    std::vector<std::optional<int>> shown;
    std::optional<QString> fails;  // the reason every page fails with, told at once
    void show(std::optional<int> context, Failure failed) override {
        shown.push_back(context);
        if (fails && failed) failed(*fails);
    }
};

class FakeScreen : public Screen {
public:
    QSize pixels{1024, 768};    // the primary screen
    QPoint at{0, 0};            // its corner on the virtual desktop
    std::vector<QRect> others;  // further screens
    QRect geometry() const override { return QRect(at, pixels); }
    std::vector<QRect> all() const override {
        std::vector<QRect> out{geometry()};
        out.insert(out.end(), others.begin(), others.end());
        return out;
    }
};

// The bundle. `platform` is what the windows get; the typed pointers are for the test.
struct FakePlatform {
    FakePlatform();
    QTemporaryDir dir;  // holds the settings file and drive C's folder
    Platform platform;
    FakeClock* clock;
    FakeDrives* drives;
    FakeMemory* memory;
    FakeSystemInfo* system;
    FakeStarter* starter;
    FakeDialogs* dialogs;
    FakeTray* tray;
    FakeHelp* help;
    FakeScreen* screen;
    SettingsFile& settings() { return *platform.settings; }
    // Reads the settings file afresh from disk, as the next start would.
    std::optional<QString> stored(const QString& section, const QString& key) const;
};
