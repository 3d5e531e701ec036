#pragma once
// What `vxp status` prints: the replies of one poll cycle gathered as the
// online loop hands them over, then written as one JSON object.
#include "catalog/model_catalog.h"
#include "online/arm_controls.h"
#include "online/frame_kind.h"
#include "online/online_loop.h"
#include "online/status_model.h"

#include <QJsonObject>

#include <optional>

namespace vxp::cli {

class StatusCollector : public online::OnlineListener {
  public:
    void generalStatusReceived(const online::GeneralStatus& status) override { general_ = status; }
    void troublesReceived(const online::TroubleList& troubles) override { troubles_ = troubles; }
    void functionStatusReceived(const online::FunctionStatus& status) override { functions_ = status; }
    void bypassedZonesReceived(const online::BypassedZones& zones) override { bypassed_ = zones; }
    void busDevicesReceived(const online::BusDevices& devices) override { bus_ = devices; }
    void communicatorStatusReceived(const online::CommunicatorStatus& status) override {
        communicator_ = status;
    }

    const std::optional<online::GeneralStatus>& general() const { return general_; }
    // Whether every reply of the cycle carried all its fields.
    bool complete(online::FrameKind frame) const;

    // Lists hold the numbers of what is set (zones, partitions as letters,
    // outputs). Every key of the frame is written; a field the panel did not
    // report is null, never an empty list or false.
    // (Violated zones are left out where the firmware reports none.)
    QJsonObject toJson(online::FrameKind frame, catalog::ModelCode model, catalog::FirmwareByte firmware,
                       const online::PartitionSettings& partitions) const;

  private:
    std::optional<online::GeneralStatus> general_;
    std::optional<online::TroubleList> troubles_;
    std::optional<online::FunctionStatus> functions_;
    std::optional<online::BypassedZones> bypassed_;
    std::optional<online::BusDevices> bus_;
    std::optional<online::CommunicatorStatus> communicator_;
};

} // namespace vxp::cli
