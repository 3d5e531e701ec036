#pragma once
// The online frame of the ORX 330 NET (model 52): the first-generation frame
// whose arm targets follow the partitions mapped in the working copy, with a
// "Firmware" page that starts a firmware download through the cloud relay.
#include "monitor/standard_online_frame.h"

namespace vxp::monitor {

class FirmwareDownloadPage;

class TFrameOnlineORX330NET final : public TFrameOnline {
    Q_OBJECT
  public:
    TFrameOnlineORX330NET(const link::Clock& clock, db::DataModule& data, editor::WorkingCopy& copy,
                          online::ConnectedPanel& panel, QWidget* parent = nullptr);

  protected:
    online::ArmTargetControls armTargetControls(const online::PartitionSettings& settings) const override;
    void prepareFrameControls() override;
    void downloadProgressReceived(const online::DownloadProgress& progress) override;

  private:
    FirmwareDownloadPage* firmwarePage_;
};

} // namespace vxp::monitor
