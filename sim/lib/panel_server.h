#pragma once
// The simulated panel on TCP: listens on 127.0.0.1 only, serves one
// connection at a time (later ones wait their turn), cuts network frames out
// of the stream, lets PanelBehaviour answer them and sends each reply as a
// network frame after the fault injector has had its say (a hostile panel
// may send something else in its place, or a trickle of random bytes).
#include "fault_injection.h"
#include "network_frame_parser.h"
#include "panel_behaviour.h"
#include "sim_counters.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <deque>

namespace vxp::sim {

class PanelServer : public QObject {
    Q_OBJECT
  public:
    PanelServer(PanelBehaviour& behaviour, FaultInjector& faults, SimCounters& counters,
                QObject* parent = nullptr);
    ~PanelServer() override;

    // Port 0 picks a free port. On failure errorString() tells why.
    bool listen(quint16 port);
    quint16 port() const { return server_.serverPort(); }
    QString errorString() const { return server_.errorString(); }

  private:
    struct PendingReply {
        qint64 dueMs;
        QByteArray frame;
        bool closeAfter;
    };

    void takeNextConnection();
    void readRequests();
    void handleRequest(const QByteArray& message);
    void sendDueReplies();
    void send(const QByteArray& frame, bool closeAfter);
    void writeNow(const QByteArray& frame, bool closeAfter);
    void connectionEnded();
    void trickle();

    PanelBehaviour& behaviour_;
    FaultInjector& faults_;
    SimCounters& counters_;
    QTcpServer server_;
    QPointer<QTcpSocket> connection_;
    NetworkFrameParser parser_;
    bool closing_ = false; // a hang-up or close-after is on its way: ignore further requests
    std::deque<PendingReply> delayed_;
    QTimer delayTimer_;
    QTimer trickleTimer_;
    QElapsedTimer uptime_;
};

} // namespace vxp::sim
