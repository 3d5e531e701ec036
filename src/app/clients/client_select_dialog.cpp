/*
 * Lets the operator pick one client from a grid with an extra "Em uso" tick column, filtered by a
 * prefix of either the description or the customer. refresh fills the rows before the dialog is
 * shown. While the dialog is shown, a timer reads which clients are in use, first after 100 ms and
 * then every refreshInterval_; hiding the dialog stops it. confirm reads the marks again and
 * refuses a client in use; otherwise it records the row's code, description and customer and
 * accepts. chosenCode_ is reset to 0 each time the dialog is shown.
 */
#include "app/clients/client_select_dialog.h"
#include "ui/grid_column_filter.h"

#include "app/clients/client_widgets.h"
#include "catalog/language.h"
#include "db/in_use_registry.h"
#include "ui/dialog_layout.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>

namespace vxp::app {

using catalog::displayText;
using catalog::lookup;

namespace {

// The tick column follows the client columns, so its index equals their count.
constexpr int kInUseColumn = ClientColumnCount;

// The first read comes soon after showing; the timeout handler then switches the timer to
// refreshInterval_.
constexpr std::chrono::milliseconds kFirstInUseRead{100};

// A tick the operator cannot change.
QTableWidgetItem* inUseItem() {
    auto* item = new QTableWidgetItem;
    // ItemIsUserCheckable is left out, so a click cannot change the tick; only refreshInUse sets
    // it.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setCheckState(Qt::Unchecked);
    return item;
}

} // namespace

TFormBuscaCliente::TFormBuscaCliente(db::DataModule& data, ui::MessageBoxes boxes, QWidget* parent)
    : QDialog(parent), data_(data), boxes_(std::move(boxes)),
      grid_(ui::recordGrid(this, clientColumnHeaders() << displayText("Em uso"), "grid")),
      byDescription_(new QRadioButton(displayText("Descrição"), this)),
      byCustomer_(new QRadioButton(displayText("Cliente"), this)), filter_(limitedBox(this, "filter", 30)),
      inUseTimer_(new QTimer(this)) {
    setWindowTitle(lookup("Busca de cliente"));
    resize(560, 400); // room for every column, "Em uso" included
    byDescription_->setObjectName(QStringLiteral("byDescription"));
    byCustomer_->setObjectName(QStringLiteral("byCustomer"));
    byDescription_->setChecked(true);
    inUseTimer_->setObjectName(QStringLiteral("inUseTimer"));

    // Enter anywhere means &Ok, Esc &Cancelar.
    auto* ok = ui::dialogButton(this, lookup("&Ok"), "ok");
    auto* cancel = ui::dialogButton(this, lookup("&Cancelar"), "cancel");
    auto* find = ui::dialogButton(this, lookup("&Buscar"), "find");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TFormBuscaCliente::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(find, &QPushButton::clicked, this, &TFormBuscaCliente::search);
    connect(grid_, &QTableWidget::cellDoubleClicked, this, &TFormBuscaCliente::confirm);
    connect(filter_, &QLineEdit::textChanged, this, &TFormBuscaCliente::applyFilter);
    // toggled fires on both checking and unchecking, and choosing the customer button unchecks
    // this one, so either choice filters again.
    connect(byDescription_, &QRadioButton::toggled, this, &TFormBuscaCliente::applyFilter);
    connect(inUseTimer_, &QTimer::timeout, this, [this] {
        // Setting the interval on every timeout turns the first 100 ms read into a periodic one
        // and picks up any later setRefreshInterval.
        inUseTimer_->setInterval(refreshInterval_);
        refreshInUse();
    });

    auto* filterGroup = new QGroupBox(lookup(" Filtro "), this);
    auto* filterLayout = new QHBoxLayout(filterGroup);
    filterLayout->addWidget(byDescription_);
    filterLayout->addWidget(byCustomer_);
    filterLayout->addWidget(filter_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addWidget(filterGroup);
    layout->addLayout(ui::buttonRow({find}, {ok, cancel}));
}

void TFormBuscaCliente::setRefreshInterval(std::chrono::milliseconds interval) {
    refreshInterval_ = interval;
    // An idle timer is left alone; the timeout handler applies the new interval after the next
    // show.
    if (inUseTimer_->isActive()) inUseTimer_->setInterval(interval);
}

void TFormBuscaCliente::refresh(int lastOpenedClient) {
    filter_->clear();
    const int selected = fillClientRows(*grid_, data_, lastOpenedClient);
    for (int row = 0; row < grid_->rowCount(); ++row)
        grid_->setItem(row, kInUseColumn, inUseItem());
    applyFilter();
    if (selected >= 0) grid_->selectRow(selected);
}

void TFormBuscaCliente::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    chosenCode_ = 0;
    inUseTimer_->start(kFirstInUseRead);
}

void TFormBuscaCliente::hideEvent(QHideEvent* event) {
    inUseTimer_->stop();
    QDialog::hideEvent(event);
}

void TFormBuscaCliente::refreshInUse() {
    // A registry that cannot be read leaves the marks as they were.
    const std::optional<QSet<int>> inUse = db::clientsInUse(data_);
    // If the registry cannot be read, the marks are left as they were.
    if (!inUse) return;
    for (int row = 0; row < grid_->rowCount(); ++row) {
        const int code = clientCodeAt(*grid_, row);
        grid_->item(row, kInUseColumn)->setCheckState(inUse->contains(code) ? Qt::Checked : Qt::Unchecked);
    }
}

// The filter compares without regard to case: operators type names as they
// say them, not as they were stored.
void TFormBuscaCliente::applyFilter() {
    const int column = byDescription_->isChecked() ? ClientDescriptionColumn : ClientCustomerColumn;
    const QString typed = filter_->text();
    int firstShown = -1;
    for (int row = 0; row < grid_->rowCount(); ++row) {
        // Matching is by prefix, so an empty filter shows every row, and "ana" shows "Ana Lima"
        // but not "Mariana".
        const bool shown = grid_->item(row, column)->text().startsWith(typed, Qt::CaseInsensitive);
        grid_->setRowHidden(row, !shown);
        if (shown && firstShown < 0) firstShown = row;
    }
    // A selection that is still visible is kept; otherwise the first shown row is selected.
    if (ui::visibleSelectedRow(*grid_) < 0 && firstShown >= 0) grid_->selectRow(firstShown);
}

void TFormBuscaCliente::confirm() {
    // A selected row hidden by the filter counts as no selection.
    const int row = ui::visibleSelectedRow(*grid_);
    if (row < 0) return;
    // The marks may be up to one interval old: read them again before the
    // choice counts.
    refreshInUse();
    // A client in use is refused with a warning and the dialog stays open.
    if (grid_->item(row, kInUseColumn)->checkState() == Qt::Checked) {
        boxes_.tell(this, lookup("Informação"), lookup("Central em edição não pode ser selecionada"),
                    ui::MessageIcon::Warning);
        return;
    }
    chosenCode_ = clientCodeAt(*grid_, row);
    chosenDescription_ = grid_->item(row, ClientDescriptionColumn)->text();
    chosenCustomer_ = grid_->item(row, ClientCustomerColumn)->text();
    accept();
}

void TFormBuscaCliente::search() {
    showFindDialog(find_, *grid_, boxes_, this);
}

} // namespace vxp::app
