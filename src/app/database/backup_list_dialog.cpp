/*
 * Lists the stored backup versions of one client in a sortable grid, filtered by content kind. The
 * operator can choose one with OK, or delete one from the context menu or with the Delete key.
 * carregaConfiguracoesBackup must run before the dialog is shown: it records the client, fills the
 * rows and applies the filter, and the filter decides whether OK is enabled. Each row keeps its
 * version's kind in a data role of the code cell, so confirm and deleteSelected read code, kind
 * and date from the visible selected row. After a deletion the list is reloaded and the result
 * line tells what was removed.
 */
#include "app/database/backup_list_dialog.h"

#include "app/clients/client_widgets.h"
#include "catalog/language.h"
#include "db/backup_versions.h"
#include "ui/dialog_layout.h"
#include "ui/grid_column_filter.h"
#include "ui/result_line.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace vxp::app {

using catalog::displayText;
using catalog::lookup;

namespace {

enum Column { CodeColumn, DateColumn, OperatorColumn, KindColumn };

// The kind is kept on the code cell, and the sort key on the date cell, apart from the text they
// show.
constexpr int kKindRole = Qt::UserRole;
constexpr int kSortKeyRole = Qt::UserRole + 1;

// A cell ordered by a key of its own rather than by its text: dates are shown
// day first but sorted in time.
class KeyedItem final : public QTableWidgetItem {
  public:
    KeyedItem(const QString& text, const QVariant& key) : QTableWidgetItem(text) {
        setData(kSortKeyRole, key);
    }
    // Compares the stored times rather than the day-first text, which as plain text would order by
    // day of the month before month and year.
    bool operator<(const QTableWidgetItem& other) const override {
        return data(kSortKeyRole).toDateTime() < other.data(kSortKeyRole).toDateTime();
    }
};

} // namespace

TFormBuscaBackup::TFormBuscaBackup(db::DataModule& data, ui::MessageBoxes boxes, QWidget* parent)
    : QDialog(parent), data_(data), boxes_(std::move(boxes)),
      grid_(ui::recordGrid(this,
                           {displayText("Cod"), displayText("Data"), displayText("Responsável"),
                            displayText("Conteúdo do backup")},
                           "grid")),
      kindFilter_(new QComboBox(this)), ok_(ui::dialogButton(this, lookup("&Ok"), "ok")),
      result_(new ui::ResultLine(this)) {
    setWindowTitle(lookup("Backup das configurações"));
    resize(520, 360);
    kindFilter_->setObjectName(QStringLiteral("kindFilter"));
    // The entries after the first follow the kinds' numbers, so a row's
    // content text is the entry of its kind.
    ui::fillColumnFilter(*kindFilter_, {displayText("Configurações"), displayText("Mensagens")});

    auto* remove = new QAction(lookup("Excluir registro"), grid_);
    remove->setObjectName(QStringLiteral("remove"));
    grid_->addAction(remove);
    // A right click on the grid shows the grid's actions, here only "Excluir registro".
    grid_->setContextMenuPolicy(Qt::ActionsContextMenu);
    grid_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder); // stored order until a click
    grid_->setSortingEnabled(true);

    // Enter means &Ok while it is enabled, Esc &Cancelar.
    auto* cancel = ui::dialogButton(this, lookup("&Cancelar"), "cancel");
    ok_->setDefault(true);
    // OK stays disabled until applyKindFilter enables it from the filtered rows.
    ok_->setEnabled(false);
    connect(ok_, &QPushButton::clicked, this, &TFormBuscaBackup::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid_, &QTableWidget::cellDoubleClicked, this, &TFormBuscaBackup::confirm);
    connect(remove, &QAction::triggered, this, &TFormBuscaBackup::deleteSelected);
    // activated fires only on the operator's choice, not when the entries are filled in code.
    connect(kindFilter_, &QComboBox::activated, this, &TFormBuscaBackup::applyKindFilter);
    // Delete works wherever the focus is inside the dialog, not only in the grid.
    addKeyAction(this, QKeySequence(Qt::Key_Delete), [this] { deleteSelected(); });

    auto* filterRow = new QHBoxLayout;
    filterRow->addStretch();
    filterRow->addWidget(new QLabel(displayText("Conteúdo do backup"), this));
    filterRow->addWidget(kindFilter_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filterRow);
    layout->addWidget(grid_, 1);
    layout->addWidget(result_);
    layout->addLayout(ui::buttonRow({}, {ok_, cancel}));
}

void TFormBuscaBackup::carregaConfiguracoesBackup(int clientCode) {
    // The client is remembered so that deleteSelected can delete from it and reload the same
    // client.
    client_ = clientCode;
    const QList<db::BackupVersion> versions = db::carregaConfiguracoesBackup(data_, clientCode);
    // Rows are placed with sorting off, or each cell would move as it lands.
    grid_->setSortingEnabled(false);
    grid_->setRowCount(int(versions.size()));
    for (int row = 0; row < versions.size(); ++row) {
        const db::BackupVersion& version = versions.at(row);
        auto* code = new QTableWidgetItem;
        // Storing the code as an int in DisplayRole makes it sort as a number, so 10 comes after 9
        // rather than between 1 and 2.
        code->setData(Qt::DisplayRole, version.code);
        code->setData(kKindRole, static_cast<int>(version.kind));
        grid_->setItem(row, CodeColumn, code);
        grid_->setItem(row, DateColumn, new KeyedItem(version.dateText, version.storedAt));
        grid_->setItem(row, OperatorColumn, new QTableWidgetItem(version.operatorName));
        grid_->setItem(row, KindColumn,
                       new QTableWidgetItem(kindFilter_->itemText(static_cast<int>(version.kind))));
    }
    grid_->setSortingEnabled(true);
    ui::fitColumns(*grid_);
    // Reapplied after each load, so the hidden rows match the current filter choice and OK follows
    // the new rows.
    applyKindFilter();
}

void TFormBuscaBackup::applyKindFilter() {
    ui::applyColumnFilters(*grid_, {{KindColumn, kindFilter_}});
    // OK is enabled or disabled by what keepSelectionShown returns for the filtered grid.
    ok_->setEnabled(ui::keepSelectionShown(*grid_));
}

void TFormBuscaBackup::confirm() {
    const int row = ui::visibleSelectedRow(*grid_);
    // Without a visible selected row nothing happens and the dialog stays open.
    if (row < 0) return;
    chosen_ = {grid_->item(row, CodeColumn)->data(Qt::DisplayRole).toInt(),
               grid_->item(row, DateColumn)->text(),
               static_cast<db::BackupKind>(grid_->item(row, CodeColumn)->data(kKindRole).toInt())};
    accept();
}

void TFormBuscaBackup::deleteSelected() {
    result_->clearResult();
    const int row = ui::visibleSelectedRow(*grid_);
    if (row < 0) return;
    // The date, kind and content are read before the reload below replaces every item of the grid.
    const QString dateText = grid_->item(row, DateColumn)->text();
    if (!boxes_.ask(this, lookup("Confirmação"),
                    lookup("Confirma exclusão do registro de backup") + u' ' + dateText +
                        QStringLiteral(" ?")))
        return;
    const auto kind = static_cast<db::BackupKind>(grid_->item(row, CodeColumn)->data(kKindRole).toInt());
    const QString content = grid_->item(row, KindColumn)->text();
    const bool removed =
        db::deleteBackup(data_, client_, kind, grid_->item(row, CodeColumn)->data(Qt::DisplayRole).toInt());
    if (!removed)
        boxes_.tell(this, lookup("Erro"), lookup("Não foi possível remover registro de backup"),
                    ui::MessageIcon::Critical);
    // The list is reloaded even when the deletion failed, so it shows what the database now holds.
    carregaConfiguracoesBackup(client_);
    if (removed)
        result_->report(ui::removedText(catalog::programText("Backup excluído"),
                                        dateText + QStringLiteral(" (") + content + u')'));
}

} // namespace vxp::app
