#pragma once
// A relay simulator on TCP (the IP receiver, the cloud relay): listens on
// 127.0.0.1 for the program, answers its relay requests as a RelayPolicy
// decides and, once the policy has joined the connection to a hosted panel,
// forwards the program's network frames (command 0xE7) to that panel and
// every byte the panel sends back to the program. Each side closing closes
// the other.
#include "hosted_panel.h"
#include "relay_frame_parser.h"

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QTcpServer>

#include <cstdint>
#include <map>

namespace vxp::sim {

// What the relay knows of one program connection.
struct RelaySession {
    std::map<std::uint8_t, int> requests; // relay requests received so far, by command
    HostedPanel* panel = nullptr;         // the panel joined to it, once linked
};

struct RelayDecision {
    QByteArray reply;              // sent back to the program; empty for none
    HostedPanel* linkTo = nullptr; // join the connection to this panel
};

class RelayPolicy {
  public:
    virtual ~RelayPolicy() = default;
    // A relay request (any frame but a forward); the session already counts it.
    virtual RelayDecision answer(const RelaySession& session, const QByteArray& frame) = 0;
};

struct RelayCounters {
    std::map<std::uint8_t, std::uint64_t> requestsByCommand;
    std::uint64_t requestsUnanswered = 0; // requests the policy chose to leave without a reply
    std::uint64_t connections = 0;
    std::uint64_t links = 0;
    std::uint64_t badFrames = 0;      // check byte wrong
    std::uint64_t bytesDiscarded = 0; // garbage between frames
    std::uint64_t framesForwarded = 0;
    std::uint64_t framesDropped = 0; // forwards before the connection was linked

    QJsonObject toJson() const;
};

class RelayServer : public QObject {
    Q_OBJECT
  public:
    RelayServer(RelayPolicy& policy, RelayCounters& counters, QObject* parent = nullptr);

    // Port 0 picks a free port. On failure errorString() tells why.
    bool listen(quint16 port);
    quint16 port() const { return server_.serverPort(); }
    QString errorString() const { return server_.errorString(); }

  private:
    void takeConnections();

    RelayPolicy& policy_;
    RelayCounters& counters_;
    QTcpServer server_;
};

} // namespace vxp::sim
