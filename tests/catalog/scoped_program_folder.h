#pragma once
// Points the program folder (VXP_HOME) at another folder for one test and puts
// the previous value back afterwards. The program's language file is closed
// at both ends, so that a test reads the texts of its own folder's file
// whichever tests ran before it in the process.
#include "catalog/program_language_file.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace vxp::catalog {

class ScopedProgramFolder {
  public:
    explicit ScopedProgramFolder(const QString& folder)
        : hadValue_(qEnvironmentVariableIsSet("VXP_HOME")), previous_(qgetenv("VXP_HOME")) {
        qputenv("VXP_HOME", folder.toLocal8Bit());
        closeProgramLanguageFile();
    }
    ~ScopedProgramFolder() {
        if (hadValue_)
            qputenv("VXP_HOME", previous_);
        else
            qunsetenv("VXP_HOME");
        closeProgramLanguageFile();
    }
    ScopedProgramFolder(const ScopedProgramFolder&) = delete;
    ScopedProgramFolder& operator=(const ScopedProgramFolder&) = delete;

  private:
    bool hadValue_;
    QByteArray previous_;
};

} // namespace vxp::catalog
