#pragma once
// Runs the vxp command line against a simulator: a program folder of its own
// (VXP_HOME, with the language file so status lines read as in the program)
// and the exit status with everything the run printed. A run that overstays
// its time is killed and reported as not finished.
#include "catalog/model_catalog.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace vxp::e2e {

inline constexpr char kPanelPassword[] = "123456"; // the simulator's default

struct VxpResult {
    bool finished = false;
    int exitCode = -1;
    QString standardOutput;
    QString standardError;
};

// A temporary program folder for vxp, also a place for the test's files.
class VxpHome {
  public:
    VxpHome();
    bool isValid() const { return valid_; }
    QString filePath(const QString& name) const { return dir_.filePath(name); }
    QString path() const { return dir_.path(); }

  private:
    QTemporaryDir dir_;
    bool valid_ = false;
};

class VxpProcess {
  public:
    VxpProcess(const VxpHome& home, const QStringList& arguments);
    ~VxpProcess();
    VxpProcess(const VxpProcess&) = delete;
    VxpProcess& operator=(const VxpProcess&) = delete;

    VxpResult finish(int timeoutMs = 60'000);

  private:
    QProcess process_;
};

inline VxpResult runVxp(const VxpHome& home, const QStringList& arguments) {
    return VxpProcess(home, arguments).finish();
}

// --model, --firmware and the simulator's password: the panel on any link.
QStringList panelArguments(catalog::ModelCode model, catalog::FirmwareByte firmware = 0);
// The panel arguments and --port: the panel on the LAN.
QStringList connectionArguments(catalog::ModelCode model, quint16 port, catalog::FirmwareByte firmware = 0);

} // namespace vxp::e2e
