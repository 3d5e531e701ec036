#pragma once
// The communicator's two pages. "Geral": the two SIM chips, the servers with
// their ports, the account and which account is sent, the link test and how
// events are reported. "Avançado": the PGM, the input with its zone and
// events, the PABX pause, the line supervision and the remote connection
// password with its confirmation. The input and line supervision groups are
// shown only with Interface/Avancado of the settings file; they are loaded and
// saved either way. Each page's save builds its part of the block from zero
// (communicator_settings.h); a read-only editor disables the pages whole.
#include "catalog/settings_file.h"
#include "editor/communicator/communicator_access.h"
#include "editor/communicator/communicator_page_controls.h"
#include "editor/page_kit/configuration_page.h"
#include "editor/page_kit/refusing_boxes.h"
#include "editor/page_kit/setting_page_support.h"

#include <array>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QSpinBox;

namespace vxp::editor {

class CommunicatorGeneralPage final : public ConfigurationPage {
    Q_OBJECT
  public:
    CommunicatorGeneralPage(WorkingCopy& copy, const WorkingCopy& reference, QWidget* parent = nullptr);
    ~CommunicatorGeneralPage() override;

    void load() override;
    void save() override;
    void loadColours() override;

    struct ChipControls {
        QCheckBox* use = nullptr;
        QLineEdit* apn = nullptr;
        QLineEdit* login = nullptr;
        QLineEdit* password = nullptr;
        QLineEdit* pin = nullptr;
    };
    struct ServerControls {
        QLineEdit* name = nullptr;
        SettingSpinBox* port = nullptr;
    };
    const ChipControls& chip(std::size_t index) const { return chips_.at(index); }
    const ServerControls& server(std::size_t index) const { return servers_.at(index); }
    ChoiceButtons& sentAccount() const { return *sentAccount_; }
    QSpinBox& linkTest() const { return *linkTest_; }
    ChoiceButtons& reporting() const { return *reporting_; }

    QString account() const;
    QLineEdit& accountBox() const { return *account_; }

  private:
    QWidget* newChipGroup(std::size_t index);
    QWidget* newConnectionGroup();

    std::array<ChipControls, 2> chips_;
    std::array<ServerControls, 2> servers_;
    QLineEdit* account_;
    SettingSpinBox* linkTest_;
    std::unique_ptr<ChoiceButtons> sentAccount_;
    std::unique_ptr<ChoiceButtons> reporting_;
    BoundSettings bound_;
};

class CommunicatorAdvancedPage final : public ConfigurationPage {
    Q_OBJECT
  public:
    // Interface/Avancado is read from the settings file at every load.
    CommunicatorAdvancedPage(WorkingCopy& copy, const WorkingCopy& reference,
                             catalog::SettingsFile settings = catalog::SettingsFile(),
                             QWidget* parent = nullptr);
    ~CommunicatorAdvancedPage() override;

    void load() override; // the stored password goes into both boxes
    void save() override;
    void loadColours() override;

    ChoiceButtons& pgmMode() const { return *pgmMode_; }
    QSpinBox& pgmTime() const { return *pgmTime_; }
    ChoiceButtons& input() const { return *input_; }
    QLineEdit& zoneNumber() const { return *zone_; }
    ChoiceButtons& inputToPgm() const { return *inputToPgm_; }
    QLineEdit& activationEvent() const { return *activation_; }
    QLineEdit& restorationEvent() const { return *restoration_; }
    ChoiceButtons& pabxPause() const { return *pabxPause_; }
    QSpinBox& pabxWaitTime() const { return *pabxWait_; }
    ChoiceButtons& lineSupervision() const { return *lineSupervision_; }
    QGroupBox& inputGroup() const { return *inputGroup_; }
    QGroupBox& lineGroup() const { return *lineGroup_; }

    QString password() const;
    QString confirmation() const;
    QLineEdit& passwordBox() const { return *password_; }
    QLineEdit& confirmationBox() const { return *confirmation_; }

  signals:
    // The confirmation box lost the focus holding another password.
    void problem(const QString& message);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* newPgmGroup();
    QWidget* newInputGroup();
    QWidget* newPabxGroup();
    QWidget* newLineGroup();
    QWidget* newPasswordGroup();
    std::array<ChoiceButtons*, 5> choices() const;

    catalog::SettingsFile settings_;
    SettingSpinBox* pgmTime_;
    SettingSpinBox* pabxWait_;
    QLineEdit* zone_;
    QLineEdit* activation_;
    QLineEdit* restoration_;
    QLineEdit* password_;
    QLineEdit* confirmation_;
    std::unique_ptr<ChoiceButtons> pgmMode_;
    std::unique_ptr<ChoiceButtons> input_;
    std::unique_ptr<ChoiceButtons> inputToPgm_;
    std::unique_ptr<ChoiceButtons> pabxPause_;
    std::unique_ptr<ChoiceButtons> lineSupervision_;
    QGroupBox* inputGroup_ = nullptr;
    QGroupBox* lineGroup_ = nullptr;
    BoundSettings bound_;
};

} // namespace vxp::editor
