#pragma once
// A host on a loopback address that the panel finder may probe: it records
// the connections and requests it gets and answers each request with fixed
// chunks, then closes or stays silent.
#include <QHostAddress>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <chrono>

namespace vxp::link::testing {

struct ListenerBehaviour {
    QList<QByteArray> answerChunks; // sent one after another, 50 ms apart
    bool closeAfterAnswer = true;
};

class IdentifyingListener {
  public:
    IdentifyingListener(const QString& address, quint16 port, ListenerBehaviour behaviour)
        : behaviour_(std::move(behaviour)) {
        listening_ = server_.listen(QHostAddress(address), port);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket* peer = server_.nextPendingConnection()) {
                ++connections_;
                QObject::connect(peer, &QTcpSocket::disconnected, peer, [this] { ++disconnections_; });
                QObject::connect(peer, &QTcpSocket::readyRead, peer, [this, peer] {
                    const bool first = requests_.isEmpty();
                    requests_.append(peer->readAll());
                    if (first) answer(peer, 0);
                });
            }
        });
    }

    bool listening() const { return listening_; }
    quint16 port() const { return server_.serverPort(); }
    int connections() const { return connections_; }
    // Connections that ended, whichever side closed them.
    int disconnections() const { return disconnections_; }
    const QByteArray& requests() const { return requests_; }

  private:
    void answer(QTcpSocket* peer, qsizetype chunk) {
        if (chunk == behaviour_.answerChunks.size()) {
            if (behaviour_.closeAfterAnswer) peer->disconnectFromHost();
            return;
        }
        peer->write(behaviour_.answerChunks[chunk]);
        peer->flush();
        QTimer::singleShot(std::chrono::milliseconds(50), peer,
                           [this, peer, chunk] { answer(peer, chunk + 1); });
    }

    ListenerBehaviour behaviour_;
    QTcpServer server_;
    bool listening_ = false;
    int connections_ = 0;
    int disconnections_ = 0;
    QByteArray requests_;
};

} // namespace vxp::link::testing
