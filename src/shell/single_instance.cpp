#include "shell/single_instance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

namespace vxp::shell {
namespace {

// Message: the UTF-8 length as 4 big-endian bytes, then the text. The first
// instance answers one byte once it has the whole text.
constexpr qsizetype kHeaderSize = 4;
// Far longer than any real command line; a peer announcing more is dropped
// instead of making this process buffer whatever it sends.
constexpr quint32 kMaxMessageSize = 64 * 1024;
constexpr char kReceived = 'K';
constexpr int kProbeTimeoutMs = 1000;
constexpr int kClaimLockTimeoutMs = 5000;

quint32 announcedSize(const QByteArray& header) {
    return (quint32(quint8(header[0])) << 24) | (quint32(quint8(header[1])) << 16) |
           (quint32(quint8(header[2])) << 8) | quint32(quint8(header[3]));
}

QByteArray message(const QString& text) {
    const QByteArray payload = text.toUtf8();
    const auto size = static_cast<quint32>(payload.size());
    QByteArray bytes;
    bytes.append(char(size >> 24)).append(char(size >> 16)).append(char(size >> 8)).append(char(size));
    return bytes + payload;
}

bool someoneAnswers(const QString& name) {
    QLocalSocket probe;
    probe.connectToServer(name);
    const bool answered = probe.waitForConnected(kProbeTimeoutMs);
    probe.abort();
    return answered;
}

} // namespace

SingleInstance::SingleInstance(const QString& programPath, QObject* parent)
    : QObject(parent),
      name_(
          QStringLiteral("vxprogrammer-") +
          QString::fromLatin1(
              QCryptographicHash::hash(programPath.toUtf8(), QCryptographicHash::Sha256).toHex().left(32))) {}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::claim() {
    if (server_) return true;
    // Two copies started at the same moment must not both find the name free.
    QLockFile lock(QDir(QDir::tempPath()).filePath(name_ + QStringLiteral(".lock")));
    if (!lock.tryLock(kClaimLockTimeoutMs) || someoneAnswers(name_)) return false;
    // What is left under the name now is a socket file of a copy that crashed.
    QLocalServer::removeServer(name_);
    auto* server = new QLocalServer(this);
    // Only this user's processes may hand a command line over.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(name_)) {
        delete server;
        return false;
    }
    server_ = server;
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::accept);
    return true;
}

void SingleInstance::accept() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { receive(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        receive(socket);
    }
}

void SingleInstance::receive(QLocalSocket* socket) {
    if (socket->bytesAvailable() < kHeaderSize) return;
    const quint32 size = announcedSize(socket->peek(kHeaderSize));
    if (size > kMaxMessageSize) {
        socket->abort();
        return;
    }
    if (socket->bytesAvailable() < kHeaderSize + qint64(size)) return;
    socket->skip(kHeaderSize);
    const QString text = QString::fromUtf8(socket->read(size));
    socket->write(QByteArray(1, kReceived));
    socket->flush();
    socket->disconnectFromServer();
    emit commandLineReceived(text);
}

bool SingleInstance::handOver(const QString& joinedCommandLine, int timeoutMs) const {
    const QByteArray bytes = message(joinedCommandLine);
    if (bytes.size() - kHeaderSize > qsizetype(kMaxMessageSize)) return false;
    QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(int(deadline.remainingTime()))) return false;
    socket.write(bytes);
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(int(deadline.remainingTime()))) return false;
    while (socket.bytesAvailable() < 1)
        if (!socket.waitForReadyRead(int(deadline.remainingTime()))) return false;
    return socket.read(1) == QByteArray(1, kReceived);
}

} // namespace vxp::shell
