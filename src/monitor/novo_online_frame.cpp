#include "monitor/novo_online_frame.h"

#include "catalog/language.h"
#include "catalog/program_folder.h"
#include "db/data_module.h"
#include "db/history.h"
#include "monitor/cell_painting.h"
#include "monitor/output_lamps.h"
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

constexpr int kDeviceRows = 4;
constexpr int kOutputsInARow = 7;
constexpr int kNameColumnWidth = 98;
constexpr int kStateColumnWidth = 32;
// Bytes of a logged reply, from its command byte on.
constexpr qsizetype kLoggedStatusBytes = 36;
constexpr qsizetype kLoggedBusBytes = 4;
constexpr std::uint8_t kStatusReply = 23;
constexpr std::uint8_t kBusReply = 35;

QString partitionLetter(int index) {
    return QString(QChar('A' + index));
}

void showDevice(QTableWidget& grid, int row, int column, Flag present) {
    showPresence(grid, row, column, present == Flag::Set, Qt::AlignCenter);
}

} // namespace

NovoOnlineFrame::NovoOnlineFrame(const link::Clock& clock, db::DataModule& data, editor::WorkingCopy& copy,
                                 online::ConnectedPanel& panel, QWidget* parent)
    : PanelOnlineFrame(clock, data, copy, panel, parent), busPage_(new QWidget(this)),
      devices_(new QTableWidget(kDeviceRows, 4, busPage_)),
      scanButton_(new QPushButton(catalog::lookup("Procurar novos dispositivos"), busPage_)) {
    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("gbParticoes"));
    auto* grid = new QGridLayout(group);
    for (int i = 0; i < kPartitions; ++i) {
        const QString letter = partitionLetter(i);
        lamps_[static_cast<std::size_t>(i)] =
            new Lamp(letter, QStringLiteral("lampParticao") + letter, group);
        auto* partition = new QCheckBox(group);
        partition->setObjectName(QStringLiteral("cbParticao") + letter);
        auto* stay = new QCheckBox(group);
        stay->setObjectName(QStringLiteral("cbStayParticao") + letter);
        partitions_[static_cast<std::size_t>(i)] = partition;
        stays_[static_cast<std::size_t>(i)] = stay;
        grid->addWidget(lamps_[static_cast<std::size_t>(i)], i, 0);
        grid->addWidget(partition, i, 1);
        grid->addWidget(stay, i, 2);
    }
    armButton().setText(catalog::lookup("Alterar estado"));
    grid->addWidget(&armButton(), kPartitions, 0, 1, 3);
    addControls(group);

    auto* outputs = static_cast<QBoxLayout*>(outputsGroup().layout());
    // Rows of equal slots, so that the switches line up in columns.
    QBoxLayout* row = nullptr;
    for (int output = 1; output <= kOutputs; ++output) {
        if ((output - 1) % kOutputsInARow == 0) {
            row = new QHBoxLayout;
            outputs->addLayout(row);
        }
        OutputSwitch* output_switch = addOutputSwitch(output, *row);
        row->setStretchFactor(output_switch, 1);
        outputs_[static_cast<std::size_t>(output - 1)] = output_switch;
    }
    row->addStretch(kOutputsInARow - kOutputs % kOutputsInARow);
    addWideControls(&outputsGroup());

    devices_->setObjectName(QStringLiteral("gridDispositivos"));
    devices_->horizontalHeader()->hide();
    devices_->verticalHeader()->hide();
    devices_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    devices_->setSelectionMode(QAbstractItemView::NoSelection);
    for (int column = 0; column < 4; ++column)
        devices_->setColumnWidth(column, column % 2 == 0 ? kNameColumnWidth : kStateColumnWidth);
    for (int row = 0; row < kDeviceRows; ++row) {
        devices_->setItem(row, 0, new QTableWidgetItem(QStringLiteral("TK500 LCD %1").arg(row + 1)));
        devices_->setItem(row, 2, new QTableWidgetItem(QStringLiteral("RXV48 %1").arg(row + 1)));
        showDevice(*devices_, row, 1, Flag::Clear);
        showDevice(*devices_, row, 3, Flag::Clear);
    }
    scanButton_->setObjectName(QStringLiteral("btnVarredura"));
    auto* busLayout = new QVBoxLayout(busPage_);
    busLayout->addWidget(devices_);
    busLayout->addWidget(scanButton_);
    addPage(busPage_, catalog::lookup("Barramento"));

    connect(scanButton_, &QPushButton::clicked, this, [this] {
        scanButton_->setEnabled(false);
        scanAwaited_ = true;
        queue(online::busScanCommand());
        if (loop()) loop()->scheduleBusRereads();
    });
}

void NovoOnlineFrame::setBusPageShown(bool shown) {
    busPageVisible_ = shown;
    pages().setTabVisible(pages().indexOf(busPage_), shown);
    scanButton_->setEnabled(shown && manualBusScan_ && !scanAwaited_);
}

std::optional<online::OperatorCommand> NovoOnlineFrame::armCommand() {
    std::uint8_t mask = 0;
    for (int i = 0; i < kPartitions; ++i) {
        if (partitions_[static_cast<std::size_t>(i)]->isChecked())
            mask = static_cast<std::uint8_t>(mask | 1 << i);
        if (stays_[static_cast<std::size_t>(i)]->isChecked())
            mask = static_cast<std::uint8_t>(mask | 1 << (i + 4));
    }
    // An empty mask arms and disarms nothing; sent, it would still be
    // recorded as an arming or a disarming.
    if (mask == 0) {
        showMessage({catalog::lookup("Aviso"), catalog::lookup("Marque o que deseja ativar ou desativar.")});
        return std::nullopt;
    }
    return online::armMaskCommand(mask, partitioned_, anyArmed_);
}

void NovoOnlineFrame::prepareFrameControls() {
    log_ = std::make_unique<OnlineLog>(
        catalog::programFolder(), db::clientName(data(), clientCode()),
        data().settingsFile().readBool(QStringLiteral("Comunicacao"), QStringLiteral("Log"), false));
    scanAwaited_ = false;
    setBusPageShown(online::firmwareTextAtLeast(panel().firmware, u"3.8"));
}

void NovoOnlineFrame::showPartitioning() {
    partitioned_ = partitionSettings().partitioned;
    const online::NovoArmControls controls = online::novoArmControls(partitioned_, model(), panel().firmware);
    for (int i = 0; i < kPartitions; ++i) {
        QCheckBox* partition = partitions_[static_cast<std::size_t>(i)];
        QCheckBox* stay = stays_[static_cast<std::size_t>(i)];
        const QString letter = partitionLetter(i);
        bool partitionShown = false;
        bool stayShown = false;
        switch (controls.layout) {
        case online::NovoArmLayout::Partitions:
            partitionShown = true;
            stayShown = controls.stayBoxes;
            partition->setText(catalog::lookup(QStringLiteral("Partição ") + letter));
            stay->setText(catalog::lookup(QStringLiteral("Stay Partição ") + letter));
            break;
        case online::NovoArmLayout::Single:
            partitionShown = stayShown = i == 0;
            partition->setText(catalog::lookup("Completo"));
            stay->setText(catalog::lookup("Stay"));
            break;
        case online::NovoArmLayout::None:
            break;
        }
        partition->setVisible(partitionShown);
        partition->setEnabled(partitionShown);
        stay->setVisible(stayShown);
        stay->setEnabled(stayShown);
        if (!partitionShown) partition->setChecked(false);
        if (!stayShown) stay->setChecked(false);
    }
}

void NovoOnlineFrame::showArmState(const online::GeneralStatus& status) {
    for (std::size_t i = 0; i < lamps_.size(); ++i) {
        const Flag lamp = flagAt(status.partitionsArmed, i);
        if (lamp != Flag::Unknown) lamps_[i]->setLit(lamp == Flag::Set);
    }
    const Flag any = online::anyOfFirstFourArmed(status.partitionsArmed);
    if (any != Flag::Unknown) anyArmed_ = any == Flag::Set;
    armButton().setEnabled(pendingRequest() != online::command::Arm);
}

void NovoOnlineFrame::showOutputs(const online::Flags& pgm) {
    for (std::size_t i = 0; i < pgm.size() && i < outputs_.size(); ++i)
        if (pgm[i] != Flag::Unknown) outputs_[i]->showState(pgm[i] == Flag::Set);
}

void NovoOnlineFrame::replyTaken(const link::QueuedReply& reply) {
    if (!log_) return;
    if (reply.tag == kStatusReply)
        log_->write(QStringLiteral("Tratando status"), reply.data.mid(1, kLoggedStatusBytes));
    if (reply.tag == kBusReply)
        log_->write(QStringLiteral("Tratando barramento"), reply.data.mid(1, kLoggedBusBytes));
}

void NovoOnlineFrame::showStatusExtras(const online::GeneralStatus& status) {
    constexpr std::size_t kFirstStatusOutput = 4;
    if (log_) log_->write(QStringLiteral("Status PGM"));
    for (std::size_t i = 0; i < status.pgmOutputs.size() && kFirstStatusOutput - 1 + i < outputs_.size(); ++i)
        if (status.pgmOutputs[i] != Flag::Unknown)
            outputs_[kFirstStatusOutput - 1 + i]->showState(status.pgmOutputs[i] == Flag::Set);
    if (log_) log_->write(QStringLiteral("Fim tratando status"));
    if (busPageVisible_) scanButton_->setEnabled(manualBusScan_ && !scanAwaited_);
}

void NovoOnlineFrame::frameCommandAnswered(std::uint8_t code) {
    if (code != online::command::BusScan) return;
    scanAwaited_ = false;
    scanButton_->setEnabled(true);
}

void NovoOnlineFrame::busPageShown() {
    setBusPageShown(true);
}

void NovoOnlineFrame::busDevicesReceived(const online::BusDevices& devices) {
    devices_->setUpdatesEnabled(false);
    for (int row = 0; row < kDeviceRows; ++row) {
        showDevice(*devices_, row, 1, flagAt(devices.keypads, static_cast<std::size_t>(row)));
        showDevice(*devices_, row, 3, flagAt(devices.receivers, static_cast<std::size_t>(row)));
    }
    devices_->setUpdatesEnabled(true);
}

} // namespace vxp::monitor
