#pragma once
// The online frame of the GPRS communicator (model 81): its product,
// firmware, GSM level, telephone line and IMEI, and the two switches it
// takes, its output ("Acionar") and its telephone line ("Comutar").
#include "monitor/online_frame.h"

class QLineEdit;
class QPushButton;

namespace vxp::monitor {

class Lamp;

class TFrameOnlineGPRS final : public OnlineFrame {
    Q_OBJECT
  public:
    TFrameOnlineGPRS(const link::Clock& clock, db::DataModule& data, editor::WorkingCopy& copy,
                     online::ConnectedPanel& panel, QWidget* parent = nullptr);

  protected:
    void prepareControls() override;
    void communicatorStatusReceived(const online::CommunicatorStatus& status) override;
    void commandAnswered(std::uint8_t code) override;

  private:
    QLineEdit* product_;
    QLineEdit* firmware_;
    QLineEdit* input_;
    QLineEdit* gsmLevel_;
    QLineEdit* line_;
    QLineEdit* imei_;
    Lamp* lineSwitchLamp_;
    Lamp* pgmLamp_;
    QPushButton* pgmButton_;
    QPushButton* lineButton_;
};

} // namespace vxp::monitor
