#pragma once
// The display mode of "GridZonas": the radio buttons "Completo" (chosen at
// first), "Zonas abertas" and "Zonas violadas".
#include "monitor/zone_looks.h"

#include <QWidget>

namespace vxp::monitor {

class ZoneModeChoice final : public QWidget {
    Q_OBJECT
  public:
    explicit ZoneModeChoice(QWidget* parent = nullptr);

  signals:
    void modeChosen(ZoneDisplayMode mode);
};

} // namespace vxp::monitor
