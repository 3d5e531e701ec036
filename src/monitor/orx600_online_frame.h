#pragma once
// The online frame of the large panel, model 37 ("ORX 600"): 250 zones,
// partitions A-H, the panel's own PGM, sixteen expander PGMs, fifteen
// wireless PGMs, the device bus and the firmware download, on four pages.
#include "monitor/large_panel_partitions.h"
#include "monitor/online_log.h"
#include "monitor/panel_online_frame.h"

#include <array>

class QCheckBox;

namespace vxp::monitor {

class FirmwareDownloadPage;

class TFrameOnlineORX600 final : public PanelOnlineFrame {
    Q_OBJECT
  public:
    TFrameOnlineORX600(const link::Clock& clock, db::DataModule& data, editor::WorkingCopy& copy,
                       online::ConnectedPanel& panel, QWidget* parent = nullptr);

    void setManualBusScan(bool on) override { manualBusScan_ = on; }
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
    void busPageShown() override;
    void busDevicesReceived(const online::BusDevices& devices) override;
    void downloadProgressReceived(const online::DownloadProgress& progress) override;
    void replyTaken(const link::QueuedReply& reply) override;

  private:
    static constexpr int kPartitions = 8;
    static constexpr int kExpanderOutputs = 16;
    static constexpr int kWirelessOutputs = 15;

    QWidget* buildPgmPage();
    QWidget* buildBusPage();
    // A button that queues the switch of the frame's output `output` (1 its
    // own, 2-17 the expanders', 18-32 the wireless ones) and waits for its reply.
    QPushButton* outputButton(const QString& caption, const QString& name, int output, QWidget* parent);
    void setBusPageShown(bool shown);

    LargePanelPartitions partitions_;
    std::unique_ptr<OnlineLog> log_;
    bool manualBusScan_ = false;
    bool busPageVisible_ = false;
    bool scanAwaited_ = false; // "Procurar novos dispositivos" waits for its reply
    bool partitioned_ = false;
    bool anyArmed_ = false;
    std::array<Lamp*, kPartitions> lamps_{};
    std::array<QCheckBox*, kPartitions> partitionBoxes_{};
    Lamp* centralLamp_ = nullptr;
    QPushButton* centralButton_ = nullptr;
    std::array<Lamp*, kExpanderOutputs> expanderLamps_{};
    std::array<QPushButton*, kExpanderOutputs> expanderButtons_{};
    std::array<QPushButton*, kWirelessOutputs> wirelessButtons_{};
    QWidget* busPage_ = nullptr;
    QTableWidget* devices_ = nullptr;
    QPushButton* scanButton_ = nullptr;
    FirmwareDownloadPage* firmwarePage_ = nullptr;
};

} // namespace vxp::monitor
