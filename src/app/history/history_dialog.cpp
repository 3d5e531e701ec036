/*
 * Shows the activity history in a grid. Rows are read from the database by operator, client, event
 * kind and day range, then narrowed further by three column filters that only hide rows already
 * read. prepare must run first: it fills the operator and event choices, sets the period to
 * yesterday through today and runs the first query. applyFilters rebuilds the grid and the column
 * filter entries from each query result. The client box is read-only: typing in it opens the
 * client selection through the chooseClient hook, and Backspace or Delete clears it. Export writes
 * the grid's rows as CSV or HTML to a file chosen through the chooseExportFile hook.
 */
#include "app/history/history_dialog.h"

#include "app/clients/client_select_dialog.h"
#include "app/clients/client_widgets.h"
#include "catalog/language.h"
#include "catalog/text_tables.h"
#include "db/history.h"
#include "db/history_listing.h"
#include "db/operators.h"
#include "ui/dialog_layout.h"
#include "ui/export_file.h"
#include "ui/grid_column_filter.h"
#include "ui/grid_export.h"
#include "ui/result_line.h"
#include "ui/table_export.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>

namespace vxp::app {

using catalog::displayText;
using catalog::lookup;

namespace {

// The cell order built in applyFilters follows this enum, and ColumnCount sizes that array.
enum Column { CodeColumn, DateColumn, OperatorColumn, EventColumn, SubjectColumn, ColumnCount };

// The maximum length of the read-only client box.
constexpr int kClientBoxLength = 30;

// The kinds of event offered by "Operação"; the others are recorded too
// seldom to be worth a filter entry.
constexpr int kFilterableEvents[] = {1,  2,  16, 17, 18, 32, 33, 34, 48, 49, 64, 65, 66, 67, 68,
                                     69, 72, 75, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91};

// The event column filter offers the texts of every code from 0 to this value.
constexpr int kLastEventCode = 255;

struct Choice {
    QString text;
    int code;
};

// An empty first entry meaning "any", then the choices in alphabetical order.
void fillChoices(QComboBox& box, QList<Choice> choices) {
    // A locale-aware compare makes accented texts sort as the operator's locale expects rather
    // than by code point.
    std::sort(choices.begin(), choices.end(), [](const Choice& a, const Choice& b) {
        return QString::localeAwareCompare(a.text, b.text) < 0;
    });
    box.clear();
    // The empty entry at index 0 carries no data; chosenCode treats it as no choice.
    box.addItem(QString());
    for (const Choice& choice : choices)
        box.addItem(choice.text, choice.code);
    box.setCurrentIndex(0);
}

std::optional<int> chosenCode(const QComboBox& box) {
    // Index 0 (the empty entry) and -1 (an empty box) both give no filter; otherwise the stored
    // code is returned.
    if (box.currentIndex() <= 0) return std::nullopt;
    return box.currentData().toInt();
}

// A column filter lists the texts to keep; the first entry keeps every row.
// Narrowing a column that a filter above already narrowed makes no sense,
// so such a column offers only the first entry.
void fillColumnFilter(QComboBox& box, QStringList texts, bool narrowedAbove) {
    box.clear();
    box.addItem(ui::allEntriesText());
    if (!narrowedAbove) {
        // Empty texts and duplicates are dropped; for example, rows named "A", "A" and "" give a
        // single entry "A".
        texts.removeAll(QString());
        texts.removeDuplicates();
        std::sort(texts.begin(), texts.end(),
                  [](const QString& a, const QString& b) { return QString::localeAwareCompare(a, b) < 0; });
        box.addItems(texts);
    }
    // A column already narrowed by the query is disabled, so it stays on the first entry that
    // keeps every row.
    box.setEnabled(!narrowedAbove);
}

QComboBox* namedCombo(QWidget* parent, const char* objectName) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(objectName));
    return box;
}

QDateEdit* datePicker(QWidget* parent, const char* objectName) {
    auto* picker = new QDateEdit(parent);
    picker->setObjectName(QString::fromLatin1(objectName));
    picker->setCalendarPopup(true);
    // Days are shown first, matching the date format of the grid.
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return picker;
}

} // namespace

TFormHistorico::TFormHistorico(db::DataModule& data, ui::MessageBoxes boxes, QWidget* parent)
    : QDialog(parent), data_(data), boxes_(std::move(boxes)), operator_(namedCombo(this, "operator")),
      client_(limitedBox(this, "client", kClientBoxLength)), operation_(namedCombo(this, "operation")),
      start_(datePicker(this, "start")), end_(datePicker(this, "end")),
      operatorColumn_(namedCombo(this, "operatorColumnFilter")),
      eventColumn_(namedCombo(this, "eventColumnFilter")),
      subjectColumn_(namedCombo(this, "subjectColumnFilter")),
      grid_(ui::recordGrid(this,
                           {displayText("Cod"), displayText("Data"), displayText("Responsável"),
                            displayText("Ocorrência"), displayText("Cliente/Usuário")},
                           "grid")),
      export_(ui::dialogButton(this, lookup("&Exportar"), "export")), result_(new ui::ResultLine(this)) {
    setWindowTitle(lookup("Histórico de atividades"));
    resize(760, 520);
    // The box is read-only, so its text only comes from the client selection; eventFilter turns
    // key presses into pick and clear.
    client_->setReadOnly(true);
    client_->installEventFilter(this);

    auto* close = ui::dialogButton(this, lookup("&Fechar"), "close");
    auto* find = ui::dialogButton(this, lookup("&Buscar"), "find");
    auto* select = ui::dialogButton(this, lookup("Selecionar"), "select");
    auto* apply = ui::dialogButton(this, lookup("Aplicar filtros"), "apply");
    auto* exportMenu = new QMenu(export_);
    exportMenu->addAction(lookup("Exportar para formato CVS"), this, [this] { exportAs(ExportFormat::Csv); })
        ->setObjectName(QStringLiteral("exportCsv"));
    exportMenu
        ->addAction(lookup("Exportar para formato HTML"), this, [this] { exportAs(ExportFormat::Html); })
        ->setObjectName(QStringLiteral("exportHtml"));
    export_->setMenu(exportMenu);
    // Export stays disabled until a query returns at least one row.
    export_->setEnabled(false);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // The find dialog is made at the first click and kept in find_ for the later ones.
    connect(find, &QPushButton::clicked, this, [this] { showFindDialog(find_, *grid_, boxes_, this); });
    connect(select, &QPushButton::clicked, this, &TFormHistorico::pickClient);
    connect(apply, &QPushButton::clicked, this, &TFormHistorico::applyFilters);
    for (QComboBox* column : {operatorColumn_, eventColumn_, subjectColumn_})
        connect(column, &QComboBox::activated, this, &TFormHistorico::applyColumnFilters);

    // chooseClient can be replaced. The default opens the client selection with refresh(0), so no
    // last client is preselected. The lambda holds data by reference and a copy of the message
    // boxes, so data must outlive this dialog.
    chooseClient = [&data, boxes = boxes_](QWidget* parent) -> std::optional<std::pair<int, QString>> {
        TFormBuscaCliente selection(data, boxes, parent);
        selection.refresh(0);
        if (selection.exec() != QDialog::Accepted) return std::nullopt;
        return std::pair{selection.chosenCode(), selection.chosenCustomer()};
    };
    // An empty path from the save dialog means the operator cancelled, which exportAs checks.
    chooseExportFile = [](QWidget* parent, const QString& proposedPath, const QString& filter) {
        return QFileDialog::getSaveFileName(parent, QString(), proposedPath, filter);
    };

    auto* clientRow = new QHBoxLayout;
    clientRow->addWidget(client_);
    clientRow->addWidget(select);
    auto* period = new QGroupBox(displayText(" Período "), this);
    auto* periodLayout = new QFormLayout(period);
    periodLayout->addRow(displayText("Início"), start_);
    periodLayout->addRow(displayText("Fim"), end_);
    auto* filters = new QGroupBox(displayText(" Filtros "), this);
    auto* choices = new QFormLayout;
    choices->addRow(displayText("Usuário"), operator_);
    choices->addRow(displayText("Cliente"), clientRow);
    choices->addRow(displayText("Operação"), operation_);
    auto* filtersLayout = new QHBoxLayout(filters);
    filtersLayout->addLayout(choices, 1);
    filtersLayout->addWidget(period);
    filtersLayout->addWidget(apply, 0, Qt::AlignBottom);

    auto* columnFilters = new QHBoxLayout;
    columnFilters->addWidget(new QLabel(displayText("Responsável"), this));
    columnFilters->addWidget(operatorColumn_, 1);
    columnFilters->addWidget(new QLabel(displayText("Ocorrência"), this));
    columnFilters->addWidget(eventColumn_, 1);
    columnFilters->addWidget(new QLabel(displayText("Cliente/Usuário"), this));
    columnFilters->addWidget(subjectColumn_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(ui::buttonRow({close}, {find, export_}));
    layout->addWidget(filters);
    layout->addLayout(columnFilters);
    layout->addWidget(grid_, 1);
    layout->addWidget(result_);
}

void TFormHistorico::prepare(const QString& lastClientName) {
    lastClientName_ = lastClientName;
    // A failed operator read leaves only the empty "any" entry in the combo.
    QList<Choice> operators;
    for (const db::OperatorRow& person : db::listOperators(data_).value_or(QList<db::OperatorRow>()))
        operators.append({person.name, person.code});
    fillChoices(*operator_, operators);
    QList<Choice> operations;
    for (const int code : kFilterableEvents)
        operations.append({catalog::historyEventText(code), code});
    fillChoices(*operation_, operations);
    // The period defaults to yesterday through today.
    end_->setDate(QDate::currentDate());
    start_->setDate(QDate::currentDate().addDays(-1));
    applyFilters();
}

bool TFormHistorico::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses on the client box are handled here; everything else goes to the base
    // filter.
    if (watched != client_ || event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        // The key is consumed, so the read-only box never sees it.
        clearClient();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Space:
        // These keys are not consumed, so Enter and Esc still reach the dialog.
        return QDialog::eventFilter(watched, event);
    default:
        // Only keys that would type something: Tab and the arrows still move.
        if (key->text().isEmpty() || !key->text().at(0).isPrint())
            return QDialog::eventFilter(watched, event);
        pickClient();
        return true;
    }
}

void TFormHistorico::pickClient() {
    const std::optional<std::pair<int, QString>> chosen = chooseClient(this);
    if (!chosen) return;
    // The client filter is set, but the query runs again only on "Aplicar filtros".
    clientFilter_ = chosen->first;
    client_->setText(chosen->second.trimmed());
}

void TFormHistorico::clearClient() {
    clientFilter_.reset();
    client_->clear();
}

void TFormHistorico::applyFilters() {
    result_->clearResult();
    // The grid is emptied and Export disabled before the query, so a failed read leaves no stale
    // rows behind.
    grid_->setRowCount(0);
    export_->setEnabled(false);
    db::HistoryFilter filter;
    filter.firstDay = start_->date();
    filter.lastDay = end_->date();
    filter.client = clientFilter_;
    filter.operatorCode = chosenCode(*operator_);
    filter.event = chosenCode(*operation_);
    const std::optional<QList<db::HistoryEntry>> entries = db::listHistory(data_, filter);
    if (!entries) {
        // On failure the column filters are reset to their first entry only, matching the empty
        // grid.
        fillColumnFilters({});
        boxes_.tell(this, lookup("Erro"), lookup("Não foi possível ler o histórico de atividades"),
                    ui::MessageIcon::Critical);
        return;
    }
    grid_->setRowCount(int(entries->size()));
    for (int row = 0; row < entries->size(); ++row) {
        const db::HistoryEntry& entry = entries->at(row);
        // The date is shown with seconds, day first.
        const QString cells[ColumnCount] = {QString::number(entry.code),
                                            entry.when.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")),
                                            entry.operatorName, entry.eventText, entry.subjectName};
        for (int column = 0; column < ColumnCount; ++column)
            grid_->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    ui::fitColumns(*grid_);
    fillColumnFilters(*entries);
    // Export is enabled only when the query returned at least one row.
    export_->setEnabled(!entries->isEmpty());
}

void TFormHistorico::fillColumnFilters(const QList<db::HistoryEntry>& entries) {
    QStringList operators;
    QStringList subjects;
    for (const db::HistoryEntry& entry : entries) {
        operators << entry.operatorName;
        subjects << entry.subjectName;
    }
    QStringList events;
    // The event filter lists the texts of all codes, not only those in the rows; fillColumnFilter
    // drops empty and repeated texts.
    for (int code = 0; code <= kLastEventCode; ++code)
        events << catalog::historyEventText(code);
    // A column is marked as narrowed when the matching query choice is set: operator, operation or
    // client.
    fillColumnFilter(*operatorColumn_, operators, chosenCode(*operator_).has_value());
    fillColumnFilter(*eventColumn_, events, chosenCode(*operation_).has_value());
    fillColumnFilter(*subjectColumn_, subjects, clientFilter_.has_value());
    // Refilling resets each combo to its first entry, so applying the filters right away shows
    // every row read.
    applyColumnFilters();
}

void TFormHistorico::applyColumnFilters() {
    ui::applyColumnFilters(
        *grid_,
        {{OperatorColumn, operatorColumn_}, {EventColumn, eventColumn_}, {SubjectColumn, subjectColumn_}});
}

void TFormHistorico::exportAs(ExportFormat format) {
    result_->clearResult();
    const bool csv = format == ExportFormat::Csv;
    // The proposed path is made from the last client's name, "Historico" and the chosen extension.
    const QString path =
        chooseExportFile(this,
                         ui::proposedExportPath(lastClientName_, QStringLiteral("Historico"),
                                                csv ? QStringLiteral("CSV") : QStringLiteral("HTML")),
                         csv ? lookup("Texto CSV") + QStringLiteral(" (*.CSV)")
                             : lookup("Documento HTML") + QStringLiteral(" (*.HTML)"));
    // An empty path means the save dialog was cancelled, so nothing is written.
    if (path.isEmpty()) return;
    const ui::ExportTable table = ui::shownGridRows(*grid_);
    // HTML gets the window title as its title. The result line reports the row count and path only
    // when the file was written.
    if (ui::writeExportFile(this, boxes_, path,
                            csv ? ui::tableCsv(table) : ui::tableHtml(table, windowTitle())))
        result_->report(
            ui::exportedText(catalog::programText("Histórico exportado"), int(table.rows.size()), path));
}

} // namespace vxp::app
