/*
 * Starts vxp as a child process in its own temporary home folder and collects its result. VxpHome
 * copies the language file into the folder and makes it owner-writable. VxpProcess sets VXP_HOME
 * to that folder and starts the program as soon as it is constructed. finish waits for it, and
 * kills it if it runs too long; the destructor kills a process still running when finish was never
 * called.
 */
#include "vxp_process.h"

#include "e2e_programs.h"

#include <QFile>
#include <QProcessEnvironment>

namespace vxp::e2e {

VxpHome::VxpHome() {
    valid_ = dir_.isValid() &&
             QFile::copy(programPath("VXProgrammer.LNG"), dir_.filePath("VXProgrammer.LNG")) &&
             QFile::setPermissions(dir_.filePath("VXProgrammer.LNG"), QFile::ReadOwner | QFile::WriteOwner);
}

VxpProcess::VxpProcess(const VxpHome& home, const QStringList& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VXP_HOME"), home.path());
    process_.setProcessEnvironment(environment);
    process_.start(programPath("vxp"), arguments);
}

VxpProcess::~VxpProcess() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.kill();
    process_.waitForFinished();
}

VxpResult VxpProcess::finish(int timeoutMs) {
    VxpResult result;
    bool timedOut = false;
    if (process_.state() != QProcess::NotRunning && !process_.waitForFinished(timeoutMs)) {
        timedOut = true;
        process_.kill();
        process_.waitForFinished();
    }
    // A run that timed out, failed to start or crashed counts as not finished and keeps exitCode
    // at -1. Output is read in every case, so a test can still show what was printed.
    result.finished = !timedOut && process_.error() != QProcess::FailedToStart &&
                      process_.exitStatus() == QProcess::NormalExit;
    if (result.finished) result.exitCode = process_.exitCode();
    result.standardOutput = QString::fromUtf8(process_.readAllStandardOutput());
    result.standardError = QString::fromUtf8(process_.readAllStandardError());
    return result;
}

QStringList panelArguments(catalog::ModelCode model, catalog::FirmwareByte firmware) {
    return {"--model",    QString::number(model), "--firmware", QString::number(firmware),
            "--password", kPanelPassword};
}

QStringList connectionArguments(catalog::ModelCode model, quint16 port, catalog::FirmwareByte firmware) {
    return panelArguments(model, firmware) + QStringList{"--port", QString::number(port)};
}

} // namespace vxp::e2e
