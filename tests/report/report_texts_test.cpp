// Every text of a report and of a difference has an entry in the shipped
// language file. Captions kept in the pages' tables reach the report without
// a literal lookup, so the language file's sync cannot see them: the report
// of every model is made over the shipped file and searched for the marks of
// a missing entry.
#include "../catalog/scoped_program_folder.h"
#include "../support/core_application.h"
#include "../support/shipped_language.h"
#include "editor/report/configuration_diff.h"
#include "editor/report/configuration_report.h"
#include "editor/report/report_formats.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

namespace vxp::editor {
namespace {

QByteArray randomImage(catalog::ModelCode model, unsigned seed) {
    std::mt19937 random(seed);
    QByteArray image(reportImageSize(model), '\0');
    for (char& byte : image)
        byte = static_cast<char>(random() & 0xFF);
    return image;
}

QStringList missingTexts(const QString& text) {
    QStringList missing;
    for (const QString& line : text.split(u'\n'))
        if (test_support::lacksEntry(line)) missing << line;
    return missing;
}

TEST(ReportTexts, everyModelsReportAndDifferences_showOnlyTextsOfTheShippedFile) {
    test_support::CoreApplication app;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const catalog::ScopedProgramFolder programFolder(folder.path());
    ASSERT_TRUE(test_support::installShippedLanguageFile(folder.path()));

    for (const catalog::ModelCode model : {24, 52, 65, 81, 37}) {
        for (const catalog::FirmwareByte firmware : {0x10, 0x40, 0x50}) {
            const ReportSubject subject{model, firmware};
            const QByteArray zero(reportImageSize(model), '\0');
            const QByteArray image = randomImage(model, model * 256U + firmware);
            QStringList missing = missingTexts(
                QString::fromUtf8(reportText(configurationReport(image, model, firmware), subject)));
            missing << missingTexts(QString::fromUtf8(
                differencesText(configurationDifferences(zero, image, model, firmware), subject)));
            missing.removeDuplicates();
            EXPECT_TRUE(missing.isEmpty()) << "model " << int(model) << " firmware " << int(firmware) << ":\n"
                                           << missing.mid(0, 20).join(u'\n').toStdString();
        }
    }
}

} // namespace
} // namespace vxp::editor
