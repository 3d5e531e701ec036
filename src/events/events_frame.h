#pragma once
// The "Eventos" page (TFrameEventos): the client's stored event downloads in
// a drop-down list, the chosen one decoded into a 256-row table, a new
// download from the connected panel, and the table exported to CSV or HTML.
#include "catalog/model_catalog.h"
#include "link/transfer_runner.h"
#include "ui/message_boxes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <utility>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace vxp::db {
class DataModule;
}

namespace vxp::events {

struct EventDownload;

class TFrameEventos final : public QWidget {
    Q_OBJECT
  public:
    using SaveFileChooser =
        std::function<QString(QWidget* parent, const QString& proposedPath, const QString& filter)>;

    TFrameEventos(db::DataModule& data, ui::MessageBoxes boxes, QWidget* parent = nullptr);

    void setTransferRunner(link::RunTransfer run) { run_ = std::move(run); }
    // The export's file: the chosen path, or empty when cancelled. A save
    // dialog by default.
    void setSaveFileChooser(SaveFileChooser choose) { chooseSaveFile_ = std::move(choose); }

    // Prepares the page for a client: captions, an empty table and the
    // client's stored downloads. panelMemory is the image an event download
    // lands in; it must outlive the page's use. connectedFirmware gives the
    // connected panel's firmware byte when a download is stored.
    void iniciaPaginaEventos(const QByteArray& panelMemory, catalog::ModelCode model, int clientCode,
                             const QString& clientName,
                             std::function<catalog::FirmwareByte()> connectedFirmware);

    // While a panel is connected.
    void setDownloadEnabled(bool enabled);

    QTableWidget* grid() const { return grid_; }
    QComboBox* downloads() const { return downloads_; }
    QPushButton* downloadButton() const { return download_; }
    QPushButton* exportButton() const { return export_; }
    QAction* exportCsvAction() const { return exportCsv_; }
    QAction* exportHtmlAction() const { return exportHtml_; }

  signals:
    // An export was written: what the window's result line says.
    void resultReported(const QString& text);

  private:
    enum class ExportFormat { Csv, Html };

    void listaRegistroEventos();
    void btnBaixarEventosClick();
    void cbEventosChange(int index);
    void carregaPaginaEventos(const EventDownload& download);
    void clearEventCells();
    void exportAs(ExportFormat format);

    db::DataModule& data_;
    ui::MessageBoxes boxes_;
    link::RunTransfer run_;
    SaveFileChooser chooseSaveFile_;
    const QByteArray* panelMemory_ = nullptr;
    catalog::ModelCode model_ = 0;
    int client_ = 0;
    QString clientName_;
    std::function<catalog::FirmwareByte()> connectedFirmware_;
    QStringList descriptions_;
    bool dumpEnabled_ = false; // Log/Eventos, read at each download

    QGroupBox* page_;
    QGroupBox* stored_;
    QLabel* registerLabel_;
    QComboBox* downloads_;
    QPushButton* export_;
    QAction* exportCsv_;
    QAction* exportHtml_;
    QPushButton* download_;
    QTableWidget* grid_;
};

} // namespace vxp::events
