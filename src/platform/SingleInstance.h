#pragma once
// One Orvalen per user: the first start holds a lock file and listens on a
// local socket beside it; a later start finds the lock taken, asks the
// running one to come to the front, and ends. Two copies saving the same
// marks would otherwise each lose what the other saved.

#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `folder` holds the lock and the socket; by default the user's runtime
    // folder (XDG_RUNTIME_DIR), which no other user can enter.
    explicit SingleInstance(QString folder = {}, QObject* parent = nullptr);
    ~SingleInstance() override;

    enum class Role {
        First,  // no other copy runs: this one goes on and listens
        Other,  // another copy runs and was asked to come to the front
    };
    Role start();

    QString lockPath() const;
    QString socketPath() const;

signals:
    // A later start asked this copy to come to the front.
    void activationRequested();

private:
    bool listen();
    bool askTheFirst();

    QString folder_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
};
