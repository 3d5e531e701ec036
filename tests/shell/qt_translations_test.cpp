#include "shell/qt_translations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>

namespace vxp::shell {
namespace {

// The program's language is the default ESP in the tests' program folder:
// Qt's standard message-box buttons read in Brazilian Portuguese.
TEST(QtTranslations, defaultLanguage_standardButtonsInPortuguese) {
    const QString file =
        QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_pt_BR.qm");
    if (!QFileInfo::exists(file))
        GTEST_SKIP() << "Qt's Portuguese translation is not installed: " << file.toStdString();

    const std::unique_ptr<QTranslator> translator(installQtTranslations());
    ASSERT_NE(translator, nullptr);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Sim"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&No"), QStringLiteral("&Não"));
}

} // namespace
} // namespace vxp::shell
