#pragma once
// One vxp-panelsim process for a test: started on a free port (or, in the
// serial and modem modes, on a pseudo-terminal), stopped with SIGTERM, its
// memory dump and counters read back. The process never outlives the object,
// whatever the test's outcome.
#include "link/transfer_plan.h"

#include <QByteArray>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <vector>

namespace vxp::e2e {

struct SimReport {
    bool exitedCleanly = false;
    QByteArray memory;    // the whole memory at exit
    QJsonObject counters; // the JSON line the simulator prints at exit
};

class PanelSimProcess {
  public:
    // Starts the simulator with these options, on a free port, dumping its
    // memory on exit. port() is 0 when it did not come up; startError() says why.
    explicit PanelSimProcess(const QStringList& options);
    // The modes that put the panel on a pseudo-terminal ("serial ...",
    // "modem ..."): device() is its path, empty when it did not come up.
    struct OnTerminal {};
    PanelSimProcess(OnTerminal, const QStringList& options);
    ~PanelSimProcess();
    PanelSimProcess(const PanelSimProcess&) = delete;
    PanelSimProcess& operator=(const PanelSimProcess&) = delete;

    quint16 port() const { return port_; }
    const QString& device() const { return device_; }
    const QString& startError() const { return startError_; }
    // Ends the simulator with SIGTERM and reads what it left behind.
    SimReport stop();

  private:
    // Starts the program and gives what follows `announcement` on its first
    // line; empty (with startError_ set) when that line does not come.
    QByteArray start(const QStringList& arguments, const QByteArray& announcement);

    QTemporaryDir dir_;
    QProcess process_;
    quint16 port_ = 0;
    QString device_;
    QString startError_;
};

// The inclusive address ranges under "read" or "written" in the counters.
std::vector<link::AddressRange> rangesOf(const QJsonObject& counters, const char* key);
// Requests of one command code, e.g. "0x12".
std::int64_t requestsOf(const QJsonObject& counters, const char* code);

} // namespace vxp::e2e
