#pragma once
// The online frame of the first-generation panels: partitions A and B with
// the three arm targets, zones 1-48, siren and PGM 1-2.
#include "monitor/panel_online_frame.h"

class QRadioButton;

namespace vxp::monitor {

class TFrameOnline : public PanelOnlineFrame {
    Q_OBJECT
  public:
    TFrameOnline(const link::Clock& clock, db::DataModule& data, editor::WorkingCopy& copy,
                 online::ConnectedPanel& panel, QWidget* parent = nullptr);

  protected:
    // Which targets the frame offers for the partitioning of the working copy.
    virtual online::ArmTargetControls armTargetControls(const online::PartitionSettings& settings) const;

    std::optional<online::OperatorCommand> armCommand() override;
    bool readsBypassedZones() const override;
    void prepareFrameControls() override;
    void showPartitioning() override;
    void showArmState(const online::GeneralStatus& status) override;
    void showOutputs(const online::Flags& pgm) override;
    void configurePanel() override;

  private:
    online::ArmTarget target() const;

    bool partitioned_ = false;
    online::Flags lamps_; // A, B as last reported
    std::array<Lamp*, 2> partitionLamps_{};
    QRadioButton* both_;
    QRadioButton* partitionA_;
    QRadioButton* partitionB_;
    OutputSwitch* pgm1_;
    OutputSwitch* pgm2_;
};

} // namespace vxp::monitor
