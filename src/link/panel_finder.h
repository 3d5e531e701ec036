#pragma once
// Finds panels on the computer's own /24 subnet: every other host number
// 0-254 gets a TCP connection on the panel's port and the identification
// request; hosts whose answer carries a MAC address are reported as panels.
//
// Every probe is an asynchronous socket on the caller's event loop, so no
// probe outlives the finder and stopping closes all of them at once.
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <memory>
#include <vector>

namespace vxp::link {

class PanelFinder final : public QObject {
    Q_OBJECT
  public:
    static constexpr quint16 kPanelPort = 9009;
    // A host that neither refuses nor answers in this time counts as failed.
    static constexpr std::chrono::milliseconds kProbeTimeout{3000};

    explicit PanelFinder(std::chrono::milliseconds probeTimeout = kProbeTimeout, QObject* parent = nullptr);
    ~PanelFinder() override;

    // Probes the subnet of ownAddress (an IPv4 address) on the port, stopping
    // an earlier search first. False, and nothing probed, for any other address.
    bool start(const QString& ownAddress, quint16 port = kPanelPort);
    // Closes every probe still open; no further signal comes.
    void stop();

    // Probes not finished yet.
    int probesLeft() const;

  signals:
    void panelFound(int hostNumber, const QString& address, const QString& mac);
    // After every finished probe.
    void progressed(int done, int total);
    // Every probe is finished.
    void finished();

  private:
    struct Probe;

    void startProbe(Probe& probe, quint16 port);
    void finishSettledProbes();

    std::chrono::milliseconds probeTimeout_;
    std::vector<std::unique_ptr<Probe>> probes_;
    int done_ = 0;
    int total_ = 0;
    // Changes whenever a search is stopped, so reporting notices it.
    quint64 searchNumber_ = 0;
    QTimer finishTimer_;
};

} // namespace vxp::link
