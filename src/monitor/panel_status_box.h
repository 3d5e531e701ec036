#pragma once
// The panel's own readings from its status reply: clock, supply and battery
// voltages, model and firmware version, as rows of the forms the frame lays
// them out in.
#include "online/frame_kind.h"
#include "online/status_model.h"

class QFormLayout;
class QLineEdit;

namespace vxp::monitor {

class PanelStatusBox final {
  public:
    // The panel clock's rows go into `clock`, the voltages' into `power`, the
    // model's and the version's into `firmware` (one form may take them all).
    PanelStatusBox(QFormLayout& clock, QFormLayout& power, QFormLayout& firmware);

    // "Dia da semana" of the panel date (Novo, large panel).
    void setWeekdayShown(bool shown);
    void clear();
    // Fields the reply did not carry are blank; the frame decides the model
    // names and the voltage scale.
    void showStatus(online::FrameKind frame, const online::GeneralStatus& status);
    void showFirmware(catalog::FirmwareByte firmware);

  private:
    QFormLayout& clockForm_;
    QLineEdit* time_;
    QLineEdit* date_;
    QLineEdit* weekday_;
    QLineEdit* supply_;
    QLineEdit* battery_;
    QLineEdit* model_;
    QLineEdit* version_;
};

} // namespace vxp::monitor
