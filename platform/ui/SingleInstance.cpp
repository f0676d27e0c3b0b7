#include "platform/ui/SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>

#include <system_error>

namespace platform {
namespace {

const QByteArray ActivateRequest = "activate\n";
const QByteArray ActivateReply = "ok\n";
constexpr int StepMs = 100;

// Asks the running instance to come forward; true when it answered.
bool AskToActivate(const QString &name, int waitMs) {
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(waitMs))
        return false;
    socket.write(ActivateRequest);
    if (!socket.waitForBytesWritten(waitMs))
        return false;
    QByteArray reply;
    QDeadlineTimer deadline(waitMs);
    while (!reply.contains('\n') && !deadline.hasExpired()) {
        if (socket.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime()))))
            reply += socket.readAll();
        else if (socket.state() != QLocalSocket::ConnectedState)
            break;
    }
    return reply == ActivateReply;
}

} // namespace

struct SingleInstance::Impl {
    QString name;
    std::unique_ptr<QLockFile> lock;
    std::unique_ptr<QLocalServer> server;
    std::function<void()> activate;

    void Listen() {
        server = std::make_unique<QLocalServer>();
        server->setSocketOptions(QLocalServer::UserAccessOption);
        QLocalServer::removeServer(name);
        server->listen(name);
        QObject::connect(server.get(), &QLocalServer::newConnection, server.get(), [this] {
            while (QLocalSocket *client = server->nextPendingConnection()) {
                QObject::connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
                QObject::connect(client, &QLocalSocket::readyRead, client, [this, client] {
                    if (!client->canReadLine())
                        return;
                    const QByteArray request = client->readLine(ActivateRequest.size() + 1);
                    if (request == ActivateRequest) {
                        if (activate)
                            activate();
                        client->write(ActivateReply);
                        client->flush();
                    }
                    client->disconnectFromServer();
                });
            }
        });
    }
};

SingleInstance::SingleInstance(const QString &program, const std::filesystem::path &root)
    : m_impl(std::make_unique<Impl>()) {
    m_impl->name = ServerName(program, root);
    const std::filesystem::path lockPath = root / QStringLiteral(".%1.lock").arg(program).toStdString();
    std::error_code ec;
    std::filesystem::create_directories(root, ec);
    m_impl->lock = std::make_unique<QLockFile>(QString::fromStdString(lockPath.string()));
    m_impl->lock->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() {
    Release();
}

void SingleInstance::Release() {
    if (m_impl->server)
        m_impl->server->close();
    if (m_impl->lock)
        m_impl->lock->unlock();
}

QString SingleInstance::ServerName(const QString &program, const std::filesystem::path &root) {
    std::error_code ec;
    std::filesystem::path canonical = std::filesystem::weakly_canonical(root, ec);
    if (ec)
        canonical = root.lexically_normal();
    const QByteArray hash =
        QCryptographicHash::hash(QByteArray::fromStdString(canonical.string()), QCryptographicHash::Sha256)
            .toHex();
    return "fieldsuite-" + program + "-" + QString::fromLatin1(hash.left(16));
}

SingleInstance::Outcome SingleInstance::Claim(int waitMs) {
    QDeadlineTimer deadline(waitMs);
    for (;;) {
        if (m_impl->lock->tryLock(0)) {
            m_impl->Listen();
            return Outcome::First;
        }
        const int remaining = int(std::max<qint64>(StepMs, deadline.remainingTime()));
        if (AskToActivate(m_impl->name, std::min(remaining, 1000)))
            return Outcome::HandedOver;
        if (deadline.hasExpired())
            return Outcome::Unreachable;
        QThread::msleep(StepMs);
    }
}

void SingleInstance::OnActivate(std::function<void()> activate) {
    m_impl->activate = std::move(activate);
}

} // namespace platform
