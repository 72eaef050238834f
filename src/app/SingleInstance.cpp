#include "app/SingleInstance.h"
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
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
    if (server_) server_->close();  // removes the socket file
    if (fd_ >= 0) ::close(fd_);      // and the lock goes with it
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

bool SingleInstance::listen(std::function<void()> comeForward) {
    if (QFile::encodeName(socketPath_).size() >= qsizetype(sizeof(sockaddr_un::sun_path))) {
        error_ = QStringLiteral("the folder's name is too long for a local socket: %1").arg(socketPath_);
        return false;
    }
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the lock: a socket file there is left from a program that was killed.
    QLocalServer::removeServer(socketPath_);
    if (!server_->listen(socketPath_)) {
        error_ = QStringLiteral("cannot listen on %1: %2").arg(socketPath_, server_->errorString());
        return false;
    }
    connect(server_, &QLocalServer::newConnection, this, [this, comeForward] {
        while (QLocalSocket* s = server_->nextPendingConnection()) {
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            connect(s, &QLocalSocket::readyRead, s, [s, comeForward] {
                if (!s->canReadLine()) {
                    if (s->bytesAvailable() > 64) s->abort();  // not one of ours
                    return;
                }
                const QByteArray line = s->readLine(64);
                if (line == kRequest) {
                    // Answer first: the second start is waiting to end.
                    s->write(kAnswer);
                    s->flush();
                    comeForward();
                }
                s->disconnectFromServer();
            });
        }
    });
    return true;
}

bool SingleInstance::askToComeForward(int timeoutMs, QString* why) const {
    auto fail = [why](const QString& text) {
        if (why) *why = text;
        return false;
    };
    const QByteArray path = QFile::encodeName(socketPath_);
    sockaddr_un addr = {};
    addr.sun_family = AF_UNIX;
    if (path.size() >= qsizetype(sizeof addr.sun_path)) return fail(QStringLiteral("the socket's name is too long"));
    std::memcpy(addr.sun_path, path.constData(), size_t(path.size()));

    const auto start = std::chrono::steady_clock::now();
    int fd = -1;
    int lastError = 0;
    // The running program may still be between its lock and its socket: try again a while.
    while (true) {
        fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return fail(errnoText(errno));
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0) break;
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
            if (n <= 0) break;
            got.append(buf, n);
        }
        answered = got.startsWith(kAnswer);
    }
    ::close(fd);
    return answered ? true : fail(QStringLiteral("it did not answer"));
}
