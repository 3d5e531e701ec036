#pragma once
// "Anulação de zonas": the operator picks the zones to bypass in a grid of
// the frame's zone numbers. The panel's answer to the read of the bypassed
// zones arrives while the dialog is open and pre-selects them.
#include "catalog/model_catalog.h"
#include "monitor/bypass_selection.h"
#include "monitor/zone_states.h"

#include <QDialog>

class QPushButton;
class QTableWidget;

namespace vxp::monitor {

class TFormAnulaZonas final : public QDialog {
    Q_OBJECT
  public:
    // What the dialog ends with: "&Ok" bypasses the selection, "&Limpar"
    // removes every bypass.
    enum Result { Cancelled = QDialog::Rejected, BypassSelected = QDialog::Accepted, ClearAll = 2 };

    // The zone states and the firmware byte are read at every repaint.
    TFormAnulaZonas(const ZoneStates& states, const catalog::FirmwareByte& firmware,
                    QWidget* parent = nullptr);

    // A new bypass: the selection empties and "&Ok" waits for the panel's
    // answer again.
    void restart();
    // Before showing: the frame's zone cell texts (row by row) laid out for
    // the model; "&Ok" disabled until something is selected or the panel has
    // answered, "&Limpar" enabled.
    void prepare(catalog::ModelCode model, const QStringList& zoneCells);
    // The panel reported these zones bypassed: they join the selection and
    // "&Ok" is enabled, also when the answer comes before the dialog is up.
    void selectBypassed(const std::vector<int>& zones);
    void repaintZones();

    BypassSelection& selection() { return selection_; }

  private:
    void cellClicked(int row, int column);

    const ZoneStates& states_;
    const catalog::FirmwareByte& firmware_;
    BypassSelection selection_;
    bool answered_ = false;
    QTableWidget* grid_;
    QPushButton* ok_;
    QPushButton* clear_;
};

} // namespace vxp::monitor
