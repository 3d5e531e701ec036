#pragma once
// The "Comunicação" page: telephones, monitoring accounts, periodic test,
// dialling options, remote access, reporting mode, receiver protocols and the
// smartphone switch; the large panel shows its eight accounts and only the
// settings it keeps. What each model offers is decided at load(), from the
// working copy's model and firmware, so a firmware change just loads again.
#include "editor/communication/communication_phone_table_model.h"
#include "editor/communication/communication_settings.h"
#include "editor/page_kit/configuration_page.h"
#include "editor/page_kit/refusing_boxes.h"
#include "editor/page_kit/setting_page_support.h"

#include <array>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QFormLayout;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTableView;
class QTimeEdit;

namespace vxp::editor {

class CommunicationPage final : public ConfigurationPage {
    Q_OBJECT
  public:
    CommunicationPage(WorkingCopy& copy, const WorkingCopy& reference, QWidget* parent = nullptr);

    void load() override;
    void save() override;
    void loadColours() override;
    void setReadOnly() override;
    void setMarking(bool on) override;
    void commitPendingEdit() override;
    void firmwareChanged() override { load(); }

    PhoneTableModel& phones() { return phones_; }
    QTableView& phoneView() { return *phoneView_; }
    // The edit of the account at this address (of the main family's or the
    // large panel's table).
    QLineEdit& accountBox(int address);
    QCheckBox& testTimeBox() { return *testTimeTicked_; }
    QTimeEdit& testTimePicker() { return *testTime_; }
    // The control bound to a plain setting by its caption.
    QCheckBox& checkBox(std::string_view caption);
    QSpinBox& spinBox(std::string_view caption);
    // The shown button of a reporting mode (552) or protocol (535, 536)
    // value; nullptr when the model does not offer it.
    QRadioButton* choiceButton(int address, int value);
    QGroupBox& remoteAccessGroup() { return *remoteAccess_; }

  private:
    struct Bound {
        std::string_view caption;
        QWidget* control;
        bool isCheck;
    };
    struct Account {
        int address;
        QLineEdit* edit;
    };
    struct Choices {
        int address = 0;
        QGroupBox* box = nullptr;
        QButtonGroup* group = nullptr;
        std::vector<QRadioButton*> buttons{};
        std::vector<RadioChoice> offered{};
    };

    QWidget* buildPhones();
    QWidget* buildAccounts();
    QWidget* buildPeriodicTest();
    QWidget* buildOptions();
    QWidget* buildRemoteAccess();
    QWidget* buildChoices(Choices& choices, const QString& title, int buttonCount);
    QWidget* buildSmartphone();
    QCheckBox* boundCheck(std::string_view caption, const QString& text);
    SettingSpinBox* boundSpin(std::string_view caption);
    void applyModelRules();
    void loadChoices(Choices& choices, std::vector<RadioChoice> offered);
    void loadTestTime();

    PhoneTableModel phones_;
    BoundSettings bound_;
    std::vector<Bound> controls_;
    QGroupBox* phonesGroup_ = nullptr;
    QTableView* phoneView_ = nullptr;
    QFormLayout* accountForm_ = nullptr;
    std::vector<Account> accounts_;
    QCheckBox* testTimeTicked_ = nullptr;
    QTimeEdit* testTime_ = nullptr;
    QGroupBox* remoteAccess_ = nullptr;
    Choices mode_;
    std::array<Choices, 2> protocols_;
    QWidget* settingsArea_ = nullptr;
};

} // namespace vxp::editor
