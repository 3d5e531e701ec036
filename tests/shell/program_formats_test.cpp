/*
 * Checks that applyProgramFormats makes the default QLocale use the program's own formats whatever
 * the desktop's locale is, and that the short date and date-time texts put the day before the
 * month. The fixture copies the default locale when it is built and restores it after each test,
 * so one test's applied formats never carry into the next.
 */
#include "shell/program_formats.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace vxp::shell {
namespace {

// The program's language is the default ESP in the tests' program folder.
class ProgramFormats : public ::testing::Test {
  protected:
    void TearDown() override { QLocale::setDefault(previous_); }
    // Default-constructed, so it holds the default locale as it was before the test changed it.
    const QLocale previous_;
};

TEST_F(ProgramFormats, applied_numbersUseDotThousandsAndCommaDecimals) {
    applyProgramFormats();
    EXPECT_EQ(QLocale().toString(1234567.5, 'f', 2), QStringLiteral("1.234.567,50"));
    EXPECT_EQ(QLocale().toDouble(QStringLiteral("1.234,5")), 1234.5);
}

TEST_F(ProgramFormats, appliedOnAGermanDesktop_dayNamesInTheProgramsPortuguese) {
    // LC_ALL and the German default both stand in for the desktop; the day names must still come
    // out in the program's Portuguese.
    qputenv("LC_ALL", "de_DE.UTF-8");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    applyProgramFormats();
    // Monday 4 and Sunday 10 March 2024.
    EXPECT_EQ(QLocale().toString(QDate(2024, 3, 4), QStringLiteral("dddd")), QStringLiteral("segunda-feira"));
    EXPECT_EQ(QLocale().toString(QDate(2024, 3, 10), QStringLiteral("dddd")), QStringLiteral("domingo"));
    qunsetenv("LC_ALL");
}

TEST_F(ProgramFormats, dates_dayMonthYearWithSlashes) {
    // The short date has a two-digit year (2024 gives 24), while the date-time text keeps four
    // digits and zero-pads each time field, as in 23:04:05.
    EXPECT_EQ(shortDateText(QDate(2024, 3, 5)), QStringLiteral("05/03/24"));
    EXPECT_EQ(dateTimeText(QDateTime(QDate(2024, 12, 31), QTime(23, 4, 5))),
              QStringLiteral("31/12/2024 23:04:05"));
}

} // namespace
} // namespace vxp::shell
