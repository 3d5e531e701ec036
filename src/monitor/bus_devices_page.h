#pragma once
// The "Barramento" page of the frames that watch the device bus (Novo, large
// panel): "gridDispositivos", a label column and a state column for each kind
// of device, and "Procurar novos dispositivos", offered from the manual-scan
// flag while the page is shown and no scan waits for the panel's answer.
#include <QWidget>

#include <vector>

class QPushButton;
class QTableWidget;

namespace vxp::monitor {

struct BusGridCell;

struct BusGridShape {
    int columns;
    int rows;
    int labelWidth; // columns 0, 2, ...
    int stateWidth; // columns 1, 3, ...
    Qt::Alignment stateAlignment;
};

class BusDevicesPage final : public QWidget {
    Q_OBJECT
  public:
    // A title puts the grid and the button into a group of that title.
    BusDevicesPage(const BusGridShape& shape, const QString& title, QWidget* parent = nullptr);

    QTableWidget& grid() { return *grid_; }
    void setManualScan(bool on) { manualScan_ = on; }
    // A new connection: no scan waits, the page shown or hidden.
    void prepare(bool shown);
    void setShown(bool shown);
    bool shown() const { return shown_; }
    // A status reply: the scan is offered again while the page is shown.
    void statusShown();
    void scanAnswered();
    // The state cells of a bus reply, in one batch; cells of unknown state are left.
    void showDevices(const std::vector<BusGridCell>& cells);
    void showDevice(int row, int column, bool present);

  signals:
    // The button was pressed (and disabled): the scan command is due.
    void scanRequested();

  private:
    Qt::Alignment stateAlignment_;
    QTableWidget* grid_;
    QPushButton* scanButton_;
    bool manualScan_ = false;
    bool shown_ = false;
    bool scanAwaited_ = false;
};

} // namespace vxp::monitor
