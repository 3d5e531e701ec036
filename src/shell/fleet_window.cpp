/*
 * The Frota dialog shows a sortable grid built by fleetOverview, with combo filters over the model
 * and result columns. From it, the dialog starts a FleetBackupRun for the visible selected
 * clients. backUpSelected plans the run, draws one progress line per entry and routes the run's
 * signals to showProgress, showResult and onRunFinished. onRunFinished frees the run and lists the
 * clients again. While run_ is set, prepare does not relist and the backup button stays disabled.
 * exportCsv writes the grid's shown rows to the file chooseExportFile returns.
 */
#include "shell/fleet_window.h"

#include "app/clients/client_widgets.h"
#include "catalog/language.h"
#include "db/access_rights.h"
#include "db/data_module.h"
#include "fleet/fleet_plan.h"
#include "shell/fleet_overview.h"
#include "ui/dialog_layout.h"
#include "ui/export_file.h"
#include "ui/grid_column_filter.h"
#include "ui/grid_export.h"
#include "ui/record_grid.h"
#include "ui/table_export.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>

#include <algorithm>
#include <limits>

namespace vxp::shell {

using catalog::lookup;

namespace {

// These must follow the header texts given to recordGrid in the constructor, column for column.
enum Column { ClientColumn, ModelColumn, ContactColumn, BackupColumn, ResultColumn, RetriesColumn };

// A cell that sorts by a key of its own: a moment or a count, not its text.
class KeyedItem final : public QTableWidgetItem {
  public:
    KeyedItem(const QString& text, qint64 key) : QTableWidgetItem(text), key_(key) {}
    // Against a cell without a key (not a KeyedItem), it falls back to comparing the text.
    bool operator<(const QTableWidgetItem& other) const override {
        const auto* keyed = dynamic_cast<const KeyedItem*>(&other);
        return keyed ? key_ < keyed->key_ : QTableWidgetItem::operator<(other);
    }

  private:
    qint64 key_;
};

// Never-seen moments sort before every seen one.
qint64 momentKey(const std::optional<QDateTime>& moment) {
    // Using the smallest key puts never-contacted or never-backed-up clients first in ascending
    // order.
    return moment ? moment->toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
}

// Progress bars take int values: a negative count becomes 0 and anything past the int range
// becomes its largest value.
int barValue(qint64 value) {
    return static_cast<int>(std::clamp<qint64>(value, 0, std::numeric_limits<int>::max()));
}

QComboBox* namedCombo(QWidget* parent, const char* objectName) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(objectName));
    return box;
}

} // namespace

FleetWindow::FleetWindow(db::DataModule& data, ui::MessageBoxes boxes, QWidget* parent)
    : QDialog(parent), data_(data), boxes_(std::move(boxes)),
      grid_(ui::recordGrid(this,
                           {lookup("Cliente"), lookup("Modelo"), lookup("Último contato"),
                            lookup("Último backup"), lookup("Último resultado"),
                            lookup("Retransmissões (30 dias)")},
                           "grid")),
      modelFilter_(namedCombo(this, "modelFilter")), resultFilter_(namedCombo(this, "resultFilter")),
      backUp_(ui::dialogButton(this, lookup("Fazer backup agora"), "backUp")),
      export_(ui::dialogButton(this, lookup("&Exportar"), "export")), progressArea_(new QScrollArea(this)),
      exported_(new ui::ResultLine(this)) {
    setWindowTitle(lookup("Frota"));
    resize(900, 560);
    // Extended selection lets several clients be backed up in one run.
    grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The indicator is set before sorting is enabled, so the first sort is by client name,
    // ascending.
    grid_->horizontalHeader()->setSortIndicator(ClientColumn, Qt::AscendingOrder);
    grid_->setSortingEnabled(true);
    // Once a sort has moved the rows, the filters hide again the ones they keep out.
    connect(grid_->model(), &QAbstractItemModel::layoutChanged, this, &FleetWindow::applyColumnFilters);
    progressArea_->setObjectName(QStringLiteral("progressArea"));
    progressArea_->setWidgetResizable(true);
    progressArea_->hide();

    // Replaceable, so the export can run without a modal file dialog.
    chooseExportFile = [](QWidget* parent, const QString& proposedPath, const QString& filter) {
        return QFileDialog::getSaveFileName(parent, QString(), proposedPath, filter);
    };

    auto* close = ui::dialogButton(this, lookup("&Fechar"), "close");
    auto* find = ui::dialogButton(this, lookup("&Buscar"), "find");
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(find, &QPushButton::clicked, this, [this] { app::showFindDialog(find_, *grid_, boxes_, this); });
    connect(export_, &QPushButton::clicked, this, &FleetWindow::exportCsv);
    connect(backUp_, &QPushButton::clicked, this, &FleetWindow::backUpSelected);
    // activated fires only on a choice by the user, not when fillColumnFilter sets an index.
    for (QComboBox* filter : {modelFilter_, resultFilter_})
        connect(filter, &QComboBox::activated, this, &FleetWindow::applyColumnFilters);

    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(lookup("Modelo"), this));
    filters->addWidget(modelFilter_, 1);
    filters->addWidget(new QLabel(lookup("Último resultado"), this));
    filters->addWidget(resultFilter_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(ui::buttonRow({close}, {find, export_, backUp_}));
    layout->addLayout(filters);
    layout->addWidget(grid_, 3);
    layout->addWidget(exported_);
    layout->addWidget(progressArea_, 1);
}

FleetWindow::~FleetWindow() = default;

void FleetWindow::prepare() {
    if (!run_) listClients();
    updateBackUpButton();
}

void FleetWindow::listClients() {
    const std::optional<QList<FleetOverviewRow>> rows = fleetOverview(data_, QDateTime::currentDateTime());
    // With sorting on, setItem could move a row while it is being filled, scattering its later
    // cells. Turning sorting back on afterwards sorts once by the current indicator.
    grid_->setSortingEnabled(false);
    grid_->setRowCount(0);
    if (!rows) {
        // After a failed read the grid stays empty, and the filters and export button keep their
        // earlier state.
        boxes_.tell(this, lookup("Erro"), lookup("Não foi possível ler os clientes"),
                    ui::MessageIcon::Critical);
        return;
    }
    grid_->setRowCount(int(rows->size()));
    for (int row = 0; row < rows->size(); ++row) {
        const FleetOverviewRow& client = rows->at(row);
        auto* name = new QTableWidgetItem(client.name);
        // The client code travels in the name cell, so selectedClients finds it whatever the sort
        // order.
        name->setData(Qt::UserRole, client.client);
        grid_->setItem(row, ClientColumn, name);
        grid_->setItem(row, ModelColumn, new QTableWidgetItem(client.model));
        grid_->setItem(row, ContactColumn,
                       new KeyedItem(momentText(client.lastContact), momentKey(client.lastContact)));
        grid_->setItem(row, BackupColumn,
                       new KeyedItem(momentText(client.lastBackup), momentKey(client.lastBackup)));
        grid_->setItem(row, ResultColumn, new QTableWidgetItem(client.lastResult));
        grid_->setItem(row, RetriesColumn, new KeyedItem(QString::number(client.retries), client.retries));
    }
    grid_->setSortingEnabled(true);
    ui::fitColumns(*grid_);
    // The filters are refilled from the new rows and applied again, since fresh rows start
    // visible.
    fillColumnFilter(*modelFilter_, ModelColumn);
    fillColumnFilter(*resultFilter_, ResultColumn);
    applyColumnFilters();
    export_->setEnabled(!rows->isEmpty());
}

// The column's texts in order, the entry chosen before kept when it is still there.
void FleetWindow::fillColumnFilter(QComboBox& box, int column) {
    // Only an entry past the first is remembered. If its text is gone after the refill, findText
    // gives -1 and the box falls back to the first entry.
    const QString chosen = box.currentIndex() > 0 ? box.currentText() : QString();
    QStringList texts;
    for (int row = 0; row < grid_->rowCount(); ++row)
        texts << grid_->item(row, column)->text();
    // Empty texts, such as a never-tried client's result, are dropped. The rest are deduplicated
    // and sorted in locale order.
    texts.removeAll(QString());
    texts.removeDuplicates();
    std::sort(texts.begin(), texts.end(),
              [](const QString& a, const QString& b) { return QString::localeAwareCompare(a, b) < 0; });
    ui::fillColumnFilter(box, texts);
    if (!chosen.isEmpty()) box.setCurrentIndex(std::max(0, box.findText(chosen)));
}

void FleetWindow::applyColumnFilters() {
    ui::applyColumnFilters(*grid_, {{ModelColumn, modelFilter_}, {ResultColumn, resultFilter_}});
}

QList<int> FleetWindow::selectedClients() const {
    QList<int> clients;
    for (const QModelIndex& index : grid_->selectionModel()->selectedRows(ClientColumn))
        if (!grid_->isRowHidden(index.row())) clients << index.data(Qt::UserRole).toInt();
    std::sort(clients.begin(), clients.end());
    return clients;
}

void FleetWindow::backUpSelected() {
    exported_->clearResult();
    const QList<int> clients = selectedClients();
    // A click during a run, or with nothing selected, does nothing.
    if (run_ || clients.isEmpty()) return;
    const fleet::FleetPlan plan = fleet::planFleetBackup(data_, clients);
    showProgressRows(plan.entries);
    run_ = std::make_unique<fleet::FleetBackupRun>(data_, plan.entries, fleet::kDefaultFleetConcurrency,
                                                   false, plan.options);
    connect(run_.get(), &fleet::FleetBackupRun::progressChanged, this, &FleetWindow::showProgress);
    connect(run_.get(), &fleet::FleetBackupRun::clientFinished, this, &FleetWindow::showResult);
    connect(run_.get(), &fleet::FleetBackupRun::finished, this, &FleetWindow::onRunFinished);
    // The button is disabled before start, and all signals are connected before it, so no early
    // progress is missed.
    updateBackUpButton();
    run_->start();
}

// One line per client of the run: its name, its bar, its result once it ends.
void FleetWindow::showProgressRows(const QList<fleet::FleetEntry>& entries) {
    // The old rows point into the panel that setWidget below replaces, so they are dropped first.
    progressRows_.clear();
    auto* panel = new QWidget;
    auto* layout = new QGridLayout(panel);
    for (int line = 0; line < entries.size(); ++line) {
        const fleet::FleetEntry& entry = entries[line];
        auto* bar = new QProgressBar(panel);
        bar->setObjectName(QStringLiteral("progress%1").arg(entry.client));
        // A range of 0 to 1 at 0 shows an empty bar until the first progress arrives.
        bar->setRange(0, 1);
        bar->setValue(0);
        auto* result = new QLabel(panel);
        result->setObjectName(QStringLiteral("result%1").arg(entry.client));
        layout->addWidget(new QLabel(entry.description, panel), line, 0);
        layout->addWidget(bar, line, 1);
        layout->addWidget(result, line, 2);
        // Keyed by client code, the key that showProgress and showResult look up. Signals for any
        // other client are ignored.
        progressRows_[entry.client] = {bar, result};
    }
    layout->setColumnStretch(1, 1);
    // The stretch below the last line keeps the lines at the top of the area.
    layout->setRowStretch(int(entries.size()), 1);
    progressArea_->setWidget(panel); // the previous run's panel goes
    progressArea_->show();
}

void FleetWindow::showProgress(int client, qint64 value, qint64 maximum) {
    const auto found = progressRows_.find(client);
    // A maximum of 0 or less is ignored, since a 0 to 0 range would turn the bar into a busy
    // indicator.
    if (found == progressRows_.end() || maximum <= 0) return;
    found->second.bar->setRange(0, barValue(maximum));
    found->second.bar->setValue(barValue(value));
}

void FleetWindow::showResult(const fleet::FleetClientResult& result) {
    const auto found = progressRows_.find(result.id);
    if (found == progressRows_.end()) return;
    // A result other than Failed fills the bar even if the last progress fell short. A failed one
    // keeps the bar where it stopped.
    if (result.result != fleet::FleetResult::Failed)
        found->second.bar->setValue(found->second.bar->maximum());
    found->second.result->setText(fleetResultText(result));
}

void FleetWindow::onRunFinished() {
    // Its last signal is still being delivered.
    run_.release()->deleteLater();
    listClients();
    updateBackUpButton();
}

void FleetWindow::updateBackUpButton() {
    // The button is enabled only while no run is under way and the logged-in operator's profile
    // holds the configuration-transfer right.
    backUp_->setEnabled(!run_ && db::possuiAutorizacao(db::ProgramFunction::ConfigurationTransfer,
                                                       data_.currentOperator().profile));
}

void FleetWindow::exportCsv() {
    exported_->clearResult();
    const QString path = chooseExportFile(
        this, ui::proposedExportPath(QString(), QStringLiteral("Frota"), QStringLiteral("CSV")),
        lookup("Texto CSV") + QStringLiteral(" (*.CSV)"));
    // An empty path means the operator cancelled, so nothing is written.
    if (path.isEmpty()) return;
    const ui::ExportTable table = ui::shownGridRows(*grid_);
    // The reported count is the number of rows that were exported, so rows hidden by the filters
    // are not counted.
    if (ui::writeExportFile(this, boxes_, path, ui::tableCsv(table)))
        exported_->report(
            ui::exportedText(catalog::programText("Frota exportada"), int(table.rows.size()), path));
}

} // namespace vxp::shell
