// One program per settings file: the lock, the refusal and the request to come forward.
#include "app/SingleInstance.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {
struct Folder {
    QTemporaryDir dir;
    QString settings() const { return dir.path() + QStringLiteral("/config/vantaSTRIP42/vantaSTRIP42.ini"); }
};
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
    std::atomic<int> answer{-1};
    std::thread asking([&] { answer = second.askToComeForward(3000) ? 1 : 0; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return answer != -1; }, 5000));
    asking.join();
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(forwards, 1);

    // Something else on the socket is not a request.
    QLocalSocket stranger;
    stranger.connectToServer(running.socketPath());
    ASSERT_TRUE(stranger.waitForConnected(1000));
    stranger.write("hello\n");
    stranger.flush();
    QTest::qWait(100);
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
    // What a SIGKILL leaves: a socket file nobody listens on.
    QFile stale(QFileInfo(f.settings()).path() + QStringLiteral("/instance.sock"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    SingleInstance next(f.settings());
    ASSERT_EQ(next.acquire(), SingleInstance::First);
    EXPECT_TRUE(next.listen([] {})) << next.error().toStdString();
}
