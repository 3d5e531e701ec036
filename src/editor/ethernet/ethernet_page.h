#pragma once
// The "Ethernet" page: where the panel takes its address and DNS servers
// from, its five addresses, the link test, the link monitoring and, on the
// large panel, the Wi-Fi network's name and password.
#include "editor/page_kit/configuration_page.h"
#include "editor/page_kit/network_page_controls.h"
#include "editor/page_kit/refusing_boxes.h"
#include "editor/page_kit/setting_page_support.h"

#include <array>
#include <memory>

class QCheckBox;
class QSpinBox;

namespace vxp::editor {

class EthernetPage final : public ConfigurationPage {
    Q_OBJECT
  public:
    EthernetPage(WorkingCopy& copy, const WorkingCopy& reference, QWidget* parent = nullptr);

    void load() override;
    void save() override;
    void loadColours() override;
    void firmwareChanged() override { load(); }

    RadioPair& addressSource() const { return *addressSource_; }
    // Model 52 only.
    RadioPair& dnsSource() const { return *dnsSource_; }
    // Local address, mask, gateway, DNS server 1, DNS server 2.
    Ipv4AddressBox& addressBox(std::size_t index) const { return *addresses_.at(index); }
    QCheckBox& keepAlive() const { return *keepAlive_; }
    QSpinBox& linkTest() const { return *linkTest_; }
    // The large panel only; the password box shows no characters.
    QLineEdit& wifiName() const { return *wifiName_; }
    QLineEdit& wifiPassword() const { return *wifiPassword_; }

  private:
    QWidget* newWifiGroup();

    std::unique_ptr<RadioPair> addressSource_;
    std::unique_ptr<RadioPair> dnsSource_;
    std::array<Ipv4AddressBox*, 5> addresses_{};
    QCheckBox* keepAlive_;
    SettingSpinBox* linkTest_;
    QLineEdit* wifiName_ = nullptr;
    QLineEdit* wifiPassword_ = nullptr;
    BoundSettings bound_;
};

} // namespace vxp::editor
