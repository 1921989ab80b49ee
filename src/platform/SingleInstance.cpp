#include "platform/SingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

namespace {

const QByteArray kCome = "mostrar\n";

}  // namespace

SingleInstance::SingleInstance(QString folder, QObject* parent) : QObject(parent), folder_(std::move(folder)) {
    if (folder_.isEmpty()) folder_ = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder_.isEmpty()) folder_ = QDir::tempPath();
    QDir().mkpath(folder_);
}

SingleInstance::~SingleInstance() {
    if (server_) server_->close();
}

QString SingleInstance::lockPath() const { return QDir(folder_).filePath(QStringLiteral("orvalen.lock")); }

QString SingleInstance::socketPath() const { return QDir(folder_).filePath(QStringLiteral("orvalen.sock")); }

SingleInstance::Role SingleInstance::start() {
    // The first copy may be starting up or ending: try for a few seconds to
    // either take the lock or reach the copy that holds it.
    const QDeadlineTimer deadline(8000);
    do {
        lock_ = std::make_unique<QLockFile>(lockPath());
        lock_->setStaleLockTime(0);  // a lock is stale only when its process is gone
        if (lock_->tryLock(0)) {
            listen();
            return Role::First;
        }
        lock_.reset();
        if (askTheFirst()) return Role::Other;
        QThread::msleep(100);
    } while (!deadline.hasExpired());
    // A copy holds the lock and does not answer (it hangs): this one does
    // not run beside it, which would put the marks at risk.
    return Role::Other;
}

bool SingleInstance::listen() {
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the lock: a socket left there belongs to a copy that is gone.
    QLocalServer::removeServer(socketPath());
    if (!server_->listen(socketPath())) return false;
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = server_->nextPendingConnection()) {
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            auto answer = [this, s] {
                if (!s->canReadLine()) return;
                const QByteArray line = s->readLine();
                if (line == kCome) {
                    s->write("ok\n");
                    s->flush();
                    emit activationRequested();
                }
                s->disconnectFromServer();
            };
            connect(s, &QLocalSocket::readyRead, this, answer);
            QMetaObject::invokeMethod(this, answer, Qt::QueuedConnection);
        }
    });
    return true;
}

bool SingleInstance::askTheFirst() {
    QLocalSocket s;
    s.connectToServer(socketPath());
    if (!s.waitForConnected(1000)) return false;
    s.write(kCome);
    if (!s.waitForBytesWritten(1000)) return false;
    // The first copy answers once its event loop runs; it may still be
    // loading, and the request waits for it in the socket.
    s.waitForReadyRead(5000);
    s.disconnectFromServer();
    return true;
}
