#pragma once
// The "Frota" window: every client with its last contact, last backup, last
// result and retransmissions of the last 30 days, sortable, filtered by model
// and result, searched and exported; "Fazer backup agora" backs up the
// selected clients side by side on the window's event loop, as the operator
// logged in, with a progress bar per panel, then lists the clients again.
#include "fleet/fleet_report.h"
#include "ui/message_boxes.h"
#include "ui/result_line.h"

#include <QDialog>
#include <QList>

#include <functional>
#include <map>
#include <memory>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QTableWidget;

namespace vxp::db {
class DataModule;
}
namespace vxp::fleet {
class FleetBackupRun;
struct FleetEntry;
} // namespace vxp::fleet
namespace vxp::ui {
class GridFindDialog;
}

namespace vxp::shell {

class FleetWindow final : public QDialog {
    Q_OBJECT
  public:
    FleetWindow(db::DataModule& data, ui::MessageBoxes boxes, QWidget* parent = nullptr);
    ~FleetWindow() override;

    // Lists the clients again (unless a backup is under way) and sets the
    // button for the operator logged in; called before each showing.
    void prepare();

    // The export's file: given the proposed path and the file filter, the
    // chosen path, or empty when cancelled. A save dialog by default.
    std::function<QString(QWidget*, const QString& proposedPath, const QString& filter)> chooseExportFile;

  private:
    struct ProgressRow {
        QProgressBar* bar;
        QLabel* result;
    };

    void listClients();
    void fillColumnFilter(QComboBox& box, int column);
    void applyColumnFilters();
    QList<int> selectedClients() const;
    void backUpSelected();
    void showProgressRows(const QList<fleet::FleetEntry>& entries);
    void showProgress(int client, qint64 value, qint64 maximum);
    void showResult(const fleet::FleetClientResult& result);
    void onRunFinished();
    void updateBackUpButton();
    void exportCsv();

    db::DataModule& data_;
    ui::MessageBoxes boxes_;
    QTableWidget* grid_;
    QComboBox* modelFilter_;
    QComboBox* resultFilter_;
    QPushButton* backUp_;
    QPushButton* export_;
    QScrollArea* progressArea_;
    ui::ResultLine* exported_;           // what the last export wrote
    ui::GridFindDialog* find_ = nullptr; // made at the first search
    std::map<int, ProgressRow> progressRows_;
    std::unique_ptr<fleet::FleetBackupRun> run_;
};

} // namespace vxp::shell
