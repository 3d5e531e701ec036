/*
 * Runs one TCP connection as a Transport. open() starts connecting to the stored host and port,
 * and socket signals are passed on as opened, bytesReceived, closed and failed. close() marks the
 * shutdown as deliberate, so the disconnect it causes is not reported.
 */
#include "link/tcp_transport.h"

#include "link/socket_error_text.h"

namespace vxp::link {

TcpTransport::TcpTransport(QString host, quint16 port, QObject* parent)
    : Transport(parent), host_(std::move(host)), port_(port) {
    socket_.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(&socket_, &QTcpSocket::connected, this, &Transport::opened);
    connect(&socket_, &QTcpSocket::readyRead, this, [this] { emit bytesReceived(socket_.readAll()); });
    connect(&socket_, &QTcpSocket::disconnected, this, [this] {
        if (!closing_) emit closed();
    });
    connect(&socket_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        // A peer that goes away after the connection was made is reported by disconnected().
        if (closing_ || error == QAbstractSocket::RemoteHostClosedError) return;
        // Errors are reported as failed only before a connection is up; once connected, a lost
        // peer is reported through the disconnect path.
        if (socket_.state() != QAbstractSocket::ConnectedState) emit failed(socketErrorText(error));
    });
}

void TcpTransport::open() {
    closing_ = false;
    socket_.connectToHost(host_, port_);
}

bool TcpTransport::isOpen() const {
    return socket_.state() == QAbstractSocket::ConnectedState;
}

void TcpTransport::write(const QByteArray& bytes) {
    if (isOpen()) socket_.write(bytes);
}

void TcpTransport::close() {
    closing_ = true;
    socket_.flush();
    socket_.abort();
}

} // namespace vxp::link
