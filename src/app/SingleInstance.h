#pragma once
// One running program per settings file. The first start holds a lock (flock) on a file beside
// the settings file for as long as it runs, and listens on a local socket there; a second start
// finds the lock taken, asks the running one through the socket to come forward, and is refused.
// The kernel drops the lock with the process however it ends, so a killed program never blocks
// the next start.
#include <QObject>
#include <QString>
#include <functional>

class QLocalServer;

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

private:
    QString lockPath_;
    QString socketPath_;
    QString error_;
    int fd_ = -1;
    QLocalServer* server_ = nullptr;
};
