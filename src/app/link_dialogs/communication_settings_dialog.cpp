/*
 * Builds the communication settings dialog from four group boxes stacked under the OK and Cancel
 * row, and moves the connection duration, serial cable and modem settings between the data module
 * and those fields. The owner calls carregaConfig and carregaItens to fill it. OK runs salvaEdicao
 * and accepts only when that returns true. The receiver grid is handled apart: Novo, Editar and
 * Apagar, and Insert, Enter and Delete on the grid, open the receiver editor or remove a receiver
 * at once, then reload the grid or refresh one row. The port names come from a replaceable source
 * that is read again on each carregaConfig.
 */
#include "app/link_dialogs/communication_settings_dialog.h"

#include "app/clients/client_widgets.h"
#include "app/link_dialogs/modem_kinds.h"
#include "app/link_dialogs/receiver_edit_dialog.h"
#include "catalog/language.h"
#include "catalog/settings_file.h"
#include "db/modem_settings.h"
#include "db/receivers.h"
#include "link/serial_port_list.h"
#include "ui/dialog_layout.h"
#include "ui/result_line.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vxp::app {

using catalog::displayText;
using catalog::lookup;

namespace {

// Length limit handed to limitedBox for the init string box.
constexpr int kInitStringLength = 250;
// A stored port is the number after the three letters of its name.
constexpr int kPortPrefixLength = 3;
// Port written for an interface whose list has no current item, for example when no serial port is
// present.
constexpr int kNoPortPort = 1;

// Order of the grid's columns; it matches the header texts given to recordGrid in the constructor.
enum Column { CodeColumn, DescriptionColumn, AddressColumn, PortColumn, ColumnCount };

// Pads the looked-up title with one space on each side.
QString groupTitle(const char* source) {
    return u' ' + lookup(source) + u' ';
}

QComboBox* dropDown(QWidget* parent, const char* objectName) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(objectName));
    return list;
}

QCheckBox* enabledBox(QWidget* parent, const char* objectName) {
    auto* box = new QCheckBox(displayText("Habilitado"), parent);
    box->setObjectName(QString::fromLatin1(objectName));
    return box;
}

void fillPorts(QComboBox& list, const QStringList& names) {
    list.clear();
    list.addItems(names);
}

// A stored 3 is looked up as "COM3". When no such name is present, findText gives -1 and the list
// shows no choice, which salvaEdicao refuses if that interface is enabled.
void choosePort(QComboBox& list, int storedPort) {
    list.setCurrentIndex(list.findText(QStringLiteral("COM%1").arg(storedPort)));
}

// "COM12" gives mid(3) = "12", so 12 is stored. With no current item the result is kNoPortPort. A
// name whose tail is not a number gives 0 through toInt.
int chosenPort(const QComboBox& list) {
    return list.currentIndex() < 0 ? kNoPortPort : list.currentText().mid(kPortPrefixLength).toInt();
}

// The code is also kept in UserRole, so editSelected and deleteSelected read it from the item's
// data and not from its shown text.
void fillRow(QTableWidget& grid, int row, const db::Receiver& receiver) {
    auto* code = new QTableWidgetItem(QString::number(receiver.code));
    code->setData(Qt::UserRole, receiver.code);
    grid.setItem(row, CodeColumn, code);
    grid.setItem(row, DescriptionColumn, new QTableWidgetItem(receiver.description));
    grid.setItem(row, AddressColumn, new QTableWidgetItem(receiver.address));
    grid.setItem(row, PortColumn, new QTableWidgetItem(QString::number(receiver.port)));
}

} // namespace

// Unless replaced, the port source reads the system's ports and the settings file on every call.
// The modem kind signal is connected before the standard kind is selected, so that selection
// passes through modemKindChosen when it changes the index.
TFormConfig::TFormConfig(db::DataModule& data, ui::MessageBoxes boxes, QWidget* parent)
    : QDialog(parent), data_(data), boxes_(std::move(boxes)),
      serialPorts_([] { return link::presentSerialPorts(catalog::SettingsFile()); }),
      duration_(new QSpinBox(this)), serialEnabled_(enabledBox(this, "serialEnabled")),
      serialPort_(dropDown(this, "serialPort")), modemEnabled_(enabledBox(this, "modemEnabled")),
      modemPort_(dropDown(this, "modemPort")), modemKind_(dropDown(this, "modemKind")),
      initString_(limitedBox(this, "initString", kInitStringLength)),
      grid_(ui::recordGrid(
          this,
          {displayText("Cod"), displayText("Identificador"), displayText("Endereço"), displayText("Porta")},
          "grid")),
      remove_(ui::dialogButton(this, lookup("&Apagar"), "remove")),
      edit_(ui::dialogButton(this, lookup("&Editar"), "edit")), result_(new ui::ResultLine(this)) {
    setWindowTitle(lookup("Configuração da comunicação"));

    auto* ok = ui::dialogButton(this, lookup("&Ok"), "ok");
    auto* cancel = ui::dialogButton(this, lookup("&Cancelar"), "cancel");
    connect(ok, &QPushButton::clicked, this, &TFormConfig::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(ui::buttonRow({ok, cancel}, {}));
    layout->addWidget(connectionGroup());
    layout->addWidget(serialGroup());
    layout->addWidget(modemGroup());
    layout->addWidget(receiverGroup());
    ui::keepTitleVisible(this);

    for (const ModemKind& kind : kModemKinds)
        modemKind_->addItem(lookup(kind.text));
    connect(modemKind_, &QComboBox::currentIndexChanged, this, &TFormConfig::modemKindChosen);
    modemKind_->setCurrentIndex(kStandardModemKind);
    connect(serialEnabled_, &QCheckBox::toggled, this, &TFormConfig::enableFields);
    connect(modemEnabled_, &QCheckBox::toggled, this, &TFormConfig::enableFields);
    enableFields();
}

// The duration shows the minimum until carregaConfig loads a stored value.
QGroupBox* TFormConfig::connectionGroup() {
    duration_->setObjectName(QStringLiteral("duration"));
    duration_->setRange(db::kMinConnectionMinutes, db::kMaxConnectionMinutes);
    duration_->setValue(db::kMinConnectionMinutes);
    auto* group = new QGroupBox(groupTitle(catalog::programText("Conexão")), this);
    auto* form = new QFormLayout(group);
    form->addRow(displayText("Duração da conexão"), duration_);
    return group;
}

QGroupBox* TFormConfig::serialGroup() {
    auto* group = new QGroupBox(groupTitle(catalog::programText("Comunicação serial")), this);
    auto* form = new QFormLayout(group);
    form->addRow(serialEnabled_);
    form->addRow(displayText("Porta serial"), serialPort_);
    return group;
}

QGroupBox* TFormConfig::modemGroup() {
    auto* group = new QGroupBox(groupTitle(catalog::programText("Modem")), this);
    auto* form = new QFormLayout(group);
    form->addRow(modemEnabled_);
    form->addRow(displayText("Porta serial"), modemPort_);
    form->addRow(displayText("Fabricante"), modemKind_);
    form->addRow(displayText("Iniciação"), initString_);
    return group;
}

QGroupBox* TFormConfig::receiverGroup() {
    auto* add = ui::dialogButton(this, lookup("&Novo"), "add");
    connect(add, &QPushButton::clicked, this, &TFormConfig::startNew);
    connect(remove_, &QPushButton::clicked, this, &TFormConfig::deleteSelected);
    connect(edit_, &QPushButton::clicked, this, &TFormConfig::editSelected);
    connect(grid_, &QTableWidget::cellDoubleClicked, this, &TFormConfig::editSelected);
    // The keys belong to the grid, so Delete and Enter keep their meaning in
    // the text boxes.
    addKeyAction(grid_, QKeySequence(Qt::Key_Insert), [this] { startNew(); });
    addKeyAction(grid_, QKeySequence(Qt::Key_Delete), [this] { deleteSelected(); });
    addKeyAction(grid_, QKeySequence(Qt::Key_Return), [this] { editSelected(); });
    // Return and the keypad Enter both open the editor.
    addKeyAction(grid_, QKeySequence(Qt::Key_Enter), [this] { editSelected(); });

    auto* group = new QGroupBox(groupTitle(catalog::programText("Receptor IP")), this);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(grid_);
    layout->addWidget(result_);
    layout->addLayout(ui::buttonRow({}, {add, remove_, edit_}));
    return group;
}

// Takes effect at the next carregaConfig, which reads the source through lePortasSeriais.
void TFormConfig::setSerialPortSource(std::function<QStringList()> ports) {
    serialPorts_ = std::move(ports);
}

// Both lists get the same names. Clearing drops any earlier choice, so carregaConfig calls this
// before choosing the stored ports.
void TFormConfig::lePortasSeriais() {
    const QStringList names = serialPorts_();
    fillPorts(*serialPort_, names);
    fillPorts(*modemPort_, names);
}

// The fields change only when both the configuration and the kind were read; otherwise they keep
// what they showed. The port lists are refreshed either way.
void TFormConfig::carregaConfig() {
    lePortasSeriais();
    const std::optional<link::ModemConfig> config = db::readModemConfig(data_);
    const std::optional<int> kind = db::readModemKind(data_);
    if (config && kind) {
        duration_->setValue(config->maxConnectionMinutes);
        serialEnabled_->setChecked(config->serialEnabled);
        modemEnabled_->setChecked(config->modemEnabled);
        choosePort(*serialPort_, config->serialPort);
        choosePort(*modemPort_, config->modemPort);
        {
            // The stored text is what the modem gets, whatever the kind says.
            const QSignalBlocker quiet(modemKind_);
            modemKind_->setCurrentIndex(*kind);
        }
        initString_->setText(config->initString);
    }
    // Runs whether or not anything was read, so the port, kind and init fields follow the two
    // check boxes.
    enableFields();
}

// An index outside the kinds, such as -1, is ignored. A kind with no init command leaves the
// current text alone, so a hand-typed string survives choosing it.
void TFormConfig::modemKindChosen(int index) {
    if (index < 0 || index >= int(kModemKinds.size())) return;
    if (const char* command = kModemKinds.at(std::size_t(index)).initCommand)
        initString_->setText(QString::fromLatin1(command));
}

void TFormConfig::enableFields() {
    serialPort_->setEnabled(serialEnabled_->isChecked());
    const bool modem = modemEnabled_->isChecked();
    modemPort_->setEnabled(modem);
    modemKind_->setEnabled(modem);
    initString_->setEnabled(modem);
}

// Both port checks run, and if both fail only the modem message is shown, since it is assigned
// last. The port of a disabled interface is still written, as kNoPortPort when none is chosen. A
// kind index of -1 is written as kCustomModemKind.
bool TFormConfig::salvaEdicao() {
    QString error;
    if (serialEnabled_->isChecked() && serialPort_->currentIndex() < 0)
        error = lookup("Selecione a porta serial");
    if (modemEnabled_->isChecked() && modemPort_->currentIndex() < 0)
        error = lookup("Selecione a porta serial do modem");
    if (error.isEmpty()) {
        link::ModemConfig config;
        config.maxConnectionMinutes = duration_->value();
        config.serialEnabled = serialEnabled_->isChecked();
        config.serialPort = chosenPort(*serialPort_);
        config.modemEnabled = modemEnabled_->isChecked();
        config.modemPort = chosenPort(*modemPort_);
        config.initString = initString_->text();
        const int kind = modemKind_->currentIndex() < 0 ? kCustomModemKind : modemKind_->currentIndex();
        if (!db::saveModemConfig(data_, config, kind))
            error = lookup("Não foi possível salvar informações da configuração do modem");
    }
    if (error.isEmpty()) return true;
    boxes_.tell(this, lookup("Erro"), error, ui::MessageIcon::Critical);
    return false;
}

void TFormConfig::confirm() {
    if (salvaEdicao()) accept();
}

// A failed read is shown as an empty list, which disables Apagar and Editar. The first row is
// selected whenever there is one.
void TFormConfig::carregaItens() {
    const QList<db::Receiver> receivers = db::listReceivers(data_).value_or(QList<db::Receiver>());
    grid_->setRowCount(int(receivers.size()));
    for (int row = 0; row < receivers.size(); ++row)
        fillRow(*grid_, row, receivers.at(row));
    ui::fitColumns(*grid_);
    if (!receivers.isEmpty()) grid_->selectRow(0);
    remove_->setEnabled(!receivers.isEmpty());
    edit_->setEnabled(!receivers.isEmpty());
}

// The enabled state of Editar stands for "the grid has rows", so an empty grid gives -1 whatever
// the grid reports as selected.
int TFormConfig::selectedRow() const {
    return edit_->isEnabled() ? ui::selectedGridRow(*grid_) : -1;
}

// The editor is told whether it edits the first receiver. The whole grid is reloaded after a save,
// since the new row's place is not known here.
void TFormConfig::startNew() {
    result_->clearResult();
    TFormEdRecIP editor(data_, boxes_, this);
    editor.startNew(grid_->rowCount() == 0);
    if (editor.exec() == QDialog::Accepted) carregaItens();
}

// Only the edited row is refreshed, from a fresh read by the saved code. If that read fails the
// row keeps its old text, and if load fails the editor is never shown.
void TFormConfig::editSelected() {
    result_->clearResult();
    const int row = selectedRow();
    if (row < 0) return;
    TFormEdRecIP editor(data_, boxes_, this);
    if (!editor.load(grid_->item(row, CodeColumn)->data(Qt::UserRole).toInt())) return;
    if (editor.exec() != QDialog::Accepted) return;
    if (const std::optional<db::Receiver> saved = db::readReceiver(data_, editor.savedCode()))
        fillRow(*grid_, row, *saved);
}

// The question reads, for a receiver described as "Central", "Confirma exclusão de Central ?".
// When the removal fails its message is shown and the grid stays as it was. On success the grid is
// reloaded before the result line names the removed receiver.
void TFormConfig::deleteSelected() {
    result_->clearResult();
    const int row = selectedRow();
    if (row < 0) return;
    const QString description = grid_->item(row, DescriptionColumn)->text();
    const QString question = lookup("Confirma exclusão de") + u' ' + description + QStringLiteral(" ?");
    if (!boxes_.ask(this, lookup("Confirmação"), question)) return;
    const db::RemoveOutcome outcome =
        db::removeReceiver(data_, grid_->item(row, CodeColumn)->data(Qt::UserRole).toInt());
    if (!outcome.removed) {
        boxes_.tell(this, lookup("Erro"), outcome.message, ui::MessageIcon::Critical);
        return;
    }
    carregaItens();
    result_->report(ui::removedText(catalog::programText("Receptor excluído"), description));
}

} // namespace vxp::app
