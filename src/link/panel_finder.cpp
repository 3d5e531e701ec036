/*
 * start() creates one Probe per other host number of the subnet. Each Probe has its own
 * QTcpSocket, whose handlers move it from connecting through request sent and receiving to a
 * settled state. A 20 ms timer runs finishSettledProbes, which fails probes older than the
 * timeout, removes every settled probe, aborts its socket, and reports a found panel and the
 * progress count. It emits finished once no probe is left. searchNumber_ ties each round of
 * reporting to one search, so a receiver's stop() or start() ends the loop early.
 */
#include "link/panel_finder.h"

#include "link/identification_answer.h"
#include "link/own_address.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpSocket>

#include <algorithm>
#include <optional>

namespace vxp::link {

namespace {

constexpr int kLastHostNumber = 254;
constexpr std::chrono::milliseconds kFinishInterval{20};
// An answer needs eight bytes; a host that streams more is never buffered whole.
constexpr qint64 kReadBufferSize = 64;

// The order matters: settled() treats Answered and every state after it as final by comparing with
// >=.
enum class ProbeState { Connecting, RequestSent, Receiving, Answered, ClosedByPeer, ConnectionFailed, Error };

bool settled(ProbeState state) {
    return state >= ProbeState::Answered;
}

} // namespace

struct PanelFinder::Probe {
    Probe(int number, QString hostAddress) : hostNumber(number), address(std::move(hostAddress)) {}

    int hostNumber;
    QString address;
    ProbeState state = ProbeState::Connecting;
    QByteArray received;
    std::optional<QString> mac;
    QElapsedTimer age;
    QTcpSocket socket;

    // Settles the probe with what arrived so far.
    void settle(ProbeState settledState) {
        state = settledState;
        // The MAC is looked for in whatever arrived, whichever settled state is reached, so a host
        // that closes right after a complete answer is still reported.
        mac = answerMac(received);
    }
    // A connection that never came, or a failure or silence after it came.
    void fail() {
        // A probe still Connecting becomes ConnectionFailed; any later state becomes Error.
        settle(state == ProbeState::Connecting ? ProbeState::ConnectionFailed : ProbeState::Error);
    }
    void read() {
        received.append(socket.readAll());
        state = ProbeState::Receiving;
        // answerComplete checks the whole buffer, so an answer split over several reads is still
        // recognised.
        if (answerComplete(received)) settle(ProbeState::Answered);
    }
};

PanelFinder::PanelFinder(std::chrono::milliseconds probeTimeout, QObject* parent)
    : QObject(parent), probeTimeout_(probeTimeout) {
    finishTimer_.setInterval(kFinishInterval);
    connect(&finishTimer_, &QTimer::timeout, this, &PanelFinder::finishSettledProbes);
}

PanelFinder::~PanelFinder() {
    stop();
}

bool PanelFinder::start(const QString& ownAddress, quint16 port) {
    stop();
    const QHostAddress own(ownAddress);
    if (own.protocol() != QAbstractSocket::IPv4Protocol) return false;

    const QString prefix = subnetPrefix(own.toString());
    const int ownHostNumber = static_cast<int>(own.toIPv4Address() & 0xFF);
    for (int hostNumber = 0; hostNumber <= kLastHostNumber; ++hostNumber) {
        if (hostNumber == ownHostNumber) continue;
        probes_.push_back(std::make_unique<Probe>(hostNumber, prefix + QString::number(hostNumber)));
    }
    done_ = 0;
    total_ = static_cast<int>(probes_.size());
    for (const auto& probe : probes_)
        startProbe(*probe, port);
    finishTimer_.start();
    return true;
}

void PanelFinder::startProbe(Probe& probe, quint16 port) {
    QTcpSocket& socket = probe.socket;
    socket.setReadBufferSize(kReadBufferSize);
    // The socket is the context object, so each connection goes away with the probe's socket, and
    // the captured probe reference is not used after the probe is destroyed.
    connect(&socket, &QTcpSocket::connected, &socket, [&probe] {
        probe.socket.write(identificationRequest());
        probe.state = ProbeState::RequestSent;
    });
    connect(&socket, &QTcpSocket::readyRead, &socket, [&probe] {
        if (!settled(probe.state)) probe.read();
    });
    connect(&socket, &QTcpSocket::errorOccurred, &socket, [&probe](QAbstractSocket::SocketError error) {
        // Once a probe has settled, later errors no longer change its state or its MAC.
        if (settled(probe.state)) return;
        if (error == QAbstractSocket::RemoteHostClosedError) {
            // A peer that closes may leave bytes unread; they are read before settling, so a
            // complete answer still yields its MAC.
            probe.received.append(probe.socket.readAll());
            probe.settle(ProbeState::ClosedByPeer);
        } else {
            probe.fail();
        }
    });
    probe.age.start();
    socket.connectToHost(QHostAddress(probe.address), port);
}

void PanelFinder::stop() {
    // Bumping the number lets a running finishSettledProbes notice a stop made from inside one of
    // its own signals.
    ++searchNumber_;
    finishTimer_.stop();
    for (const auto& probe : probes_)
        probe->socket.abort();
    probes_.clear();
}

int PanelFinder::probesLeft() const {
    return static_cast<int>(probes_.size());
}

void PanelFinder::finishSettledProbes() {
    for (const auto& probe : probes_) {
        // age started when the probe was started, so the timeout covers connecting and answering
        // together.
        if (!settled(probe->state) && std::chrono::milliseconds(probe->age.elapsed()) >= probeTimeout_)
            probe->fail();
    }
    // Taken out of the list before anything is reported, so a receiver may stop the search.
    const auto firstSettled = std::stable_partition(probes_.begin(), probes_.end(),
                                                    [](const auto& probe) { return !settled(probe->state); });
    // The report loop walks this local vector, which a stop() from a receiver cannot clear or
    // invalidate.
    std::vector<std::unique_ptr<Probe>> settledProbes(std::make_move_iterator(firstSettled),
                                                      std::make_move_iterator(probes_.end()));
    probes_.erase(firstSettled, probes_.end());
    const quint64 search = searchNumber_;
    for (const auto& probe : settledProbes) {
        // Aborting here releases the connection as soon as the result is known, since the probe
        // itself is destroyed only when this vector goes.
        probe->socket.abort();
        ++done_;
        if (probe->mac) emit panelFound(probe->hostNumber, probe->address, *probe->mac);
        if (search != searchNumber_) return; // a receiver stopped or restarted the search
        emit progressed(done_, total_);
        if (search != searchNumber_) return;
    }
    // Checking the timer limits finished() to one emission per search.
    if (probes_.empty() && finishTimer_.isActive()) {
        finishTimer_.stop();
        emit finished();
    }
}

} // namespace vxp::link
