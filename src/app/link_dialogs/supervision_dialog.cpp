/*
 * Shows the in-use registry in a grid that is refreshed only while the dialog is visible, and lets
 * a supervisor release one entry. Showing starts a repeating timer at 100 ms. Its first timeout
 * switches it to refreshInterval_ and reads the registry, so later readings follow the set
 * interval. Hiding stops the timer. &Liberar asks for confirmation, releases the entry using the
 * two codes stored on the hidden key item, reports on the result line, and restarts the timer at
 * 100 ms so the grid soon shows the outcome.
 */
#include "app/link_dialogs/supervision_dialog.h"

#include "app/clients/client_widgets.h"
#include "catalog/language.h"
#include "db/in_use_registry.h"
#include "ui/dialog_layout.h"
#include "ui/result_line.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace vxp::app {

using catalog::displayText;
using catalog::lookup;

namespace {

// ColumnCount is not a column; it counts the columns, which fillEmptyRow needs.
enum Column { KeyColumn, ClientNameColumn, StartColumn, OperatorColumn, ColumnCount };

// The key item carries both codes, so releasing never parses shown text.
constexpr int kClientCodeRole = Qt::UserRole;
constexpr int kOperatorCodeRole = Qt::UserRole + 1;

// This delay is used for the first reading after showing and after a release; each timeout then
// puts the timer back on refreshInterval_.
constexpr std::chrono::milliseconds kSoonAfter{100};

// Every cell of the placeholder row gets an empty item, so grid lookups return an item rather than
// null. The empty key text also marks the row as nothing to release.
void fillEmptyRow(QTableWidget& grid, int row) {
    for (int column = 0; column < ColumnCount; ++column)
        grid.setItem(row, column, new QTableWidgetItem);
}

} // namespace

TFormSupervisao::TFormSupervisao(db::DataModule& data, ui::MessageBoxes boxes, QWidget* parent)
    : QDialog(parent), data_(data), boxes_(std::move(boxes)),
      grid_(ui::recordGrid(
          this, {displayText("Cod"), displayText("Cliente"), displayText("Início"), displayText("Usuário")},
          "grid")),
      refreshTimer_(new QTimer(this)), result_(new ui::ResultLine(this)) {
    setWindowTitle(lookup("Centrais em edição"));
    resize(480, 300);
    grid_->setColumnHidden(KeyColumn, true);
    refreshTimer_->setObjectName(QStringLiteral("refreshTimer"));

    auto* release = ui::dialogButton(this, lookup("&Liberar"), "release");
    auto* close = ui::dialogButton(this, lookup("&Fechar"), "close");
    connect(release, &QPushButton::clicked, this, &TFormSupervisao::releaseSelected);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(refreshTimer_, &QTimer::timeout, this, [this] {
        // The interval is set before reading, so a 100 ms start is followed by the regular
        // interval, and a changed interval takes effect here.
        refreshTimer_->setInterval(refreshInterval_);
        refresh();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addWidget(result_);
    layout->addLayout(ui::buttonRow({release}, {close}));
}

void TFormSupervisao::setRefreshInterval(std::chrono::milliseconds interval) {
    // Taken up at the next reading.
    refreshInterval_ = interval;
}

void TFormSupervisao::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Each showing restarts the timer, so the list is read again shortly after the dialog
    // reappears.
    refreshTimer_->start(kSoonAfter);
}

void TFormSupervisao::hideEvent(QHideEvent* event) {
    // Stopping here means a hidden dialog never reads the registry.
    refreshTimer_->stop();
    QDialog::hideEvent(event);
}

void TFormSupervisao::fillRow(int row, const db::InUseEntry& entry) {
    // The key text, for example "12;3" (client 12, operator 3), is what refresh compares to
    // restore the selection. The integer roles are what releaseSelected uses.
    auto* key =
        new QTableWidgetItem(QString::number(entry.clientCode) + u';' + QString::number(entry.operatorCode));
    key->setData(kClientCodeRole, entry.clientCode);
    key->setData(kOperatorCodeRole, entry.operatorCode);
    grid_->setItem(row, KeyColumn, key);
    grid_->setItem(row, ClientNameColumn, new QTableWidgetItem(entry.clientName));
    grid_->setItem(row, StartColumn,
                   new QTableWidgetItem(entry.openedAt.toString(QStringLiteral("dd/MM hh:mm"))));
    grid_->setItem(row, OperatorColumn, new QTableWidgetItem(entry.operatorName));
}

void TFormSupervisao::refresh() {
    // A registry that cannot be read leaves the list as it was; the timer
    // tries again at the next interval.
    const std::optional<QList<db::InUseEntry>> entries = db::inUseEntries(data_);
    if (!entries) return;

    // Keep the supervisor's choice across the periodic refresh.
    const int selected = ui::selectedGridRow(*grid_);
    // The selection is identified by its key text rather than its row number, because rows shift
    // as entries come and go.
    const QString selectedKey = selected >= 0 ? grid_->item(selected, KeyColumn)->text() : QString();

    // There is always at least one row: no entries give a single blank row. Surplus rows from an
    // earlier, longer list are dropped.
    grid_->setRowCount(std::max(1, int(entries->size())));
    if (entries->isEmpty()) fillEmptyRow(*grid_, 0);
    // If nothing was selected, or the selected entry is gone, row 0 is selected, so a row is
    // always selected after a refresh.
    int reselect = 0;
    for (int row = 0; row < entries->size(); ++row) {
        fillRow(row, entries->at(row));
        if (!selectedKey.isEmpty() && grid_->item(row, KeyColumn)->text() == selectedKey) reselect = row;
    }
    ui::fitColumns(*grid_);
    grid_->selectRow(reselect);
}

void TFormSupervisao::releaseSelected() {
    result_->clearResult();
    const int row = ui::selectedGridRow(*grid_);
    // Nothing happens without a selected row.
    if (row < 0) return;
    const QTableWidgetItem* key = grid_->item(row, KeyColumn);
    // The placeholder row has empty key text, so nothing is released from an empty list.
    if (key->text().isEmpty()) return;
    if (!boxes_.ask(this, lookup("Confirmação"),
                    lookup("Remover da lista para liberar edição para outro usuário ?")))
        return;
    // A release that fails leaves the row in the list, which the refresh
    // shows: the supervisor sees it is still held.
    if (db::releaseInUse(data_, key->data(kOperatorCodeRole).toInt(), key->data(kClientCodeRole).toInt()))
        result_->report(ui::removedText(catalog::programText("Edição liberada"),
                                        grid_->item(row, ClientNameColumn)->text() + QStringLiteral(" (") +
                                            grid_->item(row, OperatorColumn)->text() + u')'));
    // The timer restarts at 100 ms whether or not the release worked, so the grid soon shows the
    // registry as it now stands; this also pushes back the next regular reading.
    refreshTimer_->start(kSoonAfter);
}

} // namespace vxp::app
