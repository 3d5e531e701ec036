/*
 * Accepts program connections on the loopback address and gives each one a RelayConnection. The
 * connection cuts the program's bytes into frames and hands relay requests to the shared
 * RelayPolicy. Once the policy names a panel, it opens a second socket to that panel's loopback
 * port and pipes data both ways. Every connection adds to one RelayCounters that the caller owns.
 * A connection deletes itself when the program disconnects, and a panel disconnect or error
 * disconnects the program, which ends it the same way.
 */
#include "relay_server.h"

#include "link/frames.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QTcpSocket>

namespace vxp::sim {
namespace {

// Builds the map key for a command in upper-case hex with two digits: 10 gives "0x0A" and 0xE7
// gives "0xE7".
QString commandKey(std::uint8_t command) {
    return QStringLiteral("0x") + QString::number(command, 16).rightJustified(2, QLatin1Char('0')).toUpper();
}

// One program connection and, once linked, its connection to the panel.
class RelayConnection final : public QObject {
  public:
    // Takes ownership of the program socket. Bytes that arrived, or a disconnect that happened,
    // before the connections were made would raise no signal, so both are checked once here.
    RelayConnection(QTcpSocket* program, RelayPolicy& policy, RelayCounters& counters, QObject* parent)
        : QObject(parent), program_(program), policy_(policy), counters_(counters) {
        program_->setParent(this);
        connect(program_, &QTcpSocket::readyRead, this, &RelayConnection::readProgram);
        connect(program_, &QTcpSocket::disconnected, this, &RelayConnection::end);
        if (program_->bytesAvailable() > 0) readProgram();
        if (program_->state() == QAbstractSocket::UnconnectedState) end();
    }

    ~RelayConnection() override {
        // The sockets die with this object; their last signals must not reach it.
        program_->disconnect(this);
        if (panelSocket_) panelSocket_->disconnect(this);
        release();
    }

  private:
    void readProgram() {
        const ParsedRelayChunk parsed = parser_.feed(program_->readAll());
        counters_.badFrames += parsed.badFrames;
        counters_.bytesDiscarded += parsed.bytesDiscarded;
        for (const QByteArray& frame : parsed.frames)
            handleFrame(frame);
    }

    void handleFrame(const QByteArray& frame) {
        // The parser only yields frames of at least three bytes (a nonzero count plus the count
        // and check bytes), so index 1, the command, exists.
        const auto command = static_cast<std::uint8_t>(frame.at(1));
        if (command == link::kNetworkMarker) {
            if (!session_.panel) {
                ++counters_.framesDropped;
                return;
            }
            ++counters_.framesForwarded;
            // Forwards made before the panel socket connects are queued and then flushed by the
            // connected handler set up in linkTo.
            if (panelSocket_->state() == QAbstractSocket::ConnectedState)
                panelSocket_->write(frame);
            else
                toPanel_.append(frame);
            return;
        }
        ++counters_.requestsByCommand[command];
        ++session_.requests[command];
        const RelayDecision decision = policy_.answer(session_, frame);
        if (decision.reply.isEmpty())
            ++counters_.requestsUnanswered;
        else
            program_->write(decision.reply);
        // Only the first panel a policy names takes effect; a linkTo returned for an already
        // linked session is ignored.
        if (decision.linkTo && !session_.panel) linkTo(*decision.linkTo);
    }

    // Marks the panel in use until release() and connects to it on loopback; queued forwards go
    // out once the socket connects.
    void linkTo(HostedPanel& panel) {
        session_.panel = &panel;
        panel.setInUse(true);
        ++counters_.links;
        panelSocket_ = new QTcpSocket(this);
        connect(panelSocket_, &QTcpSocket::connected, this, [this] {
            panelSocket_->write(toPanel_);
            toPanel_.clear();
        });
        connect(panelSocket_, &QTcpSocket::readyRead, this,
                [this] { program_->write(panelSocket_->readAll()); });
        // The panel hung up or could not be reached: the program's link ends too.
        connect(panelSocket_, &QTcpSocket::disconnected, program_, &QTcpSocket::disconnectFromHost);
        connect(panelSocket_, &QTcpSocket::errorOccurred, program_, &QTcpSocket::disconnectFromHost);
        panelSocket_->connectToHost(QHostAddress::LocalHost, panel.port());
    }

    // Runs from the program socket's disconnected signal, so the object is deleted later rather
    // than inside its own slot.
    void end() {
        if (panelSocket_) panelSocket_->disconnectFromHost();
        release();
        deleteLater();
    }

    // Runs twice, from end() and then the destructor; the second call finds no panel and does
    // nothing.
    void release() {
        if (session_.panel) session_.panel->setInUse(false);
        session_.panel = nullptr;
    }

    QTcpSocket* program_;
    QTcpSocket* panelSocket_ = nullptr;
    RelayPolicy& policy_;
    RelayCounters& counters_;
    RelayFrameParser parser_;
    RelaySession session_;
    QByteArray toPanel_; // forwards waiting for the panel connection to open
};

} // namespace

// Counts are cast to qint64 because QJsonValue holds no unsigned 64-bit integers.
QJsonObject RelayCounters::toJson() const {
    QJsonObject requests;
    for (const auto& [command, count] : requestsByCommand)
        requests.insert(commandKey(command), static_cast<qint64>(count));
    return {
        {"requests", requests},
        {"requestsUnanswered", static_cast<qint64>(requestsUnanswered)},
        {"connections", static_cast<qint64>(connections)},
        {"links", static_cast<qint64>(links)},
        {"badFrames", static_cast<qint64>(badFrames)},
        {"bytesDiscarded", static_cast<qint64>(bytesDiscarded)},
        {"framesForwarded", static_cast<qint64>(framesForwarded)},
        {"framesDropped", static_cast<qint64>(framesDropped)},
    };
}

RelayServer::RelayServer(RelayPolicy& policy, RelayCounters& counters, QObject* parent)
    : QObject(parent), policy_(policy), counters_(counters) {
    connect(&server_, &QTcpServer::newConnection, this, &RelayServer::takeConnections);
}

bool RelayServer::listen(quint16 port) {
    return server_.listen(QHostAddress::LocalHost, port);
}

// Drains every pending connection. Each RelayConnection is a child of the server and deletes
// itself when its program disconnects.
void RelayServer::takeConnections() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        ++counters_.connections;
        new RelayConnection(socket, policy_, counters_, this);
    }
}

} // namespace vxp::sim
