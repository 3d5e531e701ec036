#pragma once
// The panel's own readings from its status reply: clock, supply and battery
// voltages, model and firmware version.
#include "online/frame_kind.h"
#include "online/status_model.h"

#include <QWidget>

class QLineEdit;

namespace vxp::monitor {

class PanelStatusBox final : public QWidget {
    Q_OBJECT
  public:
    explicit PanelStatusBox(QWidget* parent = nullptr);

    // "Dia da semana" of the panel date (Novo).
    void setWeekdayShown(bool shown);
    void clear();
    // Fields the reply did not carry are blank; the frame decides the model
    // names and the voltage scale.
    void showStatus(online::FrameKind frame, const online::GeneralStatus& status);
    void showFirmware(catalog::FirmwareByte firmware);

  private:
    QLineEdit* time_;
    QLineEdit* date_;
    QLineEdit* weekday_;
    QLineEdit* supply_;
    QLineEdit* battery_;
    QLineEdit* model_;
    QLineEdit* version_;
};

} // namespace vxp::monitor
