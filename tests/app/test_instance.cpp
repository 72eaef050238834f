// One program per settings file: the lock, the refusal and the request to come forward.
#include "app/SingleInstance.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {
struct Folder {
    QTemporaryDir dir;
    QString settings() const { return dir.path() + QStringLiteral("/config/vantaSTRIP42/vantaSTRIP42.ini"); }
};

// Another program of this user on the socket, doing what it likes.
class Caller {
public:
    explicit Caller(const QString& path) {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_un addr = {};
        addr.sun_family = AF_UNIX;
        const QByteArray p = QFile::encodeName(path);
        std::memcpy(addr.sun_path, p.constData(), std::min(size_t(p.size()), sizeof addr.sun_path - 1));
        // A full queue says so at once; the running one's loop takes callers off it meanwhile.
        connected_ = QTest::qWaitFor(
            [&] { return ::connect(fd_, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0; }, 3000);
    }
    ~Caller() { ::close(fd_); }
    bool connected() const { return connected_; }
    void send(const QByteArray& bytes) { ASSERT_EQ(::send(fd_, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL), bytes.size()); }
    // Whether the running program has hung up (what it answered before is in got()).
    bool hungUp() {
        char buf[256];
        while (true) {
            const ssize_t n = ::recv(fd_, buf, sizeof buf, MSG_DONTWAIT);
            if (n > 0) {
                got_.append(buf, n);
                continue;
            }
            return n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        }
    }
    QByteArray got() const { return got_; }

private:
    int fd_ = -1;
    bool connected_ = false;
    QByteArray got_;
};

// The second start, from outside the running one's loop, as another process does.
bool askFromAnotherThread(const SingleInstance& second, int timeoutMs) {
    std::atomic<int> answer{-1};
    std::thread asking([&] { answer = second.askToComeForward(timeoutMs) ? 1 : 0; });
    const bool over = QTest::qWaitFor([&] { return answer != -1; }, timeoutMs + 2000);
    asking.join();
    return over && answer == 1;
}
}  // namespace

TEST(SingleInstance_, TheLockIsHeldForTheProgramsLifeAndFreedAfter) {
    Folder f;
    auto first = std::make_unique<SingleInstance>(f.settings());
    ASSERT_EQ(first->acquire(), SingleInstance::First) << first->error().toStdString();
    // The settings folder is made for this user alone.
    EXPECT_EQ(QFile::permissions(QFileInfo(f.settings()).path()) & QFileDevice::ReadOther, 0);
    SingleInstance second(f.settings());
    EXPECT_EQ(second.acquire(), SingleInstance::Running);
    // Another settings file is another user's program.
    SingleInstance elsewhere(f.dir.path() + QStringLiteral("/other/vantaSTRIP42.ini"));
    EXPECT_EQ(elsewhere.acquire(), SingleInstance::First);
    first.reset();  // as the kernel does when a program ends in any way
    SingleInstance third(f.settings());
    EXPECT_EQ(third.acquire(), SingleInstance::First);
}

TEST(SingleInstance_, NoFolderForTheLockRunsUnguardedAndSaysWhy) {
    Folder f;
    QFile blocker(f.dir.path() + QStringLiteral("/config"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SingleInstance s(f.settings());
    EXPECT_EQ(s.acquire(), SingleInstance::NoLock);
    EXPECT_TRUE(s.error().contains(QStringLiteral("cannot make the folder"))) << s.error().toStdString();
}

TEST(SingleInstance_, ASecondStartBringsTheRunningOneForward) {
    Folder f;
    SingleInstance running(f.settings());
    ASSERT_EQ(running.acquire(), SingleInstance::First);
    int forwards = 0;
    ASSERT_TRUE(running.listen([&] { ++forwards; })) << running.error().toStdString();

    // The second start asks from outside the running one's loop, as another process does.
    SingleInstance second(f.settings());
    ASSERT_EQ(second.acquire(), SingleInstance::Running);
    EXPECT_TRUE(askFromAnotherThread(second, 3000));
    EXPECT_EQ(forwards, 1);

    // Something else on the socket is not a request: no answer, and it is hung up on.
    Caller stranger(running.socketPath());
    ASSERT_TRUE(stranger.connected());
    stranger.send("hello\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return stranger.hungUp(); }, 1000));
    EXPECT_EQ(stranger.got(), QByteArray());
    EXPECT_EQ(forwards, 1);

    // The socket is for this user alone, and goes with the program.
    struct stat st;
    ASSERT_EQ(::lstat(QFile::encodeName(running.socketPath()).constData(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(SingleInstance_, CallersThatSendNothingOrNonsenseNeitherBlockNorCount) {
    Folder f;
    SingleInstance running(f.settings());
    ASSERT_EQ(running.acquire(), SingleInstance::First);
    int forwards = 0;
    ASSERT_TRUE(running.listen([&] { ++forwards; })) << running.error().toStdString();
    const QString path = running.socketPath();

    // More silent callers than are read at once, and one that never ends its line.
    std::vector<std::unique_ptr<Caller>> silent;
    for (int i = 0; i < SingleInstance::kMaxPeers + 2; ++i) silent.push_back(std::make_unique<Caller>(path));
    for (const auto& c : silent) ASSERT_TRUE(c->connected());
    Caller endless(path);
    endless.send(QByteArray(200, 'x'));
    // A request in pieces is still one.
    Caller slow(path);
    slow.send("forw");

    // The loop goes on meanwhile: the silent ones are dropped in time and a real second start is
    // answered (the ones turned away at first wait in the queue, and are read after).
    SingleInstance second(f.settings());
    EXPECT_TRUE(askFromAnotherThread(second, SingleInstance::kPeerTimeoutMs + 2000));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            for (const auto& c : silent)
                if (!c->hungUp()) return false;
            return endless.hungUp();
        },
        2 * SingleInstance::kPeerTimeoutMs + 1000));
    for (const auto& c : silent) EXPECT_EQ(c->got(), QByteArray());
    EXPECT_EQ(endless.got(), QByteArray());
    EXPECT_EQ(forwards, 1);

    Caller again(path);
    again.send("forw");
    QTest::qWait(50);
    again.send("ard\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return again.hungUp(); }, 1000));
    EXPECT_EQ(again.got(), QByteArray("ok\n"));
    EXPECT_EQ(forwards, 2);
}

TEST(SingleInstance_, AFolderTooLongForASocketAddressIsReachedThroughItsDescriptor) {
    Folder f;
    const QString deep = f.dir.path() + QStringLiteral("/") + QString(60, u'a') + QStringLiteral("/") +
                         QString(60, u'b') + QStringLiteral("/vantaSTRIP42.ini");
    SingleInstance running(deep);
    ASSERT_EQ(running.acquire(), SingleInstance::First);
    ASSERT_GT(QFile::encodeName(running.socketPath()).size(), qsizetype(sizeof(sockaddr_un::sun_path)));
    int forwards = 0;
    ASSERT_TRUE(running.listen([&] { ++forwards; })) << running.error().toStdString();
    EXPECT_TRUE(QFileInfo(running.socketPath()).exists());  // where it always is

    SingleInstance second(deep);
    ASSERT_EQ(second.acquire(), SingleInstance::Running);
    EXPECT_TRUE(askFromAnotherThread(second, 3000));
    EXPECT_EQ(forwards, 1);
}

TEST(SingleInstance_, ARunningOneThatDoesNotAnswerIsGivenUpOnInTime) {
    Folder f;
    SingleInstance running(f.settings());
    ASSERT_EQ(running.acquire(), SingleInstance::First);  // locked, but not listening
    SingleInstance second(f.settings());
    QString why;
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(second.askToComeForward(300, &why));
    EXPECT_LT(t.elapsed(), 2000);
    EXPECT_FALSE(why.isEmpty());
}

TEST(SingleInstance_, ASocketLeftByAKilledProgramIsTakenOver) {
    Folder f;
    {
        SingleInstance s(f.settings());
        ASSERT_EQ(s.acquire(), SingleInstance::First);
    }
    // What a SIGKILL leaves: a socket file nobody listens on (or anything else of that name).
    const QString stalePath = QFileInfo(f.settings()).path() + QStringLiteral("/instance.sock");
    for (const bool socketFile : {true, false}) {
        if (socketFile) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un addr = {};
            addr.sun_family = AF_UNIX;
            std::strcpy(addr.sun_path, QFile::encodeName(stalePath).constData());
            ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
            ::close(fd);
        } else {
            QFile stale(stalePath);
            ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        }
        auto next = std::make_unique<SingleInstance>(f.settings());
        ASSERT_EQ(next->acquire(), SingleInstance::First);
        int forwards = 0;
        ASSERT_TRUE(next->listen([&] { ++forwards; })) << next->error().toStdString();
        SingleInstance second(f.settings());
        EXPECT_TRUE(askFromAnotherThread(second, 3000));
        EXPECT_EQ(forwards, 1);
        next.reset();
        EXPECT_FALSE(QFileInfo::exists(stalePath));  // an orderly end leaves nothing behind
    }
}
