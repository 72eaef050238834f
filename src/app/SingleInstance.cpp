#include "app/SingleInstance.h"
#include <QDir>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {
const QByteArray kRequest = "forward\n";
const QByteArray kAnswer = "ok\n";
constexpr int kQueue = 16;  // callers waiting to be taken

QString errnoText(int e) { return QString::fromLocal8Bit(std::strerror(e)); }

// The settings folder holds only this user's files: made with mode 0700 where it is missing.
bool makeFolder(const QString& dir) {
    const QFileInfo info(dir);
    if (info.isDir()) return true;
    if (info.exists() || info.isSymLink()) return false;
    const QString parent = info.path();
    if (parent != dir && !makeFolder(parent)) return false;
    return ::mkdir(QFile::encodeName(dir).constData(), 0700) == 0 || QFileInfo(dir).isDir();
}

// Where the socket's path is too long for an address (sun_path holds 108 bytes), the same file is
// reached through a descriptor of its folder, as /proc/self/fd/N/instance.sock.
class SocketAddress {
public:
    explicit SocketAddress(const QString& path) {
        addr_.sun_family = AF_UNIX;
        const QByteArray bytes = QFile::encodeName(path);
        if (bytes.size() < qsizetype(sizeof addr_.sun_path)) {
            std::memcpy(addr_.sun_path, bytes.constData(), size_t(bytes.size()));
            return;
        }
        const QFileInfo info(path);
        folderFd_ = ::open(QFile::encodeName(info.absolutePath()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        const QByteArray viaFolder =
            "/proc/self/fd/" + QByteArray::number(folderFd_) + '/' + QFile::encodeName(info.fileName());
        if (folderFd_ < 0 || viaFolder.size() >= qsizetype(sizeof addr_.sun_path) ||
            ::access("/proc/self/fd", X_OK) != 0) {
            error_ = QStringLiteral("the folder's name is too long for a local socket: %1").arg(path);
            return;
        }
        std::memcpy(addr_.sun_path, viaFolder.constData(), size_t(viaFolder.size()));
    }
    ~SocketAddress() {
        if (folderFd_ >= 0) ::close(folderFd_);
    }
    SocketAddress(const SocketAddress&) = delete;
    SocketAddress& operator=(const SocketAddress&) = delete;

    bool ok() const { return error_.isEmpty(); }
    QString error() const { return error_; }
    const sockaddr* addr() const { return reinterpret_cast<const sockaddr*>(&addr_); }
    socklen_t size() const { return socklen_t(sizeof addr_); }

private:
    sockaddr_un addr_ = {};
    int folderFd_ = -1;
    QString error_;
};

qint64 msSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t).count();
}
}  // namespace

SingleInstance::SingleInstance(const QString& settingsPath) {
    const QString folder = QFileInfo(settingsPath).absolutePath();
    lockPath_ = folder + QStringLiteral("/instance.lock");
    socketPath_ = folder + QStringLiteral("/instance.sock");
}

SingleInstance::~SingleInstance() {
    if (listenFd_ >= 0) {
        ::close(listenFd_);
        // Only the file we made: never one that something else put there since.
        const QByteArray path = QFile::encodeName(socketPath_);
        struct stat st;
        if (::lstat(path.constData(), &st) == 0 && st.st_dev == socketDev_ && st.st_ino == socketIno_)
            ::unlink(path.constData());
    }
    if (fd_ >= 0) ::close(fd_);  // and the lock goes with it
}

SingleInstance::Outcome SingleInstance::acquire() {
    const QString folder = QFileInfo(lockPath_).absolutePath();
    if (!makeFolder(folder)) {
        error_ = QStringLiteral("cannot make the folder %1").arg(folder);
        return NoLock;
    }
    // CLOEXEC: a program that we start must not keep the lock after we end.
    fd_ = ::open(QFile::encodeName(lockPath_).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) {
        error_ = QStringLiteral("cannot open %1: %2").arg(lockPath_, errnoText(errno));
        return NoLock;
    }
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int e = errno;
        ::close(fd_);
        fd_ = -1;
        if (e == EWOULDBLOCK) return Running;
        error_ = QStringLiteral("cannot lock %1: %2").arg(lockPath_, errnoText(e));
        return NoLock;
    }
    return First;
}

// One caller on the socket: its line is read as it comes, never waited for; a caller that sends
// nothing, or more than a line of ours, is dropped.
class SingleInstance::Peer : public QObject {
public:
    Peer(int fd, SingleInstance* owner) : QObject(owner), owner_(owner), fd_(fd), notifier_(fd, QSocketNotifier::Read) {
        connect(&notifier_, &QSocketNotifier::activated, this, [this] { readSome(); });
        timer_.setSingleShot(true);
        // What came meanwhile counts: the loop may have been busy when the line arrived.
        connect(&timer_, &QTimer::timeout, this, [this] {
            readSome();
            if (fd_ >= 0) done(false);
        });
        timer_.start(kPeerTimeoutMs);
    }
    ~Peer() override {
        notifier_.setEnabled(false);
        if (fd_ >= 0) ::close(fd_);
    }

private:
    static constexpr qsizetype kMaxLine = 64;

    void readSome() {
        while (fd_ >= 0) {
            char buf[kMaxLine];
            const ssize_t n = ::recv(fd_, buf, size_t(kMaxLine - got_.size()), 0);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
            if (n <= 0) return done(false);
            got_.append(buf, n);
            if (const qsizetype end = got_.indexOf('\n'); end >= 0) return done(got_.left(end + 1) == kRequest);
            if (got_.size() >= kMaxLine) return done(false);  // not one of ours
        }
    }

    void done(bool request) {
        notifier_.setEnabled(false);
        timer_.stop();
        // Answer first: the second start is waiting to end.
        if (request) {
            [[maybe_unused]] const auto n = ::send(fd_, kAnswer.constData(), size_t(kAnswer.size()), MSG_NOSIGNAL);
        }
        ::close(fd_);
        fd_ = -1;
        owner_->peerDone(this, request);
    }

    SingleInstance* owner_;
    int fd_;
    QSocketNotifier notifier_;
    QTimer timer_;
    QByteArray got_;
};

bool SingleInstance::listen(std::function<void()> comeForward) {
    const SocketAddress address(socketPath_);
    if (!address.ok()) {
        error_ = address.error();
        return false;
    }
    const QByteArray path = QFile::encodeName(socketPath_);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        error_ = QStringLiteral("cannot make a local socket: %1").arg(errnoText(errno));
        return false;
    }
    // Linux gives the file the socket's own mode: for this user alone from the first moment.
    ::fchmod(fd, 0600);
    // We hold the lock: a socket file there is left from a program that was killed.
    ::unlink(path.constData());
    struct stat st;
    if (::bind(fd, address.addr(), address.size()) != 0 || ::listen(fd, kQueue) != 0 ||
        ::lstat(path.constData(), &st) != 0 || ((st.st_mode & 077) != 0 && ::chmod(path.constData(), 0600) != 0)) {
        error_ = QStringLiteral("cannot listen on %1: %2").arg(socketPath_, errnoText(errno));
        ::close(fd);
        return false;
    }
    listenFd_ = fd;
    socketDev_ = st.st_dev;
    socketIno_ = st.st_ino;
    comeForward_ = std::move(comeForward);
    listening_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(listening_, &QSocketNotifier::activated, this, &SingleInstance::acceptPeers);
    return true;
}

void SingleInstance::acceptPeers() {
    while (peers_ < kMaxPeers) {
        const int peer = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (peer >= 0) {
            ++peers_;
            new Peer(peer, this);
            continue;
        }
        if (errno == EINTR || errno == ECONNABORTED) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return;
        // Out of descriptors or the like: the caller waits in the queue; try again in a while
        // rather than spin on it.
        listening_->setEnabled(false);
        QTimer::singleShot(1000, this, [this] { listening_->setEnabled(peers_ < kMaxPeers); });
        return;
    }
    listening_->setEnabled(false);  // until one is done
}

void SingleInstance::peerDone(Peer* peer, bool request) {
    peer->deleteLater();
    --peers_;
    listening_->setEnabled(true);
    if (request && comeForward_) comeForward_();
}

bool SingleInstance::askToComeForward(int timeoutMs, QString* why) const {
    auto fail = [why](const QString& text) {
        if (why) *why = text;
        return false;
    };
    const SocketAddress address(socketPath_);
    if (!address.ok()) return fail(address.error());

    const auto start = std::chrono::steady_clock::now();
    int fd = -1;
    int lastError = 0;
    // The running program may still be between its lock and its socket: try again a while.
    while (true) {
        // Not blocking: with its queue full the running one would keep us past the deadline.
        fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0) return fail(errnoText(errno));
        if (::connect(fd, address.addr(), address.size()) == 0) break;
        lastError = errno;
        ::close(fd);
        fd = -1;
        if (msSince(start) >= timeoutMs) return fail(errnoText(lastError));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    bool answered = false;
    if (::send(fd, kRequest.constData(), size_t(kRequest.size()), MSG_NOSIGNAL) == kRequest.size()) {
        QByteArray got;
        while (!got.contains('\n')) {
            const qint64 left = timeoutMs - msSince(start);
            if (left <= 0) break;
            pollfd p{fd, POLLIN, 0};
            const int r = ::poll(&p, 1, int(left));
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) break;
            char buf[16];
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (n <= 0) break;
            got.append(buf, n);
        }
        answered = got.startsWith(kAnswer);
    }
    ::close(fd);
    return answered ? true : fail(QStringLiteral("it did not answer"));
}
