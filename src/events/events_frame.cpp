/*
 * Runs the events page for one client. iniciaPaginaEventos stores the client's state and calls
 * listaRegistroEventos, which refills the drop-down and clears the table through
 * cbEventosChange(0). Choosing an entry reads that stored download by code and writes its decoded
 * rows into the grid. The download button needs setTransferRunner and iniciaPaginaEventos to have
 * been called first; it runs the transfer, stores the panel memory image, refills the list and
 * selects the new entry, which then loads it. Export reads the text shown in the grid, not the
 * stored bytes.
 */
#include "events/events_frame.h"

#include "catalog/language.h"
#include "catalog/program_folder.h"
#include "db/data_module.h"
#include "events/event_export.h"
#include "events/event_records.h"
#include "events/event_store.h"
#include "ui/export_file.h"
#include "ui/result_line.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSaveFile>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vxp::events {
namespace {

using catalog::lookup;

// Only these columns are centred; Moment and Description keep the default alignment.
constexpr EventColumn kCentredColumns[] = {Number, ZoneOrUser, Partition, Account};
// Pure red text marks rows whose record is blocked; carregaPaginaEventos applies it per row.
const QColor kBlockedColour(255, 0, 0);

// Every cell of the 256 fixed rows gets an item here, so later code calls item(row, column)
// without checking for null.
QTableWidget* eventGrid(QWidget* parent) {
    auto* grid = new QTableWidget(kEventRecordCount, EventColumnCount, parent);
    grid->setObjectName(QStringLiteral("GridEventos"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->verticalHeader()->hide();
    // A moment is read at a glance: on one line, never wrapped or cut.
    grid->setWordWrap(false);
    // Moment takes the width its text needs and Description takes what remains.
    grid->horizontalHeader()->setSectionResizeMode(Moment, QHeaderView::ResizeToContents);
    grid->horizontalHeader()->setSectionResizeMode(Description, QHeaderView::Stretch);
    // Items are created once; clearing and loading only change their text and colour, so settings
    // made here last.
    for (int row = 0; row < kEventRecordCount; ++row)
        for (int column = 0; column < EventColumnCount; ++column)
            grid->setItem(row, column, new QTableWidgetItem);
    // Alignment is set once on the items because they are never replaced.
    for (EventColumn column : kCentredColumns)
        for (int row = 0; row < kEventRecordCount; ++row)
            grid->item(row, column)->setTextAlignment(Qt::AlignCenter);
    return grid;
}

QPushButton* namedButton(QWidget* parent, const char* name) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// QSaveFile replaces Eventos.txt only on commit, so a failed open or short write leaves any
// earlier dump as it was.
void writeDump(const QByteArray& dump) {
    // A diagnostic aid: a dump that cannot be written is simply missing.
    QSaveFile file(catalog::programFilePath(QStringLiteral("Eventos.txt")));
    if (file.open(QIODevice::WriteOnly) && file.write(dump) == dump.size()) file.commit();
}

} // namespace

// The initialisers run in member declaration order, which creates page_ before the widgets
// parented to it.
TFrameEventos::TFrameEventos(db::DataModule& data, ui::MessageBoxes boxes, QWidget* parent)
    : QWidget(parent), data_(data), boxes_(std::move(boxes)),
      chooseSaveFile_([](QWidget* owner, const QString& proposedPath, const QString& filter) {
          return QFileDialog::getSaveFileName(owner, QString(), proposedPath, filter);
      }),
      page_(new QGroupBox(this)), stored_(new QGroupBox(page_)), registerLabel_(new QLabel(stored_)),
      downloads_(new QComboBox(stored_)), export_(namedButton(stored_, "BtnExportar")),
      exportCsv_(new QAction(this)), exportHtml_(new QAction(this)),
      download_(namedButton(page_, "BtnBaixarEventos")), grid_(eventGrid(page_)) {
    downloads_->setObjectName(QStringLiteral("cbEventos"));
    // 32 characters leave room for a caption such as "dd/MM/yyyy HH:mm:ss - operator".
    downloads_->setMinimumContentsLength(32);
    exportCsv_->setObjectName(QStringLiteral("exportCsv"));
    exportHtml_->setObjectName(QStringLiteral("exportHtml"));
    auto* exportMenu = new QMenu(export_);
    exportMenu->addAction(exportCsv_);
    exportMenu->addAction(exportHtml_);
    export_->setMenu(exportMenu);
    // Export waits until a stored download is shown; download waits for setDownloadEnabled(true).
    export_->setEnabled(false);
    download_->setEnabled(false);

    auto* storedRow = new QHBoxLayout(stored_);
    storedRow->addWidget(registerLabel_);
    storedRow->addWidget(downloads_, 1);
    storedRow->addWidget(export_);
    auto* topRow = new QHBoxLayout;
    topRow->addWidget(stored_, 1);
    topRow->addWidget(download_, 0, Qt::AlignBottom);
    auto* pageLayout = new QVBoxLayout(page_);
    pageLayout->addLayout(topRow);
    pageLayout->addWidget(grid_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(page_);

    connect(download_, &QPushButton::clicked, this, &TFrameEventos::btnBaixarEventosClick);
    connect(downloads_, &QComboBox::currentIndexChanged, this, &TFrameEventos::cbEventosChange);
    connect(exportCsv_, &QAction::triggered, this, [this] { exportAs(ExportFormat::Csv); });
    connect(exportHtml_, &QAction::triggered, this, [this] { exportAs(ExportFormat::Html); });
}

// Only the address of panelMemory is kept, so the caller's buffer must stay alive.
void TFrameEventos::iniciaPaginaEventos(const QByteArray& panelMemory, catalog::ModelCode model,
                                        int clientCode, const QString& clientName,
                                        std::function<catalog::FirmwareByte()> connectedFirmware) {
    panelMemory_ = &panelMemory;
    model_ = model;
    client_ = clientCode;
    clientName_ = clientName;
    connectedFirmware_ = std::move(connectedFirmware);

    page_->setTitle(lookup(" Eventos "));
    stored_->setTitle(lookup(" Eventos baixados "));
    registerLabel_->setText(lookup("Registro"));
    export_->setText(lookup("Exportar"));
    download_->setText(lookup("Baixar novos eventos"));
    exportCsv_->setText(lookup("Exportar para formato CVS"));
    exportHtml_->setText(lookup("Exportar para formato HTML"));
    grid_->setHorizontalHeaderLabels(eventColumnHeaders());
    // Row numbers are written once per client; clearEventCells leaves this column alone.
    for (int row = 0; row < kEventRecordCount; ++row)
        grid_->item(row, Number)->setText(QString::number(row + 1));
    clearEventCells();
    descriptions_ = iniciaListaEventos();
    listaRegistroEventos();
}

void TFrameEventos::setDownloadEnabled(bool enabled) {
    download_->setEnabled(enabled);
}

void TFrameEventos::listaRegistroEventos() {
    // While signals are blocked, clearing and refilling emit no index changes, so
    // setCurrentIndex(0) is silent too and cbEventosChange(0) must be called by hand to clear the
    // grid and disable export.
    const QSignalBlocker quiet(downloads_);
    downloads_->clear();
    downloads_->addItem(lookup("Selecione um registro de eventos"));
    const auto stored = events::listaRegistroEventos(data_, client_);
    // When the database read fails, only the placeholder remains; each other entry carries its
    // EVT_CODIGO as item data.
    for (const StoredEventDownload& download : stored.value_or(QList<StoredEventDownload>()))
        downloads_->addItem(downloadCaption(download), download.code);
    downloads_->setCurrentIndex(0);
    cbEventosChange(0);
}

void TFrameEventos::btnBaixarEventosClick() {
    if (!run_ || !panelMemory_) return;
    // Read on each click, this flag also decides the dump for every later load from the list until
    // the next click.
    dumpEnabled_ = data_.settingsFile().readBool(QStringLiteral("Log"), QStringLiteral("Eventos"), false);
    // A transfer that fails or is refused stores nothing.
    if (!run_(link::RequestedAction::DownloadEvents, {})) return;
    // Without a callback the firmware byte is stored as 0.
    const catalog::FirmwareByte firmware = connectedFirmware_ ? connectedFirmware_() : 0;
    const db::SaveOutcome stored = gravaNovosEventos(data_, client_, *panelMemory_, firmware);
    if (!stored.saved) {
        boxes_.tell(this, lookup("Erro"), stored.message, ui::MessageIcon::Critical);
        return;
    }
    listaRegistroEventos();
    // This change is not blocked, so it loads the new download; if findData finds no entry it
    // returns -1, and cbEventosChange(-1) clears the grid.
    downloads_->setCurrentIndex(downloads_->findData(stored.code));
}

void TFrameEventos::cbEventosChange(int index) {
    // Index 0 is the placeholder and -1 means no entry.
    if (index <= 0) {
        clearEventCells();
        export_->setEnabled(false);
        return;
    }
    // Chosen by code: two downloads of the same second are still told apart.
    const auto download = leEventos(data_, downloads_->itemData(index).toInt());
    // A failed read leaves the grid and the export button as they were.
    if (!download) return;
    carregaPaginaEventos(*download);
    export_->setEnabled(true);
}

void TFrameEventos::carregaPaginaEventos(const EventDownload& download) {
    // eventRows yields exactly kEventRecordCount rows in row order, which the loop below indexes
    // by grid row.
    const QList<EventRow> rows =
        eventRows(download.eventImage, download.writePointer, download.firmware, model_, descriptions_);
    // With updates off, the grid repaints once after all 1792 cells are set rather than once per
    // cell.
    grid_->setUpdatesEnabled(false);
    for (int row = 0; row < kEventRecordCount; ++row)
        for (int column = 0; column < EventColumnCount; ++column) {
            QTableWidgetItem* item = grid_->item(row, column);
            item->setText(rows.at(row).cells[column]);
            // The default brush is set on rows that are not blocked, so red from an earlier
            // download does not remain.
            item->setForeground(rows.at(row).blocked ? QBrush(kBlockedColour) : QBrush());
        }
    grid_->setUpdatesEnabled(true);
    // The dump lists the records in record order, not in grid order.
    if (dumpEnabled_) writeDump(eventDump(download.eventImage, model_));
}

void TFrameEventos::clearEventCells() {
    grid_->setUpdatesEnabled(false);
    for (int row = 0; row < kEventRecordCount; ++row)
        for (int column = 0; column < EventColumnCount; ++column) {
            QTableWidgetItem* item = grid_->item(row, column);
            if (column != Number) item->setText(QString());
            item->setForeground(QBrush());
        }
    grid_->setUpdatesEnabled(true);
}

void TFrameEventos::exportAs(ExportFormat format) {
    const bool csv = format == ExportFormat::Csv;
    const QString extension = csv ? QStringLiteral("CSV") : QStringLiteral("HTML");
    QString path = chooseSaveFile_(
        this, ui::proposedExportPath(clientName_, QStringLiteral("Eventos"), extension),
        (csv ? lookup("Texto CSV") : lookup("Documento HTML")) + QStringLiteral(" (*.") + extension + u')');
    if (path.isEmpty()) return;
    // The extension is added only when the name has no suffix: "eventos" becomes "eventos.CSV",
    // while "eventos.txt" stays as it is.
    if (QFileInfo(path).suffix().isEmpty()) path += u'.' + extension;

    ui::ExportTable table;
    // Headers come from the grid, so the file uses the language of the page.
    for (int column = 0; column < EventColumnCount; ++column)
        table.headers << grid_->horizontalHeaderItem(column)->text();
    // All 256 rows are copied, empty ones too, so the reported count is always 256.
    for (int row = 0; row < kEventRecordCount; ++row) {
        QStringList cells;
        for (int column = 0; column < EventColumnCount; ++column)
            cells << grid_->item(row, column)->text();
        table.rows << cells;
    }
    // The result line is emitted only when writeExportFile reports success.
    if (ui::writeExportFile(this, boxes_, path, csv ? eventsCsv(table) : ui::tableHtml(table, clientName_)))
        emit resultReported(
            ui::exportedText(catalog::programText("Eventos exportados"), int(table.rows.size()), path));
}

} // namespace vxp::events
