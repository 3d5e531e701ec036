/*
 * Checks that DatabaseOnlineRecords writes to the client set with setClient: storeFirmware updates
 * ORX_VFIRMWARE of that client's row, and recordHistory adds a history row for it.
 */
#include "monitor/online_records_db.h"

#include "frame_fixture.h"

namespace vxp::monitor {
namespace {

// The client of the frame fixture, without a frame.
class DatabaseOnlineRecordsTest : public FrameFixture {};

TEST_F(DatabaseOnlineRecordsTest, storeFirmware_writesTheClientsFirmwareByte) {
    DatabaseOnlineRecords records(data());
    records.setClient(kClient);
    records.storeFirmware(0x38);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ORX_VFIRMWARE FROM ORXCLIENTE WHERE ORX_CODIGO = ?"), {kClient})
                  .toInt(),
              0x38);
}

TEST_F(DatabaseOnlineRecordsTest, recordHistory_writesARowOfTheOpenClient) {
    DatabaseOnlineRecords records(data());
    records.setClient(kClient);
    // ZoneBypassed is stored as event code 91 in the row's first column.
    records.recordHistory({db::HistoryEvent::ZoneBypassed, 0});
    EXPECT_EQ(lastHistoryRow(), (QVariantList{91, 0, kClient, 1}));
}

} // namespace
} // namespace vxp::monitor
