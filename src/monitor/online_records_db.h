#pragma once
// Where a monitored panel leaves its marks in the database: the firmware byte
// of the client record and the history rows of the operator's commands.
#include "online/online_loop.h"

namespace vxp::db {
class DataModule;
}

namespace vxp::monitor {

class DatabaseOnlineRecords final : public online::OnlineRecords {
  public:
    explicit DatabaseOnlineRecords(db::DataModule& data) : data_(data) {}

    // The client whose record takes the firmware byte.
    void setClient(int clientCode) { clientCode_ = clientCode; }

    // A database that refuses the update keeps the old byte; monitoring goes on.
    void storeFirmware(catalog::FirmwareByte firmware) override;
    // The row belongs to the client open in the main window.
    void recordHistory(const online::HistoryEntry& entry) override;

  private:
    db::DataModule& data_;
    int clientCode_ = 0;
};

} // namespace vxp::monitor
