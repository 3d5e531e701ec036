#pragma once
// A program folder for real starts of vxprogrammer: a local database made by
// `vxp db init`, not by the test's process (the embedded engine keeps a file
// it has opened to its own process), and the environment that points the
// program at it under the offscreen platform.
#include "e2e_programs.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vxp::shell {

inline constexpr int kProgramStartTimeoutMs = 30000;
inline constexpr char kProgramAdministratorPassword[] = "Segredo1";

class ProgramHome : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        QFile settings(home_.filePath(QStringLiteral("VXProgrammer.INI")));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("[BD]\nLocal=1\n");
        settings.close();
        QProcess init;
        init.setProcessEnvironment(environment());
        init.start(e2e::programPath("vxp"),
                   {"db", "init", "--admin-password", kProgramAdministratorPassword});
        ASSERT_TRUE(init.waitForFinished(kProgramStartTimeoutMs));
        ASSERT_EQ(init.exitCode(), 0) << init.readAllStandardError().toStdString();
    }

    QProcessEnvironment environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VXP_HOME"), home_.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return environment;
    }

    void startProgram(QProcess& program, const QStringList& arguments) const {
        program.setProgram(e2e::programPath("vxprogrammer"));
        program.setArguments(arguments);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.setProcessEnvironment(environment());
        program.start();
        ASSERT_TRUE(program.waitForStarted(kProgramStartTimeoutMs));
    }

    QTemporaryDir home_;
};

} // namespace vxp::shell
