#pragma once
// The online frame of the VX 480 RF (model 65): partitions A-D with stay
// arming, zones 1-64, PGM 1-19, and the "Barramento" page of the keypads and
// receivers on the device bus.
#include "monitor/online_log.h"
#include "monitor/panel_online_frame.h"

#include <array>

namespace vxp::monitor {

class BusDevicesPage;
class PartitionLamps;

class TFrameOnlineNovo final : public PanelOnlineFrame {
    Q_OBJECT
  public:
    TFrameOnlineNovo(const link::Clock& clock, db::DataModule& data, editor::WorkingCopy& copy,
                     online::ConnectedPanel& panel, QWidget* parent = nullptr);

  protected:
    std::optional<online::OperatorCommand> armCommand() override;
    bool readsBypassedZones() const override { return true; }
    void prepareFrameControls() override;
    void showPartitioning() override;
    void showArmState(const online::GeneralStatus& status) override;
    void showOutputs(const online::Flags& pgm) override;
    void showStatusExtras(const online::GeneralStatus& status) override;
    void busDevicesReceived(const online::BusDevices& devices) override;
    void replyTaken(const link::QueuedReply& reply) override;

  private:
    static constexpr int kPartitions = 4;
    static constexpr int kOutputs = 19;

    std::unique_ptr<OnlineLog> log_;
    bool partitioned_ = false;
    PartitionLamps* partitions_;
    std::array<OutputSwitch*, kOutputs> outputs_{};
    BusDevicesPage* busPage_;
};

} // namespace vxp::monitor
