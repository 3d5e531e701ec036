#pragma once
// "GridZonas" and the legend of its colours: the zone numbers of the frame,
// coloured by their state in the chosen display mode.
#include "monitor/zone_looks.h"
#include "monitor/zone_states.h"
#include "online/frame_kind.h"

#include <QWidget>

class QTableWidget;

namespace vxp::monitor {

class ZoneGridBox final : public QWidget {
    Q_OBJECT
  public:
    explicit ZoneGridBox(const ZoneStates& states, QWidget* parent = nullptr);

    void rebuild(const online::ZoneGridShape& shape);
    void setMode(ZoneDisplayMode mode);
    void repaintZones();
    // Every cell's text, row by row (blank past the zone count).
    QStringList cellTexts() const;

  private:
    const ZoneStates& states_;
    QTableWidget* grid_;
    ZoneDisplayMode mode_ = ZoneDisplayMode::Complete;
};

} // namespace vxp::monitor
