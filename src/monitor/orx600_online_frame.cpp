#include "monitor/orx600_online_frame.h"

#include "catalog/language.h"
#include "catalog/program_folder.h"
#include "db/data_module.h"
#include "db/history.h"
#include "monitor/cell_painting.h"
#include "monitor/firmware_download_page.h"
#include "monitor/large_bus_grid.h"
#include "monitor/output_lamps.h"
#include "online/arm_controls.h"
#include "online/remote_commands.h"
#include "online/status_texts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vxp::monitor {

using online::Flag;

namespace {

constexpr int kLabelColumnWidth = 90;
constexpr int kStateColumnWidth = 28;
constexpr int kLampOnlyWidth = 12;
constexpr int kCaptionedLampWidth = 80;
// Bytes of a logged status reply, from its command byte on.
constexpr qsizetype kLoggedStatusBytes = 84;
constexpr std::uint8_t kStatusReply = 23;
// Outputs of the frame as pgmCommand numbers them.
constexpr int kFirstExpanderOutput = 2;
constexpr int kFirstWirelessOutput = 18;

constexpr const char* kPartitionCaptions[] = {
    catalog::programText("Partição A"), catalog::programText("Partição B"),
    catalog::programText("Partição C"), catalog::programText("Partição D"),
    catalog::programText("Partição E"), catalog::programText("Partição F"),
    catalog::programText("Partição G"), catalog::programText("Partição H"),
};

QString partitionCaption(int index) {
    return catalog::lookup(kPartitionCaptions[index]);
}

// Group captions of this frame have one blank on each side.
QString framed(const QString& caption) {
    return u' ' + caption + u' ';
}

} // namespace

TFrameOnlineORX600::TFrameOnlineORX600(const link::Clock& clock, db::DataModule& data,
                                       editor::WorkingCopy& copy, online::ConnectedPanel& panel,
                                       QWidget* parent)
    : PanelOnlineFrame(clock, data, copy, panel, parent), firmwarePage_(new FirmwareDownloadPage(this)) {
    pages().setTabText(0, catalog::lookup("Zonas/Problemas/Calendário"));
    addPage(buildPgmPage(), catalog::lookup("PGM / Status"));
    busPage_ = buildBusPage();
    addPage(busPage_, catalog::lookup("Barramento"));
    addPage(firmwarePage_, catalog::lookup("Firmware"));

    connect(&pages(), &QTabWidget::currentChanged, this, [this](int index) {
        if (loop()) loop()->setFirmwarePageShown(pages().widget(index) == firmwarePage_);
    });
    connect(firmwarePage_, &FirmwareDownloadPage::downloadRequested, this,
            [this] { queue(online::firmwareDownloadCommand()); });
}

QWidget* TFrameOnlineORX600::buildPgmPage() {
    auto* page = new QWidget(this);
    auto* status = new QGroupBox(framed(catalog::lookup("Status do sistema")), page);
    status->setObjectName(QStringLiteral("gbParticoes"));
    auto* partitions = new QGridLayout(status);
    for (int i = 0; i < kPartitions; ++i) {
        const QString letter(QChar('A' + i));
        auto* lamp = new Lamp(partitionCaption(i), QStringLiteral("lampParticao") + letter, status);
        auto* box = new QCheckBox(partitionCaption(i), status);
        box->setObjectName(QStringLiteral("cbParticao") + letter);
        lamps_[static_cast<std::size_t>(i)] = lamp;
        partitionBoxes_[static_cast<std::size_t>(i)] = box;
        partitions->addWidget(lamp, i, 0);
        partitions->addWidget(box, i, 1);
    }
    armButton().setText(catalog::lookup("Alterar estado"));
    partitions->addWidget(&armButton(), kPartitions, 0, 1, 2);

    QGroupBox& outputs = outputsGroup();
    outputs.setTitle(framed(catalog::lookup("Sirene e PGMs")));
    outputs.setParent(page);
    auto* outputRows = static_cast<QBoxLayout*>(outputs.layout());
    auto* centralRow = new QHBoxLayout;
    centralLamp_ = new Lamp(QStringLiteral("PGM"), QStringLiteral("lampPgmCentral"), &outputs);
    centralButton_ =
        outputButton(catalog::lookup("PGM da central"), QStringLiteral("btnPgmCentral"), 1, &outputs);
    centralRow->addWidget(centralLamp_);
    centralRow->addWidget(centralButton_);
    outputRows->addLayout(centralRow);
    auto* expanders = new QGridLayout;
    for (int n = 1; n <= kExpanderOutputs; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        expanderLamps_[i] = new Lamp(QString(), QStringLiteral("lampPgmMpx%1").arg(n), &outputs);
        expanderButtons_[i] =
            outputButton(catalog::lookup("PGM%1 do MPX%2").arg((n - 1) % 4 + 1).arg((n - 1) / 4 + 1),
                         QStringLiteral("btnPgmMpx%1").arg(n), kFirstExpanderOutput + n - 1, &outputs);
        expanders->addWidget(expanderLamps_[i], (n - 1) / 2, (n - 1) % 2 * 2);
        expanders->addWidget(expanderButtons_[i], (n - 1) / 2, (n - 1) % 2 * 2 + 1);
    }
    outputRows->addLayout(expanders);

    auto* wireless = new QGroupBox(framed(catalog::lookup("PGMs sem fio")), page);
    auto* wirelessGrid = new QGridLayout(wireless);
    for (int n = 1; n <= kWirelessOutputs; ++n) {
        auto* button = outputButton(catalog::lookup("PGM SF %1").arg(n), QStringLiteral("btnPgmSf%1").arg(n),
                                    kFirstWirelessOutput + n - 1, wireless);
        wirelessButtons_[static_cast<std::size_t>(n - 1)] = button;
        wirelessGrid->addWidget(button, (n - 1) / 3, (n - 1) % 3);
    }

    auto* layout = new QHBoxLayout(page);
    layout->addWidget(status);
    layout->addWidget(&outputs);
    layout->addWidget(wireless);
    return page;
}

QWidget* TFrameOnlineORX600::buildBusPage() {
    auto* page = new QWidget(this);
    auto* group = new QGroupBox(framed(catalog::lookup("Dispositivos presentes no barramento")), page);
    devices_ = new QTableWidget(kLargeBusRows, kLargeBusColumns, group);
    devices_->setObjectName(QStringLiteral("gridDispositivos"));
    devices_->horizontalHeader()->hide();
    devices_->verticalHeader()->hide();
    devices_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    devices_->setSelectionMode(QAbstractItemView::NoSelection);
    for (int column = 0; column < kLargeBusColumns; ++column)
        devices_->setColumnWidth(column, column % 2 == 0 ? kLabelColumnWidth : kStateColumnWidth);
    scanButton_ = new QPushButton(catalog::lookup("Procurar novos dispositivos"), group);
    scanButton_->setObjectName(QStringLiteral("btnVarredura"));
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(devices_);
    groupLayout->addWidget(scanButton_);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(group);

    connect(scanButton_, &QPushButton::clicked, this, [this] {
        scanButton_->setEnabled(false);
        scanAwaited_ = true;
        queue(online::busScanCommand());
        if (loop()) loop()->scheduleBusRereads();
    });
    return page;
}

QPushButton* TFrameOnlineORX600::outputButton(const QString& caption, const QString& name, int output,
                                              QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    connect(button, &QPushButton::clicked, this, [this, button, output] {
        const auto command = online::pgmCommand(frameKind(), model(), panel().firmware, output);
        if (!command) return;
        button->setEnabled(false);
        queue(*command);
    });
    return button;
}

void TFrameOnlineORX600::setBusPageShown(bool shown) {
    busPageVisible_ = shown;
    const int tab = pages().indexOf(busPage_);
    pages().setTabVisible(tab, shown);
    pages().setTabEnabled(tab, shown);
    busPage_->setEnabled(shown);
    scanButton_->setEnabled(shown && manualBusScan_ && !scanAwaited_);
}

std::optional<online::OperatorCommand> TFrameOnlineORX600::armCommand() {
    std::uint8_t mask = 0;
    for (int i = 0; i < kPartitions; ++i)
        if (partitionBoxes_[static_cast<std::size_t>(i)]->isChecked())
            mask = static_cast<std::uint8_t>(mask | 1 << i);
    // Partitioned, an empty mask arms and disarms nothing; sent, it would
    // still be recorded. Unpartitioned the panel takes the empty mask as the
    // whole panel.
    if (partitioned_ && mask == 0) {
        showMessage({catalog::lookup("Aviso"), catalog::lookup("Marque o que deseja ativar ou desativar.")});
        return std::nullopt;
    }
    return online::armMaskCommand(mask, partitioned_, anyArmed_);
}

void TFrameOnlineORX600::prepareFrameControls() {
    log_ = std::make_unique<OnlineLog>(
        catalog::programFolder(), db::clientName(data(), clientCode()),
        data().settingsFile().readBool(QStringLiteral("Comunicacao"), QStringLiteral("Log"), false));
    centralButton_->setEnabled(false);
    for (QPushButton* button : expanderButtons_)
        button->setEnabled(true);
    for (QPushButton* button : wirelessButtons_)
        button->setEnabled(true);
    scanAwaited_ = false;
    devices_->clearContents();
    for (const BusGridCell& cell : largeBusLabels()) {
        auto* item = new QTableWidgetItem(cell.label);
        item->setTextAlignment(Qt::AlignCenter);
        devices_->setItem(cell.row, cell.column, item);
    }
    setBusPageShown(online::firmwareTextAtLeast(panel().firmware, u"1.8"));
    if (loop()) loop()->setFirmwarePageShown(false);
    firmwarePage_->reset();
}

void TFrameOnlineORX600::showPartitioning() {
    const online::LargePartitionControls controls = partitions_.controls();
    partitioned_ = controls.partitioned;
    for (int i = 0; i < kPartitions; ++i) {
        const auto at = static_cast<std::size_t>(i);
        QCheckBox* box = partitionBoxes_[at];
        box->setVisible(partitioned_);
        box->setEnabled(controls.enabled[at]);
        box->setText(partitionCaption(i));
        if (!controls.enabled[at]) box->setChecked(false);
        lamps_[at]->setText(partitioned_ ? QString() : partitionCaption(i));
        lamps_[at]->setFixedWidth(partitioned_ ? kLampOnlyWidth : kCaptionedLampWidth);
    }
}

void TFrameOnlineORX600::showArmState(const online::GeneralStatus& status) {
    for (std::size_t i = 0; i < lamps_.size(); ++i) {
        const Flag lamp = flagAt(status.partitionsArmed, i);
        if (lamp != Flag::Unknown) lamps_[i]->setLit(lamp == Flag::Set);
    }
    const Flag any = online::anyOfFirstFourArmed(status.partitionsArmed);
    if (any != Flag::Unknown) anyArmed_ = any == Flag::Set;
    armButton().setEnabled(pendingRequest() != online::command::Arm);
}

void TFrameOnlineORX600::showOutputs(const online::Flags& pgm) {
    const Flag central = flagAt(pgm, 0);
    if (central != Flag::Unknown) centralLamp_->setLit(central == Flag::Set);
    centralButton_->setEnabled(true);
}

void TFrameOnlineORX600::showStatusExtras(const online::GeneralStatus& status) {
    for (std::size_t i = 0; i < expanderLamps_.size(); ++i) {
        const Flag lamp = flagAt(status.pgmOutputs, i);
        if (lamp != Flag::Unknown) expanderLamps_[i]->setLit(lamp == Flag::Set);
    }
    if (busPageVisible_) scanButton_->setEnabled(manualBusScan_ && !scanAwaited_);
}

void TFrameOnlineORX600::frameCommandAnswered(std::uint8_t code) {
    if (code == online::command::BusScan) {
        scanAwaited_ = false;
        scanButton_->setEnabled(true);
        return;
    }
    // The expander and wireless buttons wait for the reply to their own switch.
    const int output = code - online::command::FirstPgm + 1;
    if (output >= kFirstExpanderOutput && output < kFirstWirelessOutput)
        expanderButtons_[static_cast<std::size_t>(output - kFirstExpanderOutput)]->setEnabled(true);
    else if (output >= kFirstWirelessOutput && output < kFirstWirelessOutput + kWirelessOutputs)
        wirelessButtons_[static_cast<std::size_t>(output - kFirstWirelessOutput)]->setEnabled(true);
}

void TFrameOnlineORX600::busPageShown() {
    setBusPageShown(true);
}

void TFrameOnlineORX600::busDevicesReceived(const online::BusDevices& devices) {
    devices_->setUpdatesEnabled(false);
    for (const BusGridCell& cell : largeBusStates(devices))
        if (cell.present != Flag::Unknown)
            showPresence(*devices_, cell.row, cell.column, cell.present == Flag::Set,
                         Qt::AlignLeft | Qt::AlignVCenter);
    devices_->setUpdatesEnabled(true);
}

void TFrameOnlineORX600::downloadProgressReceived(const online::DownloadProgress& progress) {
    firmwarePage_->showProgress(progress);
}

void TFrameOnlineORX600::replyTaken(const link::QueuedReply& reply) {
    if (log_ && reply.tag == kStatusReply)
        log_->write(QStringLiteral("Tratando status"), reply.data.mid(1, kLoggedStatusBytes),
                    OnlineLog::BytesAt::NextLine);
}

} // namespace vxp::monitor
