/*
 * Checks where the program folder comes from: VXP_HOME when it holds a folder, otherwise the
 * folder of the built executables. Program file paths are joined under that folder.
 */
#include "catalog/program_folder.h"

#include "scoped_program_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vxp::catalog {
namespace {

TEST(ProgramFolder, vxpHomeSet_isThatFolder) {
    QTemporaryDir home;
    ScopedProgramFolder scoped(home.path());
    EXPECT_EQ(programFolder(), home.path());
    EXPECT_EQ(programFilePath(QStringLiteral("VXProgrammer.INI")),
              QDir(home.path()).filePath("VXProgrammer.INI"));
}

TEST(ProgramFolder, vxpHomeEmpty_isTheExecutablesFolder) {
    ScopedProgramFolder scoped(QString{});
    // An empty VXP_HOME counts as unset, and the expected folder is compared in canonical form.
    EXPECT_EQ(programFolder(), QFileInfo(QStringLiteral(VXP_BINARY_DIR "/bin")).canonicalFilePath());
}

} // namespace
} // namespace vxp::catalog
