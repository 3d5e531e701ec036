/*
 * Drives a link::PanelFinder from a dialog. Showing the dialog or pressing &Buscar clears the grid
 * and starts a search. The finder's panelFound, progressed and finished signals add rows, move the
 * progress bar and write the result line. &Parar, or any way of closing, stops the search. Each
 * new panel re-sorts the grid by a hidden, zero-padded host number. The Buscar and Parar buttons
 * are always enabled opposite each other, which shows whether a search is running.
 */
#include "app/link_dialogs/finder_dialog.h"

#include "app/clients/client_widgets.h"
#include "catalog/language.h"
#include "link/own_address.h"
#include "ui/dialog_layout.h"

#include <QBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>

#include <algorithm>

namespace vxp::app {

using catalog::displayText;
using catalog::lookup;

namespace {

// The hidden first column holds the host number as three digits, so sorting
// by text lists the panels in address order.
enum Column { SortColumn, AddressColumn, MacColumn, NameColumn, MakerColumn };

} // namespace

TFormBuscaIP::TFormBuscaIP(ui::MessageBoxes boxes, QWidget* parent)
    : QDialog(parent), boxes_(std::move(boxes)),
      grid_(ui::recordGrid(
          this,
          {QString(), displayText("IP"), displayText("MAC"), displayText("Nome"), displayText("Fabricante")},
          "grid")),
      progress_(new QProgressBar(this)), result_(new QLabel(this)),
      start_(ui::dialogButton(this, lookup("&Buscar"), "start")),
      stop_(ui::dialogButton(this, lookup("&Parar"), "stop")) {
    setWindowTitle(lookup("Buscador"));
    resize(520, 320);
    // This column exists only as the sort key that addPanel fills.
    grid_->setColumnHidden(SortColumn, true);
    progress_->setObjectName(QStringLiteral("progress"));
    result_->setObjectName(QStringLiteral("result"));
    auto* close = ui::dialogButton(this, lookup("&Fechar"), "close");
    connect(start_, &QPushButton::clicked, this, &TFormBuscaIP::startSearch);
    connect(stop_, &QPushButton::clicked, this, &TFormBuscaIP::stopSearch);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(&finder_, &link::PanelFinder::panelFound, this, &TFormBuscaIP::addPanel);
    connect(&finder_, &link::PanelFinder::progressed, progress_, &QProgressBar::setValue);
    connect(&finder_, &link::PanelFinder::finished, this, &TFormBuscaIP::searchFinished);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addWidget(progress_);
    layout->addWidget(result_);
    layout->addLayout(ui::buttonRow({start_, stop_}, {close}));
    // The dialog starts idle; the first search begins in showEvent.
    showSearching(false);
}

void TFormBuscaIP::setOwnAddress(const QString& address) {
    ownAddress_ = address;
}

void TFormBuscaIP::setPort(quint16 port) {
    port_ = port;
}

void TFormBuscaIP::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Restoring a minimised window does not search again.
    if (event->spontaneous()) return;
    startSearch();
}

void TFormBuscaIP::startSearch() {
    grid_->setRowCount(0);
    // An address given through setOwnAddress is used for this search and every later one, in place
    // of the detected address.
    const QString ownAddress = ownAddress_ ? *ownAddress_ : link::ownIpv4Address();
    const bool searching = finder_.start(ownAddress, port_);
    // Without an address nothing is searched and the bar stays empty.
    progress_->setRange(0, std::max(finder_.probesLeft(), 1));
    progress_->setValue(0);
    // The search's outcome decides both this line and which button is enabled.
    result_->setText(searching ? lookup("Buscando centrais...")
                               : lookup("Endereço de rede do computador não encontrado"));
    showSearching(searching);
}

void TFormBuscaIP::stopSearch() {
    // The result line keeps what was found before the stop, for example "Busca interrompida -
    // Centrais encontradas: 3".
    finder_.stop();
    result_->setText(lookup("Busca interrompida") + QStringLiteral(" - ") + foundText());
    showSearching(false);
}

void TFormBuscaIP::searchFinished() {
    // The line is written before the message box, so it is already up to date while the box is
    // open.
    result_->setText(foundText());
    showSearching(false);
    boxes_.tell(this, lookup("Informação"), lookup("Busca finalizada"), ui::MessageIcon::Information);
}

void TFormBuscaIP::done(int result) {
    // Probes left over count as a running search. The operator is told to wait, the probes are
    // stopped, and only then does the dialog close.
    if (finder_.probesLeft() > 0) {
        boxes_.tell(this, lookup("Informação"), lookup("Aguarde encerramento"), ui::MessageIcon::Information);
        finder_.stop();
    }
    QDialog::done(result);
}

void TFormBuscaIP::addPanel(int hostNumber, const QString& address, const QString& mac) {
    const int row = grid_->rowCount();
    grid_->insertRow(row);
    // Host number 7 becomes "007", so it sorts before "012" as text; without the padding, "7"
    // would sort after "12". The name cell stays empty and the maker cell gets a fixed text.
    const QString cells[] = {QStringLiteral("%1").arg(hostNumber, 3, 10, QLatin1Char('0')), address, mac,
                             QString(), QStringLiteral("Vantrel")};
    // cells follows the order of the Column enum, so each column index picks its own cell.
    for (int column = SortColumn; column <= MakerColumn; ++column)
        grid_->setItem(row, column, new QTableWidgetItem(cells[column]));
    // Sorting after every insert keeps the list in address order, whatever order the panels are
    // found in.
    grid_->sortItems(SortColumn);
    ui::fitColumns(*grid_);
}

void TFormBuscaIP::showSearching(bool searching) {
    start_->setEnabled(!searching);
    stop_->setEnabled(searching);
}

QString TFormBuscaIP::foundText() const {
    const int found = grid_->rowCount();
    // For example, 0 rows give "Nenhuma central encontrada" and 3 rows give "Centrais encontradas:
    // 3".
    return found == 0 ? lookup("Nenhuma central encontrada")
                      : lookup("Centrais encontradas") + QStringLiteral(": ") + QString::number(found);
}

} // namespace vxp::app
