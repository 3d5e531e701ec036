#include "shell/program_formats.h"

#include <gtest/gtest.h>

namespace vxp::shell {
namespace {

TEST(ProgramFormats, applied_numbersUseDotThousandsAndCommaDecimals) {
    const QLocale previous;
    applyProgramFormats();
    EXPECT_EQ(QLocale().toString(1234567.5, 'f', 2), QStringLiteral("1.234.567,50"));
    EXPECT_EQ(QLocale().toDouble(QStringLiteral("1.234,5")), 1234.5);
    QLocale::setDefault(previous);
}

TEST(ProgramFormats, dates_dayMonthYearWithSlashes) {
    EXPECT_EQ(shortDateText(QDate(2024, 3, 5)), QStringLiteral("05/03/24"));
    EXPECT_EQ(dateTimeText(QDateTime(QDate(2024, 12, 31), QTime(23, 4, 5))),
              QStringLiteral("31/12/2024 23:04:05"));
}

} // namespace
} // namespace vxp::shell
