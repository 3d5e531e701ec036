#pragma once
// The activity history dialog (TFormHistorico): the entries of a period,
// narrowed by operator, client and kind of event, searched and exported.
#include "ui/message_boxes.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vxp::db {
class DataModule;
struct HistoryEntry;
} // namespace vxp::db

namespace vxp::ui {
class GridFindDialog;
class ResultLine;
} // namespace vxp::ui

namespace vxp::app {

class TFormHistorico final : public QDialog {
    Q_OBJECT
  public:
    explicit TFormHistorico(db::DataModule& data, ui::MessageBoxes boxes = ui::standardMessageBoxes(),
                            QWidget* parent = nullptr);

    // Rebuilds the operator and operation lists, sets the period to
    // yesterday and today and lists its entries, so the dialog opens on the
    // latest activity; called before each showing. The client name is the
    // export file's proposed name.
    void prepare(const QString& lastClientName);

    // Picks the client of the client filter: {code, customer name}, or
    // nothing when the operator cancels. The client selection by default.
    std::function<std::optional<std::pair<int, QString>>(QWidget*)> chooseClient;
    // The export's file: given the proposed path and the file filter, the
    // chosen path, or empty when cancelled. A save dialog by default.
    std::function<QString(QWidget*, const QString& proposedPath, const QString& filter)> chooseExportFile;

  protected:
    // The client box is never typed into: a key opens the client selection.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    enum class ExportFormat { Csv, Html };

    void pickClient();
    void clearClient();
    void applyFilters(); // Aplicar filtros
    void fillColumnFilters(const QList<db::HistoryEntry>& entries);
    void applyColumnFilters();
    void exportAs(ExportFormat format);

    db::DataModule& data_;
    ui::MessageBoxes boxes_;
    QComboBox* operator_;
    QLineEdit* client_;
    QComboBox* operation_;
    QDateEdit* start_;
    QDateEdit* end_;
    QComboBox* operatorColumn_;
    QComboBox* eventColumn_;
    QComboBox* subjectColumn_;
    QTableWidget* grid_;
    QPushButton* export_;
    ui::ResultLine* result_;             // what the last export wrote
    ui::GridFindDialog* find_ = nullptr; // made at the first search
    std::optional<int> clientFilter_;
    QString lastClientName_;
};

} // namespace vxp::app
