#pragma once
// One running program per settings file. The first start holds a lock (flock) on a file beside
// the settings file for as long as it runs, and listens on a local socket there; a second start
// finds the lock taken, asks the running one through the socket to come forward, and is refused.
// The kernel drops the lock with the process however it ends, so a killed program never blocks
// the next start.
//
// The socket is a plain AF_UNIX stream socket watched by a QSocketNotifier: the whole network
// module would cost more memory than the rest of the program's start.
#include <QObject>
#include <QString>
#include <functional>

class QSocketNotifier;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum Outcome {
        First,    // the lock is ours
        Running,  // another program holds it
        NoLock,   // no lock could be made (error() says why): the program runs unguarded
    };

    explicit SingleInstance(const QString& settingsPath);
    ~SingleInstance() override;

    // Takes the lock; needs no QCoreApplication.
    Outcome acquire();
    QString error() const { return error_; }
    QString lockPath() const { return lockPath_; }
    QString socketPath() const { return socketPath_; }

    // The running program: listen for a second start; comeForward runs on each request.
    // Needs a QCoreApplication. False (error() says why) when the socket cannot be made.
    bool listen(std::function<void()> comeForward);

    // The second start: asks the running one to come forward, waiting at most timeoutMs in all
    // (it may be between its lock and its socket). Needs no QCoreApplication.
    bool askToComeForward(int timeoutMs, QString* why = nullptr) const;

    // How long a caller that connected may take to send its request before it is dropped.
    static constexpr int kPeerTimeoutMs = 2000;
    // Callers being read at once; more are turned away until one is done.
    static constexpr int kMaxPeers = 8;

private:
    class Peer;
    void acceptPeers();
    void peerDone(Peer* peer, bool request);

    QString lockPath_;
    QString socketPath_;
    QString error_;
    int fd_ = -1;
    int listenFd_ = -1;
    unsigned long long socketDev_ = 0, socketIno_ = 0;  // the file we made, to remove only that
    QSocketNotifier* listening_ = nullptr;
    std::function<void()> comeForward_;
    int peers_ = 0;
};
