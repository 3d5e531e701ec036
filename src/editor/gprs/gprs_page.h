#pragma once
// The "GPRS" page: the two SIM chips, the mobile network's DNS servers, link
// test, link monitoring, reconnection delay, and the SMS section with its
// phone grid.
#include "editor/communicator/sms_phones_table_model.h"
#include "editor/page_kit/configuration_page.h"
#include "editor/page_kit/network_page_controls.h"
#include "editor/page_kit/refusing_boxes.h"
#include "editor/page_kit/setting_page_support.h"

#include <array>
#include <string_view>
#include <utility>
#include <vector>

class QCheckBox;
class QGroupBox;
class QSpinBox;
class QTableView;

namespace vxp::editor {

class GprsPage final : public ConfigurationPage {
    Q_OBJECT
  public:
    GprsPage(WorkingCopy& copy, const WorkingCopy& reference, QWidget* parent = nullptr);

    void load() override;
    void save() override;
    void loadColours() override;
    void setReadOnly() override;
    void setMarking(bool on) override;
    void commitPendingEdit() override;
    void firmwareChanged() override { load(); }

    struct ChipControls {
        QCheckBox* use = nullptr;
        QWidget* fields = nullptr; // enabled while "Utilizar Chip n" is ticked
        QLineEdit* login = nullptr;
        QLineEdit* password = nullptr;
        QLineEdit* apn = nullptr;
        QLineEdit* pin = nullptr;
    };
    const ChipControls& chip(std::size_t index) const { return chips_.at(index); }
    Ipv4AddressBox& dnsServer(std::size_t index) const { return *dnsServers_.at(index); }
    QSpinBox& linkTest() const { return *linkTest_; }
    QCheckBox& keepAlive() const { return *keepAlive_; }
    QSpinBox& reconnectionDelay() const { return *reconnection_; }
    // The SMS flags and SMS event flags by the caption they bind to.
    QCheckBox& smsBox(std::string_view caption) const;
    QGroupBox& smsGroup() const { return *smsGroup_; }
    SmsPhoneTableModel& phones() { return phones_; }
    QTableView& phoneView() const { return *phoneView_; }

  private:
    QWidget* newChipGroup(std::size_t index);
    QWidget* newSmsSection();
    void habilitaDesabilitaChipGprs();
    bool smsActive() const;

    std::array<ChipControls, 2> chips_;
    std::array<Ipv4AddressBox*, 2> dnsServers_{};
    SettingSpinBox* linkTest_;
    QCheckBox* keepAlive_;
    SettingSpinBox* reconnection_;
    std::vector<std::pair<std::string_view, QCheckBox*>> smsBoxes_;
    QGroupBox* smsGroup_ = nullptr;
    QWidget* smsSection_ = nullptr;
    SmsPhoneTableModel phones_;
    QTableView* phoneView_ = nullptr;
    BoundSettings bound_;
    BoundSettings sms_;
    bool readOnly_ = false;
};

} // namespace vxp::editor
