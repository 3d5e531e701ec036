/*
 * Builds the large panel's online frame on top of PanelOnlineFrame: the constructor adds the
 * PGM/status, bus and firmware pages after the base's status page, and the overrides the base
 * calls fill them from the panel's replies. Partition check boxes and lamps live in
 * PartitionLamps, while the 32 output switches sit in outputs_ by output number, so that status
 * replies and command answers can find them. showPartitioning reads partitions_ to decide whether
 * the boxes show, armCommand reads the checked boxes, and replyTaken writes status replies to the
 * log opened on each preparation.
 */
#include "monitor/orx600_online_frame.h"

#include "catalog/language.h"
#include "monitor/bus_devices_page.h"
#include "monitor/firmware_download_page.h"
#include "monitor/large_bus_grid.h"
#include "monitor/large_status_page.h"
#include "monitor/output_lamps.h"
#include "monitor/partition_lamps.h"
#include "online/remote_commands.h"
#include "online/status_texts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vxp::monitor {

using online::Flag;

namespace {

constexpr BusGridShape kBusGrid{kLargeBusColumns, kLargeBusRows, 90, 28, Qt::AlignLeft | Qt::AlignVCenter};
// A lamp beside its partition's check box carries no caption and needs only this narrow width;
// unpartitioned, the lamp carries the caption and takes the wider one.
constexpr int kLampOnlyWidth = 12;
constexpr int kCaptionedLampWidth = 80;
// Bytes of a logged status reply, from its command byte on.
constexpr qsizetype kLoggedStatusBytes = 84;
// Tag of the queued reply that replyTaken logs; replies with any other tag go unlogged.
constexpr std::uint8_t kStatusReply = 23;
// Output numbers: 1 is the panel's PGM, 2-17 the sixteen expander PGMs and 18-32 the wireless
// ones; expanders are laid out two to a row, wireless three.
constexpr int kPanelOutput = 1;
constexpr int kFirstExpanderOutput = 2;
constexpr int kFirstWirelessOutput = 18;
constexpr int kExpanderOutputsInARow = 2;
constexpr int kWirelessOutputsInARow = 3;
// The one check box of each partition.
constexpr int kArmBoxes = 0;

// Looked up through the catalog at each use, not once, by partitionCaption and partitionCaptions.
constexpr const char* kPartitionCaptions[] = {
    catalog::programText("Partição A"), catalog::programText("Partição B"),
    catalog::programText("Partição C"), catalog::programText("Partição D"),
    catalog::programText("Partição E"), catalog::programText("Partição F"),
    catalog::programText("Partição G"), catalog::programText("Partição H"),
};

// Index runs 0-7, partitions A to H; every caller here is bounded by kPartitions.
QString partitionCaption(int index) {
    return catalog::lookup(kPartitionCaptions[index]);
}

QStringList partitionCaptions() {
    QStringList captions;
    for (const char* caption : kPartitionCaptions)
        captions << catalog::lookup(caption);
    return captions;
}

} // namespace

// Tab order: the base's Status tab is index 0 and is renamed here, then PGM / Status, Barramento
// and Firmware follow as tabs 1-3.
TFrameOnlineORX600::TFrameOnlineORX600(const link::Clock& clock, db::DataModule& data,
                                       editor::WorkingCopy& copy, online::ConnectedPanel& panel,
                                       QWidget* parent)
    : PanelOnlineFrame(clock, data, copy, panel, parent, StatusPageLayout::LargePanelGroups),
      busPage_(new BusDevicesPage(
          kBusGrid, framedCaption(catalog::lookup("Dispositivos presentes no barramento")), this)),
      firmwarePage_(new FirmwareDownloadPage(GroupCaption::Framed, this)) {
    pages().setTabText(0, catalog::lookup("Zonas/Problemas/Calendário"));
    addPage(buildPgmPage(), catalog::lookup("PGM / Status"));
    addBusPage(busPage_);
    addPage(firmwarePage_, catalog::lookup("Firmware"));

    connect(&pages(), &QTabWidget::currentChanged, this, [this](int index) {
        if (loop()) loop()->setFirmwarePageShown(pages().widget(index) == firmwarePage_);
    });
    connect(firmwarePage_, &FirmwareDownloadPage::downloadRequested, this,
            [this] { queue(online::firmwareDownloadCommand()); });
}

QWidget* TFrameOnlineORX600::buildPgmPage() {
    auto* page = new QWidget(this);
    // PartitionLamps gets one row of check boxes, whose names are built from the prefix
    // cbParticao, plus the shared arm button; the loop then captions the boxes of row kArmBoxes.
    partitionLamps_ =
        new PartitionLamps(framedCaption(catalog::lookup("Status do sistema")), partitionCaptions(),
                           {QStringLiteral("cbParticao")}, armButton(), page);
    for (int i = 0; i < kPartitions; ++i)
        partitionLamps_->box(kArmBoxes, i).setText(partitionCaption(i));

    // The base's outputs group already holds the siren lamp and button in a vertical layout; it
    // moves to this page, and the cast below relies on that layout being a box layout.
    QGroupBox& outputs = outputsGroup();
    outputs.setTitle(framedCaption(catalog::lookup("Sirene e PGMs")));
    outputs.setParent(page);
    // Each switch is created wired to queueOutputSwitch and filed at outputs_[output - 1], so
    // later lookups by output number find it.
    const auto place = [this](int output, const OutputSwitchLook& look, QWidget& group) {
        OutputSwitch* output_switch = addOutputSwitch(output, look, group);
        outputs_[static_cast<std::size_t>(output - 1)] = output_switch;
        return output_switch;
    };
    auto* outputRows = static_cast<QBoxLayout*>(outputs.layout());
    outputRows->addWidget(place(
        kPanelOutput, {QStringLiteral("PGM"), catalog::lookup("PGM da central"), QStringLiteral("Central")},
        outputs));
    auto* expanders = new QGridLayout;
    // Sixteen expander switches, n 1-16: the PGM number cycles 1-4 and the MPX number rises every
    // four, e.g. n=6 gives "PGM2 do MPX2", output 7, grid row 2 column 1.
    for (int n = 1; n <= kFirstWirelessOutput - kFirstExpanderOutput; ++n) {
        const QString caption = catalog::lookup("PGM%1 do MPX%2").arg((n - 1) % 4 + 1).arg((n - 1) / 4 + 1);
        expanders->addWidget(place(kFirstExpanderOutput + n - 1,
                                   {QString(), caption, QStringLiteral("Mpx%1").arg(n)}, outputs),
                             (n - 1) / kExpanderOutputsInARow, (n - 1) % kExpanderOutputsInARow);
    }
    outputRows->addLayout(expanders);

    auto* wireless = new QGroupBox(framedCaption(catalog::lookup("PGMs sem fio")), page);
    auto* wirelessGrid = new QGridLayout(wireless);
    // Fifteen wireless switches, outputs 18-32, three per row, with no lamp since the look's lamp
    // is nullopt: e.g. n=4 is output 21 at row 1 column 0.
    for (int n = 1; n <= kOutputs - kFirstWirelessOutput + 1; ++n)
        wirelessGrid->addWidget(
            place(kFirstWirelessOutput + n - 1,
                  {std::nullopt, catalog::lookup("PGM SF %1").arg(n), QStringLiteral("Sf%1").arg(n)},
                  *wireless),
            (n - 1) / kWirelessOutputsInARow, (n - 1) % kWirelessOutputsInARow);

    auto* layout = new QHBoxLayout(page);
    layout->addWidget(partitionLamps_);
    layout->addWidget(&outputs);
    layout->addWidget(wireless);
    return page;
}

// partitioned_ comes from the last showPartitioning; while partitioned, an empty mask is refused
// with a warning and nothing is sent.
std::optional<online::OperatorCommand> TFrameOnlineORX600::armCommand() {
    // Unpartitioned the panel takes the empty mask as the whole panel.
    return partitionArmCommand(*partitionLamps_, partitioned_, !partitioned_);
}

void TFrameOnlineORX600::prepareFrameControls() {
    // A fresh log on each preparation, so the client name and the log setting are read again.
    log_ = openOnlineLog();
    // The panel's own PGM waits for showOutputs to enable it; the expander and wireless buttons
    // are enabled at once.
    outputs_[kPanelOutput - 1]->button().setEnabled(false);
    for (int output = kFirstExpanderOutput; output <= kOutputs; ++output)
        outputs_[static_cast<std::size_t>(output - 1)]->button().setEnabled(true);
    // The bus grid is cleared and refilled with the large panel's fixed labels, centred, before
    // any scan reply arrives.
    QTableWidget& devices = busPage_->grid();
    devices.clearContents();
    for (const BusGridCell& cell : largeBusLabels()) {
        auto* item = new QTableWidgetItem(cell.label);
        item->setTextAlignment(Qt::AlignCenter);
        devices.setItem(cell.row, cell.column, item);
    }
    // The bus tab is shown only when the panel's firmware text is at least 1.8.
    prepareBusPage(online::firmwareTextAtLeast(panel().firmware, u"1.8"));
    if (loop()) loop()->setFirmwarePageShown(false);
    firmwarePage_->reset();
}

// The boxes show only when partitioned, and a disabled box is unchecked so its partition never
// enters the arm mask. Unpartitioned, each lamp carries its partition's caption at the wider
// width.
void TFrameOnlineORX600::showPartitioning() {
    const online::LargePartitionControls controls = partitions_.controls();
    partitioned_ = controls.partitioned;
    for (int i = 0; i < kPartitions; ++i) {
        const auto at = static_cast<std::size_t>(i);
        QCheckBox& box = partitionLamps_->box(kArmBoxes, i);
        box.setVisible(partitioned_);
        box.setEnabled(controls.enabled[at]);
        box.setText(partitionCaption(i));
        if (!controls.enabled[at]) box.setChecked(false);
        Lamp& lamp = partitionLamps_->lamp(i);
        lamp.setText(partitioned_ ? QString() : partitionCaption(i));
        lamp.setFixedWidth(partitioned_ ? kLampOnlyWidth : kCaptionedLampWidth);
    }
}

void TFrameOnlineORX600::showArmState(const online::GeneralStatus& status) {
    partitionLamps_->showArmed(status.partitionsArmed);
}

void TFrameOnlineORX600::showOutputs(const online::Flags& pgm) {
    OutputSwitch& panelOutput = *outputs_[kPanelOutput - 1];
    // Only output 1's flag, index 0 of the function status; Unknown leaves the lamp as it was, yet
    // the button is enabled once any function status arrives.
    const Flag lit = flagAt(pgm, 0);
    if (lit != Flag::Unknown) panelOutput.setLit(lit == Flag::Set);
    panelOutput.button().setEnabled(true);
}

void TFrameOnlineORX600::showStatusExtras(const online::GeneralStatus& status) {
    // Expander outputs 2-17 read pgmOutputs from index 0: output 2 is index 0 and output 17 is
    // index 15. The wireless outputs are not touched here.
    for (int output = kFirstExpanderOutput; output < kFirstWirelessOutput; ++output) {
        const Flag lit = flagAt(status.pgmOutputs, static_cast<std::size_t>(output - kFirstExpanderOutput));
        if (lit != Flag::Unknown) outputs_[static_cast<std::size_t>(output - 1)]->setLit(lit == Flag::Set);
    }
}

void TFrameOnlineORX600::frameCommandAnswered(std::uint8_t code) {
    // The expander and wireless buttons wait for the reply to their own switch.
    const int output = code - online::command::FirstPgm + 1;
    if (output >= kFirstExpanderOutput && output <= kOutputs)
        outputs_[static_cast<std::size_t>(output - 1)]->button().setEnabled(true);
}

void TFrameOnlineORX600::busDevicesReceived(const online::BusDevices& devices) {
    busPage_->showDevices(largeBusStates(devices));
}

void TFrameOnlineORX600::downloadProgressReceived(const online::DownloadProgress& progress) {
    firmwarePage_->showProgress(progress);
}

void TFrameOnlineORX600::replyTaken(const link::QueuedReply& reply) {
    // Only when a log is open: status replies are written from byte 1 on, at most
    // kLoggedStatusBytes of them, with the bytes on the line below the caption.
    if (log_ && reply.tag == kStatusReply)
        log_->write(QStringLiteral("Tratando status"), reply.data.mid(1, kLoggedStatusBytes),
                    OnlineLog::BytesAt::NextLine);
}

} // namespace vxp::monitor
