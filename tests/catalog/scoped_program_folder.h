#pragma once
// Points the program folder (VXP_HOME) at another folder for one test and puts
// the previous value back afterwards.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace vxp::catalog {

class ScopedProgramFolder {
  public:
    explicit ScopedProgramFolder(const QString& folder)
        : hadValue_(qEnvironmentVariableIsSet("VXP_HOME")), previous_(qgetenv("VXP_HOME")) {
        qputenv("VXP_HOME", folder.toLocal8Bit());
    }
    ~ScopedProgramFolder() {
        if (hadValue_)
            qputenv("VXP_HOME", previous_);
        else
            qunsetenv("VXP_HOME");
    }
    ScopedProgramFolder(const ScopedProgramFolder&) = delete;
    ScopedProgramFolder& operator=(const ScopedProgramFolder&) = delete;

  private:
    bool hadValue_;
    QByteArray previous_;
};

} // namespace vxp::catalog
