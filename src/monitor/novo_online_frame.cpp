/*
 * Online frame of the Novo model: partitions A-D with arm and stay check boxes, 19 PGM output
 * switches in rows of seven, and a bus page listing four keypads and four receivers.
 * PanelOnlineFrame calls its overrides. showPartitioning decides which boxes show, from the
 * partitioning, the model and the firmware. The status and bus overrides update the lamps,
 * switches and bus cells. replyTaken copies status and bus replies to the online log opened in
 * prepareFrameControls.
 */
#include "monitor/novo_online_frame.h"

#include "catalog/language.h"
#include "monitor/bus_devices_page.h"
#include "monitor/large_bus_grid.h"
#include "monitor/output_lamps.h"
#include "monitor/partition_lamps.h"
#include "online/status_texts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>

namespace vxp::monitor {

using online::Flag;

namespace {

constexpr int kDeviceRows = 4;
constexpr int kOutputsInARow = 7;
// Four columns, as the constructor fills them: keypad label, keypad state, receiver label,
// receiver state.
constexpr BusGridShape kBusGrid{4, kDeviceRows, 98, 32, Qt::AlignCenter};
// Bytes of a logged reply, from its command byte on.
constexpr qsizetype kLoggedStatusBytes = 36;
constexpr qsizetype kLoggedBusBytes = 4;
// The reply tags that replyTaken writes to the log.
constexpr std::uint8_t kStatusReply = 23;
constexpr std::uint8_t kBusReply = 35;
// The check boxes of each partition: arm it, arm it in stay mode.
constexpr int kArmBoxes = 0;
constexpr int kStayBoxes = 1;

// Index 0 gives "A" and index 3 gives "D".
QString partitionLetter(int index) {
    return QString(QChar('A' + index));
}

} // namespace

TFrameOnlineNovo::TFrameOnlineNovo(const link::Clock& clock, db::DataModule& data, editor::WorkingCopy& copy,
                                   online::ConnectedPanel& panel, QWidget* parent)
    : PanelOnlineFrame(clock, data, copy, panel, parent),
      partitions_(new PartitionLamps(QString(), {"A", "B", "C", "D"}, {"cbParticao", "cbStayParticao"},
                                     armButton(), this)),
      busPage_(new BusDevicesPage(kBusGrid, QString(), this)) {
    addControls(partitions_);

    // The outputs group is expected to have a box layout, so rows of switches can be stacked in
    // it.
    auto* outputs = static_cast<QBoxLayout*>(outputsGroup().layout());
    // Rows of equal slots, so that the switches line up in columns.
    QBoxLayout* row = nullptr;
    for (int output = 1; output <= kOutputs; ++output) {
        // A new row starts at outputs 1, 8 and 15.
        if ((output - 1) % kOutputsInARow == 0) {
            row = new QHBoxLayout;
            outputs->addLayout(row);
        }
        OutputSwitch* output_switch = addOutputSwitch(output, *row);
        row->setStretchFactor(output_switch, 1);
        outputs_[static_cast<std::size_t>(output - 1)] = output_switch;
    }
    // 19 outputs make rows of 7, 7 and 5. The last row gets a stretch of 7 - 19 % 7 = 2, which
    // fills its two empty slots so its switches keep the full rows' slot width.
    row->addStretch(kOutputsInARow - kOutputs % kOutputsInARow);
    addWideControls(&outputsGroup());

    QTableWidget& devices = busPage_->grid();
    for (int row = 0; row < kDeviceRows; ++row) {
        // Labels go in columns 0 and 2; the state cells in columns 1 and 3 start as absent until a
        // bus reply arrives.
        devices.setItem(row, 0, new QTableWidgetItem(QStringLiteral("TK500 LCD %1").arg(row + 1)));
        devices.setItem(row, 2, new QTableWidgetItem(QStringLiteral("RXV48 %1").arg(row + 1)));
        busPage_->showDevice(row, 1, false);
        busPage_->showDevice(row, 3, false);
    }
    addBusPage(busPage_);
}

std::optional<online::OperatorCommand> TFrameOnlineNovo::armCommand() {
    // Partitions A-D in bits 0-3, their stay arming in bits 4-7; an empty mask arms nothing.
    return partitionArmCommand(*partitions_, partitioned_, false);
}

void TFrameOnlineNovo::prepareFrameControls() {
    // Each preparation replaces the previous connection's log.
    log_ = openOnlineLog();
    // The bus page is prepared differently depending on whether the firmware text is at least 3.8.
    prepareBusPage(online::firmwareTextAtLeast(panel().firmware, u"3.8"));
}

void TFrameOnlineNovo::showPartitioning() {
    // Kept for armCommand, which passes it on when building the arm command.
    partitioned_ = partitionSettings().partitioned;
    const online::NovoArmControls controls = online::novoArmControls(partitioned_, model(), panel().firmware);
    for (int i = 0; i < kPartitions; ++i) {
        QCheckBox& partition = partitions_->box(kArmBoxes, i);
        QCheckBox& stay = partitions_->box(kStayBoxes, i);
        const QString letter = partitionLetter(i);
        bool partitionShown = false;
        bool stayShown = false;
        switch (controls.layout) {
        case online::NovoArmLayout::Partitions:
            partitionShown = true;
            stayShown = controls.stayBoxes;
            partition.setText(catalog::lookup(QStringLiteral("Partição ") + letter));
            stay.setText(catalog::lookup(QStringLiteral("Stay Partição ") + letter));
            break;
        case online::NovoArmLayout::Single:
            // In the single layout only the first pair shows, captioned for the whole panel rather
            // than a partition.
            partitionShown = stayShown = i == 0;
            partition.setText(catalog::lookup("Completo"));
            stay.setText(catalog::lookup("Stay"));
            break;
        case online::NovoArmLayout::None:
            break;
        }
        partition.setVisible(partitionShown);
        partition.setEnabled(partitionShown);
        stay.setVisible(stayShown);
        stay.setEnabled(stayShown);
        // A hidden box is unchecked, so a box hidden by a change of layout keeps no tick from
        // before.
        if (!partitionShown) partition.setChecked(false);
        if (!stayShown) stay.setChecked(false);
    }
}

void TFrameOnlineNovo::showArmState(const online::GeneralStatus& status) {
    partitions_->showArmed(status.partitionsArmed);
}

void TFrameOnlineNovo::showOutputs(const online::Flags& pgm) {
    // An unknown flag leaves its switch as it was, and flags beyond the 19 switches are ignored.
    for (std::size_t i = 0; i < pgm.size() && i < outputs_.size(); ++i)
        if (pgm[i] != Flag::Unknown) outputs_[i]->showState(pgm[i] == Flag::Set);
}

void TFrameOnlineNovo::replyTaken(const link::QueuedReply& reply) {
    // Before prepareFrameControls has opened a log, replies are not logged.
    if (!log_) return;
    if (reply.tag == kStatusReply)
        log_->write(QStringLiteral("Tratando status"), reply.data.mid(1, kLoggedStatusBytes));
    if (reply.tag == kBusReply)
        log_->write(QStringLiteral("Tratando barramento"), reply.data.mid(1, kLoggedBusBytes));
}

void TFrameOnlineNovo::showStatusExtras(const online::GeneralStatus& status) {
    // The status reply's PGM flags begin at output 4: flag 0 drives outputs_[3] and flag 15 drives
    // outputs_[18]. The loop bound stops any flag past output 19.
    constexpr std::size_t kFirstStatusOutput = 4;
    if (log_) log_->write(QStringLiteral("Status PGM"));
    for (std::size_t i = 0; i < status.pgmOutputs.size() && kFirstStatusOutput - 1 + i < outputs_.size(); ++i)
        if (status.pgmOutputs[i] != Flag::Unknown)
            outputs_[kFirstStatusOutput - 1 + i]->showState(status.pgmOutputs[i] == Flag::Set);
    if (log_) log_->write(QStringLiteral("Fim tratando status"));
}

void TFrameOnlineNovo::busDevicesReceived(const online::BusDevices& devices) {
    // A device the reply does not cover shows as absent.
    const auto present = [](const online::Flags& flags, int row) {
        // A row the reply does not reach, and an unknown flag, both show as Clear.
        return flagAt(flags, static_cast<std::size_t>(row)) == Flag::Set ? Flag::Set : Flag::Clear;
    };
    std::vector<BusGridCell> cells;
    for (int row = 0; row < kDeviceRows; ++row) {
        cells.push_back({row, 1, QString(), present(devices.keypads, row)});
        cells.push_back({row, 3, QString(), present(devices.receivers, row)});
    }
    // Only the state columns 1 and 3 are sent; the label cells stay as the constructor set them.
    busPage_->showDevices(cells);
}

} // namespace vxp::monitor
