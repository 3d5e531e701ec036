#pragma once
// TFrameDispRF, the page "Dispositivos sem fio": copies the connected panel's
// wireless-device block into the client's stored copy and writes the stored
// copy back to a panel. The block is opaque: the page shows only when the
// stored copy was taken and by whom.
//
// The main window sets the model and the client when it loads a client, the
// transfer runner once, and enables the buttons only while a panel is
// connected.
#include "catalog/model_catalog.h"
#include "link/transfer_runner.h"
#include "ui/message_boxes.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace vxp::db {
class DataModule;
}

namespace vxp::devices {

class TFrameDispRF final : public QWidget {
    Q_OBJECT
  public:
    TFrameDispRF(db::DataModule& data, ui::MessageBoxes boxes, QWidget* parent = nullptr);

    void setModel(catalog::ModelCode model) { model_ = model; }
    // Also shows the client's stored copy.
    void setClient(int clientCode);
    void setTransferRunner(link::RunTransfer run) { run_ = std::move(run); }

    void setTransferEnabled(bool enabled);
    void desabilitaEdicao();

    QPushButton* downloadButton() const { return download_; }
    QPushButton* uploadButton() const { return upload_; }
    QLabel* storedCopyLine() const { return storedCopy_; }

  private:
    void btnBaixarDispositivosClick();
    void btnEnviarDispositivosClick();
    void showStoredCopy();
    void showError(const char* text);

    db::DataModule& data_;
    ui::MessageBoxes boxes_;
    link::RunTransfer run_;
    catalog::ModelCode model_ = 0;
    int client_ = 0;
    QPushButton* download_;
    QPushButton* upload_;
    QLabel* storedCopy_;
};

} // namespace vxp::devices
