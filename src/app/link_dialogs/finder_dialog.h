#pragma once
// The panel finder (TFormBuscaIP): searches the computer's own subnet for
// panels as soon as it is shown and lists each one with its MAC address, so
// the operator can learn a panel's IP address for the client record. The
// search can be stopped and started again; a line below the list says how it
// ended.
#include "link/panel_finder.h"
#include "ui/message_boxes.h"

#include <QDialog>

#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace vxp::app {

class TFormBuscaIP final : public QDialog {
    Q_OBJECT
  public:
    explicit TFormBuscaIP(ui::MessageBoxes boxes = ui::standardMessageBoxes(), QWidget* parent = nullptr);

    // Taken up at the next showing: searches the subnet of this address
    // instead of the computer's own, on this port instead of the panel's.
    void setOwnAddress(const QString& address);
    void setPort(quint16 port);

    // Every way of closing comes here; probes still open are closed.
    void done(int result) override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void startSearch(); // &Buscar: searches the subnet again
    void stopSearch();  // &Parar
    void searchFinished();
    void addPanel(int hostNumber, const QString& address, const QString& mac);
    void showSearching(bool searching);
    // How many panels the list holds, or that it holds none.
    QString foundText() const;

    ui::MessageBoxes boxes_;
    std::optional<QString> ownAddress_;
    quint16 port_ = link::PanelFinder::kPanelPort;
    QTableWidget* grid_;
    QProgressBar* progress_;
    QLabel* result_;
    QPushButton* start_;
    QPushButton* stop_;
    link::PanelFinder finder_;
};

} // namespace vxp::app
