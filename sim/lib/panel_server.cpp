#include "panel_server.h"

#include "link/frames.h"

#include <QHostAddress>

#include <algorithm>

namespace vxp::sim {

PanelServer::PanelServer(PanelBehaviour& behaviour, FaultInjector& faults, SimCounters& counters,
                         QObject* parent)
    : QObject(parent), behaviour_(behaviour), faults_(faults), counters_(counters) {
    delayTimer_.setSingleShot(true);
    delayTimer_.setTimerType(Qt::PreciseTimer);
    uptime_.start();
    connect(&server_, &QTcpServer::newConnection, this, &PanelServer::takeNextConnection);
    connect(&delayTimer_, &QTimer::timeout, this, &PanelServer::sendDueReplies);
    trickleTimer_.setInterval(HostileAnswers::kTrickleIntervalMs);
    connect(&trickleTimer_, &QTimer::timeout, this, &PanelServer::trickle);
}

PanelServer::~PanelServer() {
    // The socket dies with server_, after this object's own members; its last
    // signals must not reach a half-destroyed server.
    if (connection_) connection_->disconnect(this);
}

bool PanelServer::listen(quint16 port) {
    return server_.listen(QHostAddress::LocalHost, port);
}

void PanelServer::takeNextConnection() {
    if (connection_) return; // the waiting client is served once the current one has gone
    QTcpSocket* socket = server_.nextPendingConnection();
    if (!socket) return;
    connection_ = socket;
    closing_ = false;
    parser_.reset();
    faults_.connectionStarted();
    ++counters_.connections;
    connect(socket, &QTcpSocket::readyRead, this, &PanelServer::readRequests);
    connect(socket, &QTcpSocket::disconnected, this, &PanelServer::connectionEnded);
    // A client that waited may have sent bytes, or even left, before it was taken.
    if (socket->bytesAvailable() > 0) readRequests();
    if (connection_ == socket && socket->state() == QAbstractSocket::UnconnectedState) connectionEnded();
}

void PanelServer::readRequests() {
    QTcpSocket* const socket = connection_;
    if (!socket) return;
    const QByteArray chunk = socket->readAll();
    if (closing_) return;
    const ParsedChunk parsed = parser_.feed(chunk);
    counters_.crcErrors += parsed.crcErrors;
    counters_.bytesDiscarded += parsed.bytesDiscarded;
    // A reply that hangs up may end this connection (and start serving the
    // next client) before the chunk's remaining requests are looked at.
    for (const QByteArray& message : parsed.messages) {
        if (closing_ || connection_ != socket) break;
        handleRequest(message);
    }
}

void PanelServer::handleRequest(const QByteArray& message) {
    const PanelAnswer answer = behaviour_.answer(message);
    if (!answer.reply) return;
    const auto requestCode = static_cast<std::uint8_t>(message.at(1));
    if (faults_.hostile().startsTrickle(requestCode)) {
        if (!trickleTimer_.isActive()) trickleTimer_.start();
        return;
    }
    QByteArray frame = link::networkFrame(*answer.reply);
    const ReplyFate fate = faults_.nextReply(frame);
    const bool closeAfter = answer.hangUp || fate.closeAfter;
    closing_ = closeAfter;
    if (fate.corrupted) ++counters_.repliesCorrupted;
    if (!fate.send) {
        ++counters_.repliesDropped;
        // A hang-up ends the call even when its acknowledgement is lost.
        if (closeAfter) send({}, true);
        return;
    }
    ++counters_.repliesSent;
    send(faults_.hostile().wire(requestCode, frame), closeAfter);
}

void PanelServer::trickle() {
    if (connection_ && !closing_) connection_->write(faults_.hostile().trickleByte());
}

void PanelServer::send(const QByteArray& frame, bool closeAfter) {
    const int delay = faults_.config().replyDelayMs;
    if (delay > 0 || !delayed_.empty()) {
        delayed_.push_back({uptime_.elapsed() + delay, frame, closeAfter});
        if (!delayTimer_.isActive())
            delayTimer_.start(
                static_cast<int>(std::max<qint64>(0, delayed_.front().dueMs - uptime_.elapsed())));
        return;
    }
    writeNow(frame, closeAfter);
}

void PanelServer::writeNow(const QByteArray& frame, bool closeAfter) {
    if (!connection_) return;
    connection_->write(frame);
    if (closeAfter) connection_->disconnectFromHost(); // sends what is buffered first
}

void PanelServer::sendDueReplies() {
    while (!delayed_.empty() && delayed_.front().dueMs <= uptime_.elapsed()) {
        const PendingReply reply = delayed_.front();
        delayed_.pop_front();
        writeNow(reply.frame, reply.closeAfter);
    }
    if (!delayed_.empty())
        delayTimer_.start(static_cast<int>(std::max<qint64>(0, delayed_.front().dueMs - uptime_.elapsed())));
}

void PanelServer::connectionEnded() {
    if (!connection_) return;
    connection_->disconnect(this);
    connection_->deleteLater();
    connection_ = nullptr;
    delayed_.clear();
    delayTimer_.stop();
    trickleTimer_.stop();
    takeNextConnection();
}

} // namespace vxp::sim
