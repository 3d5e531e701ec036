/*
 * Tests saving and reading the single MDMCONFIG row. The saved duration is limited to 10 through
 * 60 minutes, the init string is trimmed, and the modem kind is kept alongside. A save recreates a
 * missing row, and a refused save leaves the stored row as it was.
 */
#include "database_fixture.h"

#include "db/modem_settings.h"

namespace vxp::db {
namespace {

class ModemSettings : public DatabaseFixture {};

TEST_F(ModemSettings, save_storesTheRowWithTheDurationInRangeAndTheTextTrimmed) {
    const struct {
        int minutes;
        int stored;
    } cases[] = {{5, 10}, {10, 10}, {35, 35}, {60, 60}, {90, 60}};
    for (const auto& c : cases) {
        link::ModemConfig config;
        config.maxConnectionMinutes = c.minutes;
        config.modemEnabled = true;
        config.modemPort = 4;
        config.serialPort = 12;
        config.initString = QStringLiteral("  ATZ ");
        ASSERT_TRUE(saveModemConfig(data(), config, 6));

        const std::optional<link::ModemConfig> read = readModemConfig(data());
        ASSERT_TRUE(read);
        EXPECT_EQ(read->maxConnectionMinutes, c.stored) << c.minutes;
        EXPECT_TRUE(read->modemEnabled);
        // serialEnabled was left at its default, and it reads back false.
        EXPECT_FALSE(read->serialEnabled);
        EXPECT_EQ(read->modemPort, 4);
        EXPECT_EQ(read->serialPort, 12);
        EXPECT_EQ(scalar(QStringLiteral("SELECT MDM_INITSTR FROM MDMCONFIG")), QStringLiteral("ATZ"));
        EXPECT_EQ(readModemKind(data()), 6);
    }
}

TEST_F(ModemSettings, save_givesALostRowBack) {
    ASSERT_TRUE(exec(QStringLiteral("DELETE FROM MDMCONFIG")));
    // Without the row there is no modem kind to read.
    EXPECT_FALSE(readModemKind(data()));
    link::ModemConfig config;
    config.serialEnabled = true;
    config.serialPort = 3;
    ASSERT_TRUE(saveModemConfig(data(), config, 2));

    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM MDMCONFIG")).toInt(), 1);
    EXPECT_EQ(readModemConfig(data())->serialPort, 3);
    EXPECT_EQ(readModemKind(data()), 2);
}

TEST_F(ModemSettings, refusedSave_changesNothing) {
    link::ModemConfig config;
    config.maxConnectionMinutes = 45;
    config.initString = QString(300, u'A'); // longer than the column
    EXPECT_FALSE(saveModemConfig(data(), config, 0));
    // The delivered duration of 10 is still there, so the 45 was never written.
    EXPECT_EQ(readModemConfig(data())->maxConnectionMinutes, 10);
}

} // namespace
} // namespace vxp::db
