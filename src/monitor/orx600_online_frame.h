#pragma once
// The online frame of the large panel, model 37 ("ORX 600"): 250 zones,
// partitions A-H, the panel's own PGM, sixteen expander PGMs, fifteen
// wireless PGMs, the device bus and the firmware download, on four pages.
#include "monitor/large_panel_partitions.h"
#include "monitor/online_log.h"
#include "monitor/panel_online_frame.h"

#include <array>

namespace vxp::monitor {

class BusDevicesPage;
class FirmwareDownloadPage;
class PartitionLamps;

class TFrameOnlineORX600 final : public PanelOnlineFrame {
    Q_OBJECT
  public:
    TFrameOnlineORX600(const link::Clock& clock, db::DataModule& data, editor::WorkingCopy& copy,
                       online::ConnectedPanel& panel, QWidget* parent = nullptr);
    // The partition read's switch, and the partition bytes of the large-panel configuration.
    link::PartitionTarget& partitionTarget() override { return partitions_; }

  protected:
    std::optional<online::OperatorCommand> armCommand() override;
    bool readsBypassedZones() const override { return true; }
    void prepareFrameControls() override;
    void showPartitioning() override;
    void showArmState(const online::GeneralStatus& status) override;
    void showOutputs(const online::Flags& pgm) override;
    void showStatusExtras(const online::GeneralStatus& status) override;
    void frameCommandAnswered(std::uint8_t code) override;
    void busDevicesReceived(const online::BusDevices& devices) override;
    void downloadProgressReceived(const online::DownloadProgress& progress) override;
    void replyTaken(const link::QueuedReply& reply) override;

  private:
    static constexpr int kPartitions = 8;
    // The frame's outputs as pgmCommand numbers them: 1 its own, 2-17 the
    // expanders', 18-32 the wireless ones.
    static constexpr int kOutputs = 32;

    QWidget* buildPgmPage();

    LargePanelPartitions partitions_;
    std::unique_ptr<OnlineLog> log_;
    bool partitioned_ = false;
    PartitionLamps* partitionLamps_ = nullptr;
    std::array<OutputSwitch*, kOutputs> outputs_{};
    BusDevicesPage* busPage_;
    FirmwareDownloadPage* firmwarePage_;
};

} // namespace vxp::monitor
