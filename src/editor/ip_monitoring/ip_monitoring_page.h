/*
 * Declares the page that shows the two monitoring servers and the reporting priority through the
 * ConfigurationPage interface. Each server gets one ServerControls bundle: the events box, the
 * DNS/IP pair, the name, the address and the port. ServerView is the value that passes between
 * those controls and the working copy. The priority buttons share one QButtonGroup.
 */
#pragma once
// The "Monitoramento IP" page: the two monitoring servers and the order in
// which Ethernet and the mobile network are tried.
#include "editor/ip_monitoring/ip_monitoring_settings.h"
#include "editor/page_kit/configuration_page.h"
#include "editor/page_kit/network_page_controls.h"
#include "editor/page_kit/refusing_boxes.h"

#include <array>
#include <memory>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QSpinBox;

namespace vxp::editor {

class IpMonitoringPage final : public ConfigurationPage {
    Q_OBJECT
  public:
    IpMonitoringPage(WorkingCopy& copy, const WorkingCopy& reference, QWidget* parent = nullptr);

    void load() override;
    void save() override;
    void loadColours() override;
    // The layout does not depend on the firmware, so loading again is enough.
    void firmwareChanged() override { load(); }

    struct ServerControls {
        QCheckBox* events = nullptr;
        // RadioPair is not a QObject, so Qt parent ownership does not cover it; the unique_ptr
        // deletes it with the page.
        std::unique_ptr<RadioPair> kind; // "DNS" / "IP"
        QLineEdit* name = nullptr;
        Ipv4AddressBox* address = nullptr;
        SettingSpinBox* port = nullptr;
    };
    // at() throws std::out_of_range for any index other than 0 or 1. A negative index wraps to a
    // huge size_t and also throws.
    const ServerControls& server(int index) const { return servers_.at(static_cast<std::size_t>(index)); }
    QAbstractButton& priorityButton(ReportingPriority priority) const;

  private:
    QWidget* newServerGroup(int number, ServerControls& controls);
    ServerView shownServer(const ServerControls& controls) const;
    void showServer(ServerControls& controls, const ServerView& view);

    std::array<ServerControls, 2> servers_;
    QButtonGroup* priority_;
};

} // namespace vxp::editor
