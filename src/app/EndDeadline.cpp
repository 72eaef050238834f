/*
 * Ends the process with status 1 at a set time after Arm, from a detached thread that shares a
 * pipe and an atomic flag with its callers. Start makes both pipe and thread; the byte that Arm
 * writes wakes the thread, which sleeps out the deadline. NoticeWritten does not stop the
 * countdown, it only keeps the thread from adding its own notice.
 */
#include "app/EndDeadline.h"
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {
int armPipe[2] = {-1, -1};
std::atomic<bool> noticeWritten{false};

void writeAll(int fd, const char* text) {
    size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t n = ::write(fd, text, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        text += n;
        left -= size_t(n);
    }
}

// The notice's folders, as far as they are missing (plain system calls: the main thread may hold
// any lock of the libraries).
void makeFolders(const std::string& file) {
    // For "/a/b/c.txt" this makes "/a", then "/a/b". A folder that exists just makes mkdir fail,
    // which is ignored.
    for (size_t at = file.find('/', 1); at != std::string::npos; at = file.find('/', at + 1))
        ::mkdir(file.substr(0, at).c_str(), 0700);
}

void watch(std::chrono::milliseconds deadline, std::string noticePath) {
    char c;
    // One byte is read and no more, so the deadline counts from the first Arm.
    while (::read(armPipe[0], &c, 1) < 0 && errno == EINTR) {
    }
    timespec until;
    clock_gettime(CLOCK_MONOTONIC, &until);
    const auto ms = deadline.count();
    until.tv_sec += ms / 1000;
    until.tv_nsec += (ms % 1000) * 1000000;
    // 1500 ms added at 0.7 s gives 1200000000 ns, carried over as 1 s and 200000000 ns. Without
    // the carry the sleep would be refused and the end would come at once.
    if (until.tv_nsec >= 1000000000) {
        until.tv_sec += 1;
        until.tv_nsec -= 1000000000;
    }
    // The time is absolute, so an interrupted sleep goes on to the same moment.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
    const char* said =
        "vantaSTRIP42: the end did not finish within 2 seconds and was cut short at its deadline; "
        "what was not saved by then is lost (the files on disk are whole: the old or the new).\n";
    writeAll(2, said);
    if (!noticeWritten.load()) {
        makeFolders(noticePath);
        const int fd = ::open(noticePath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd >= 0) {
            writeAll(fd, "\n\nWhen vantaSTRIP42 last ended, it was cut short after 2 seconds: the panel's position "
                         "or the note may not have been saved.");
            ::close(fd);
        }
    }
    ::_exit(1);
}
}  // namespace

void EndDeadline::Start(std::chrono::milliseconds deadline, const std::string& noticePath) {
    if (armPipe[0] >= 0 || ::pipe2(armPipe, O_CLOEXEC) != 0) return;
    ::fcntl(armPipe[1], F_SETFL, O_NONBLOCK);
    // The thread takes no signal: they belong to the main thread's handlers.
    sigset_t all, previous;
    sigfillset(&all);
    // A new thread inherits its creator's mask, hence blocking before and restoring after.
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    std::thread(watch, deadline, noticePath).detach();
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

void EndDeadline::Arm() noexcept {
    if (armPipe[1] < 0) return;
    // A handler may interrupt code that is about to read errno, so the write must not change it.
    const int saved = errno;
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(armPipe[1], &c, 1);
    errno = saved;
}

void EndDeadline::NoticeWritten() noexcept { noticeWritten.store(true); }
