/*
 * The "Mensagens" page: one grid per NameList, a keypad message box, and download and upload
 * buttons. A NamesRecord holds the names. iniciaPaginaMensagens builds the rows with their default
 * texts, carregaPaginaMensagens copies the record into the cells, and salvaPaginaMensagens copies
 * the cells back. carrega reads items that inicia created, so setModel and inicia must run before
 * it. namesChanged_ tracks unsaved edits and emits namesEditStateChanged on each change. Storing
 * goes through the data module, and transfers through the runner set by setTransferRunner.
 */
#include "names/names_frame.h"

#include "catalog/language.h"
#include "db/history.h"
#include "editor/page_kit/grid_page_support.h"
#include "names/names_defaults.h"
#include "names/names_store.h"
#include "names/names_transfer.h"
#include "names/text_entry.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vxp::names {
namespace {

const QColor kTextColour(8, 55, 114);
// Base colour of the keypad message box when the layout keeps no message there.
const QColor kUnusedBoxColour(192, 192, 192);
constexpr int kNumberColumn = 0;
constexpr int kTextColumn = 1;
// Rows have a fixed height; the panel name grid's height is derived from it.
constexpr int kRowHeight = 20;

// The panel shows 14 characters of a name: the cell editor takes no more.
class NameCellDelegate final : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Only line-edit editors get the limit; any other editor is returned as made.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) line->setMaxLength(kTypedNameLength);
        return editor;
    }
};

// The object name is the untranslated title, trimmed. The grid is made without a parent and gets
// one when it is added to its group's layout.
QTableWidget* makeGrid(const NameListCaptions& captions) {
    auto* grid = new QTableWidget(0, 2);
    grid->setObjectName(QString::fromLatin1(captions.title).trimmed());
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setItemDelegateForColumn(kTextColumn, new NameCellDelegate(grid));
    // The panel name's captions have no number header, so that grid shows no header at all.
    if (captions.numberHeader)
        grid->setHorizontalHeaderLabels(
            {catalog::lookup(captions.numberHeader), catalog::lookup("Mensagem")});
    else
        grid->horizontalHeader()->hide();
    return grid;
}

} // namespace

TFrameMensagens::TFrameMensagens(db::DataModule& data, ui::MessageBoxes boxes, QWidget* parent)
    : QWidget(parent), data_(data), boxes_(std::move(boxes)),
      messages_(new QGroupBox(catalog::lookup(" Mensagens "))),
      keypadGroup_(new QGroupBox(catalog::lookup(" Mensagem do teclado "))), keypadMessage_(new QLineEdit),
      download_(new QPushButton(catalog::lookup("Baixar mensagens"))),
      upload_(new QPushButton(catalog::lookup("Enviar mensagens"))) {
    // Child widgets inherit this palette, so the cell text uses this colour.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Text, kTextColour);
    setPalette(palette);

    for (NameList list : kNameLists) {
        const NameListCaptions& captions = nameListCaptions(list);
        const auto index = static_cast<std::size_t>(list);
        groups_[index] = new QGroupBox(catalog::lookup(captions.title));
        grids_[index] = makeGrid(captions);
        (new QVBoxLayout(groups_[index]))->addWidget(grids_[index]);
        // Only edits to the text column mark the names changed. Filling the cells in code also
        // fires itemChanged, which is why inicia and carrega block signals.
        connect(grids_[index], &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
            if (item->column() == kTextColumn) setNamesChanged(true);
        });
    }
    // One row plus the frame's top and bottom widths.
    grid(NameList::PanelName).setFixedHeight(kRowHeight + 2 * grid(NameList::PanelName).frameWidth());
    keypadMessage_->setMaxLength(kKeypadMessageLength);
    (new QVBoxLayout(keypadGroup_))->addWidget(keypadMessage_);
    // textEdited fires only on typing, so carrega's setText does not mark the names changed.
    connect(keypadMessage_, &QLineEdit::textEdited, this, [this] { setNamesChanged(true); });

    // Three columns; without a keypad message the zones take its room.
    auto* first = new QVBoxLayout;
    // The first column is the panel name, the stretching zones and the keypad message; when the
    // keypad group is hidden, the zones take its room.
    first->addWidget(&group(NameList::PanelName));
    first->addWidget(&group(NameList::Zones), 1);
    first->addWidget(keypadGroup_);
    auto* third = new QVBoxLayout;
    third->addWidget(&group(NameList::BusDevices), 1);
    third->addWidget(&group(NameList::Panic), 1);
    third->addWidget(&group(NameList::Fire), 1);
    auto* columns = new QHBoxLayout(messages_);
    columns->addLayout(first);
    columns->addWidget(&group(NameList::Users));
    columns->addLayout(third);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(download_);
    buttons->addWidget(upload_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(messages_, 1);
    layout->addLayout(buttons);

    connect(download_, &QPushButton::clicked, this, &TFrameMensagens::btnBaixarMensagensClick);
    connect(upload_, &QPushButton::clicked, this, &TFrameMensagens::btnEnviarMensagensClick);
}

// The empty record for the model is not marked loaded, so carrega leaves the default texts until
// something is read.
void TFrameMensagens::setModel(catalog::ModelCode model) {
    model_ = model;
    record_ = NamesRecord(model);
    recordLoaded_ = false;
}

void TFrameMensagens::setClient(int clientCode) {
    client_ = clientCode;
}

void TFrameMensagens::setTransferRunner(link::RunTransfer run) {
    run_ = std::move(run);
}

// A returned code of 0 leaves the record and recordLoaded_ unchanged, though storedCode_ is still
// set to 0.
void TFrameMensagens::lerMensagens(int code) {
    const StoredNames stored = readStoredNames(data_, client_, code);
    storedCode_ = stored.code;
    if (stored.code == 0) return;
    record_ = NamesRecord::decode(model_, stored.image);
    recordLoaded_ = true;
}

// clearContents deletes the old items, and the rows are rebuilt with default texts. The blocker
// keeps this from counting as an edit.
void TFrameMensagens::iniciaPaginaMensagens() {
    const NamesPlaces& places = record_.places();
    const RowTexts texts(model_);
    for (NameList list : kNameLists) {
        QTableWidget& table = grid(list);
        const QSignalBlocker blocker(&table);
        // The page shows `shown` rows per list, which may differ from the held entry count.
        const int rows = places.list(list).shown;
        table.clearContents();
        table.setRowCount(rows);
        for (int row = 0; row < rows; ++row) {
            auto* number = new QTableWidgetItem(texts.number(list, row));
            number->setFlags(Qt::ItemIsEnabled);
            number->setTextAlignment(Qt::AlignCenter);
            table.setItem(row, kNumberColumn, number);
            table.setItem(row, kTextColumn, new QTableWidgetItem(texts.defaultText(list, row)));
        }
    }
    // Layouts without a panel name keep its grid disabled.
    group(NameList::PanelName).setEnabled(places.hasPanelName());

    // Layout A hides the keypad message entirely.
    keypadGroup_->setVisible(places.layout != NamesLayout::A);
    keypadMessage_->clear();
    keypadMessage_->setReadOnly(!keypadMessageKept());
    // A fresh palette is used each time, so a box greyed for one model returns to normal for the
    // next.
    QPalette boxPalette;
    if (!keypadMessageKept()) boxPalette.setColor(QPalette::Base, kUnusedBoxColour);
    keypadMessage_->setPalette(boxPalette);
}

// The panel name row goes through shownPanelName instead of the raw entry text.
QString TFrameMensagens::shownText(NameList list, int row) const {
    return list == NameList::PanelName ? shownPanelName(record_) : record_.text(list, row);
}

// With nothing loaded the defaults stay. Every row's text item must already exist, as inicia makes
// them.
void TFrameMensagens::carregaPaginaMensagens() {
    if (!recordLoaded_) return;
    for (NameList list : kNameLists) {
        QTableWidget& table = grid(list);
        const QSignalBlocker blocker(&table);
        for (int row = 0; row < table.rowCount(); ++row)
            table.item(row, kTextColumn)->setText(shownText(list, row));
    }
    // Without a kept message the box stays as inicia cleared it.
    if (keypadMessageKept()) keypadMessage_->setText(record_.keypadMessage());
}

// Copies every shown row and marks the record loaded, so a later carrega shows these texts.
void TFrameMensagens::salvaPaginaMensagens() {
    for (NameList list : kNameLists) {
        const QTableWidget& table = grid(list);
        for (int row = 0; row < table.rowCount(); ++row)
            record_.setText(list, row, table.item(row, kTextColumn)->text());
    }
    if (keypadMessageKept()) record_.setKeypadMessage(keypadMessage_->text());
    recordLoaded_ = true;
}

// Emits only when the flag actually changes.
void TFrameMensagens::setNamesChanged(bool changed) {
    if (changed == namesChanged_) return;
    namesChanged_ = changed;
    emit namesEditStateChanged();
}

// Commits the cells into the record before packing it, so the stored image is what the grids show.
void TFrameMensagens::salvarMensagens() {
    salvaPaginaMensagens();
    const db::SaveOutcome stored = storeNames(data_, client_, record_.pack());
    if (!stored.saved) {
        // Clearing the flag here would let the operator leave believing the
        // names were kept.
        setNamesChanged(true);
        boxes_.tell(this, catalog::lookup("Erro"), stored.message, ui::MessageIcon::Critical);
        return;
    }
    // On success the new stored code is kept and the edits count as saved.
    storedCode_ = stored.code;
    setNamesChanged(false);
    // Shows what was stored: characters the panel cannot show are gone.
    carregaPaginaMensagens();
}

// Once editing is disabled, the transfer buttons stay disabled whatever is passed.
void TFrameMensagens::setTransferEnabled(bool enabled) {
    download_->setEnabled(enabled && !editingDisabled_);
    upload_->setEnabled(enabled && !editingDisabled_);
}

// Nothing shown clears editingDisabled_, so this disabling is permanent for the page.
void TFrameMensagens::desabilitaEdicao() {
    editingDisabled_ = true;
    messages_->setEnabled(false);
    setTransferEnabled(false);
}

void TFrameMensagens::commitPendingEdits() {
    for (QTableWidget* grid : grids_)
        editor::commitOpenEditor(*grid);
}

bool TFrameMensagens::copyRecordFrom(const TFrameMensagens& other) {
    // The other page's record is converted to this model's layout, and it is compared before being
    // assigned. The return value tells whether anything changed.
    const NamesRecord copied = other.record_.inLayoutOf(model_);
    const bool differed = copied != record_;
    record_ = copied;
    recordLoaded_ = true;
    // This only sets the flag; a copy equal to the current record leaves it as it was.
    if (differed) setNamesChanged(true);
    carregaPaginaMensagens();
    return differed;
}

// Without a runner, or when the transfer fails, the record and the page are left untouched.
void TFrameMensagens::btnBaixarMensagensClick() {
    if (!run_) return;
    NamesTransferBuffers buffers = downloadBuffers(model_);
    if (!run_(link::RequestedAction::DownloadNames, buffers.images())) return;
    db::registraHistorico(data_, db::HistoryEvent::NamesReceived, 0);
    const NamesRecord downloaded = NamesRecord::decode(model_, namesImage(model_, buffers));
    // Names that match the current record do not clear an earlier unsaved edit.
    if (downloaded != record_) setNamesChanged(true);
    record_ = downloaded;
    recordLoaded_ = true;
    carregaPaginaMensagens();
}

// Copies the cells into the record first, so the upload sends exactly what the page shows.
void TFrameMensagens::btnEnviarMensagensClick() {
    if (!run_) return;
    salvaPaginaMensagens();
    NamesTransferBuffers buffers = uploadBuffers(model_, record_.pack());
    if (!run_(link::RequestedAction::UploadNames, buffers.images())) return;
    db::registraHistorico(data_, db::HistoryEvent::NamesSent, 0);
    // After a successful upload, the names are stored only when there are unsaved edits. A failed
    // transfer returns earlier and leaves the flag as it was.
    if (namesChanged_) salvarMensagens();
}

} // namespace vxp::names
