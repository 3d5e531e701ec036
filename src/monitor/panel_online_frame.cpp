/*
 * Builds the common part of a panel's online frame: a tab widget whose first page holds the status
 * readings, the zone grid, the trouble ticker, the clock box and command buttons, plus an outputs
 * group with the siren. The loop's callbacks, such as generalStatusReceived,
 * functionStatusReceived and commandAnswered, update these widgets and pass model-specific parts
 * to virtual hooks like showArmState, showOutputs and frameCommandAnswered. Command buttons
 * disable themselves when clicked and are enabled again by the matching answer or status.
 * prepareControls resets every control before a session, then calls prepareFrameControls.
 */
#include "monitor/panel_online_frame.h"

#include "catalog/language.h"
#include "catalog/program_folder.h"
#include "db/data_module.h"
#include "db/history.h"
#include "editor/core/working_copy.h"
#include "monitor/bus_devices_page.h"
#include "monitor/clock_set_box.h"
#include "monitor/large_status_page.h"
#include "monitor/online_log.h"
#include "monitor/output_lamps.h"
#include "monitor/panel_status_box.h"
#include "monitor/partition_lamps.h"
#include "monitor/trouble_texts.h"
#include "monitor/zone_bypass_dialog.h"
#include "monitor/zone_grid_box.h"
#include "monitor/zone_mode_choice.h"
#include "online/remote_commands.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <vector>

namespace vxp::monitor {

namespace {

// The bypass dialog opens this long after its button is clicked, so startBypass returns, with its
// read of bypassed zones queued, before the modal dialog runs.
constexpr int kBypassDialogDelayMs = 100;
// Added to the bold font's height for each ticker row.
constexpr int kTickerRowPadding = 6;
// The last working-copy address the partition controls read (the partition switch).
constexpr int kLastPartitionAddress = 675;

// The caption goes through the catalog; the object name is kept exactly as given.
QPushButton* commandButton(const char* caption, const char* name, QWidget* parent) {
    auto* button = new QPushButton(catalog::lookup(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

PanelOnlineFrame::PanelOnlineFrame(const link::Clock& clock, db::DataModule& data, editor::WorkingCopy& copy,
                                   online::ConnectedPanel& panel, QWidget* parent, StatusPageLayout layout)
    : OnlineFrame(clock, data, copy, panel, parent), pages_(new QTabWidget(this)),
      zoneGrid_(new ZoneGridBox(zones_, this)), zoneModes_(new ZoneModeChoice(this)),
      troubleGrid_(new QTableWidget(this)), clockBox_(new ClockSetBox(this)),
      outputsGroup_(new QGroupBox(catalog::lookup("Saídas PGM e Sirene"), this)),
      sirenLamp_(new Lamp(catalog::lookup("Sirene"), QStringLiteral("lampSirene"), this)),
      sirenButton_(commandButton(catalog::programText("Desliga sirene"), "BtnDesligaSirene", this)),
      armButton_(commandButton(catalog::programText("Ativar"), "BtnAtivaDesativa", this)),
      clearAlarmsButton_(commandButton(catalog::programText("Limpar disparos"), "BtnLimpaDisparos", this)),
      bypassButton_(commandButton(catalog::programText("Anulação de zonas"), "BtnAnulaZonas", this)),
      bypassDialog_(new TFormAnulaZonas(zones_, panel.firmware, this)) {
    pages_->setObjectName(QStringLiteral("pages"));
    troubleGrid_->setObjectName(QStringLiteral("GridTrouble"));
    outputsGroup_->setObjectName(QStringLiteral("gbSaidas"));
    // Single shot: each bypass click opens the dialog once.
    bypassTimer_.setSingleShot(true);
    bypassTimer_.setInterval(kBypassDialogDelayMs);

    troubleGrid_->setColumnCount(1);
    troubleGrid_->setRowCount(TroubleTicker::kRows);
    troubleGrid_->horizontalHeader()->hide();
    troubleGrid_->verticalHeader()->hide();
    troubleGrid_->horizontalHeader()->setStretchLastSection(true);
    troubleGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    troubleGrid_->setSelectionMode(QAbstractItemView::NoSelection);
    QFont bold = troubleGrid_->font();
    bold.setBold(true);
    // The items are created once here; showTicker only changes their text, relying on each row's
    // item being present.
    for (int row = 0; row < TroubleTicker::kRows; ++row) {
        auto* item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignCenter);
        item->setForeground(Qt::red);
        item->setFont(bold);
        troubleGrid_->setItem(row, 0, item);
    }
    // The ticker's five rows, each a line of text, and no empty space below them.
    troubleGrid_->verticalHeader()->setMinimumSectionSize(0);
    troubleGrid_->verticalHeader()->setDefaultSectionSize(QFontMetrics(bold).height() + kTickerRowPadding);
    troubleGrid_->setFixedHeight(TroubleTicker::kRows * troubleGrid_->verticalHeader()->defaultSectionSize() +
                                 2 * troubleGrid_->frameWidth());

    auto* sirenRow = new QHBoxLayout;
    sirenRow->addWidget(sirenLamp_);
    sirenRow->addWidget(sirenButton_);
    auto* outputs = new QVBoxLayout(outputsGroup_);
    outputs->addLayout(sirenRow);

    auto* status = new QWidget(this);
    const StatusPageParts parts{*zoneGrid_, *zoneModes_,    *troubleGrid_,
                                *clockBox_, *bypassButton_, *clearAlarmsButton_};
    // The large layout returns its own status box; the column layout sets statusBox_ itself inside
    // arrangeColumns.
    if (layout == StatusPageLayout::LargePanelGroups)
        statusBox_ = arrangeLargeStatusPage(*status, parts);
    else
        arrangeColumns(*status, parts);
    // Status is tab 0, ahead of any page a subclass adds.
    addPage(status, catalog::lookup("Status"));
    // The page that holds the frame gives it its border.
    auto* frameLayout = new QVBoxLayout(this);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->addWidget(pages_);

    // With no command, for example when nothing is checked, the button stays enabled; otherwise it
    // waits for commandAnswered or a general status with no arm request pending.
    connect(armButton_, &QPushButton::clicked, this, [this] {
        const auto command = armCommand();
        if (!command) return;
        armButton_->setEnabled(false);
        queue(*command);
    });
    connect(clearAlarmsButton_, &QPushButton::clicked, this, [this] {
        clearAlarmsButton_->setEnabled(false);
        queue(online::clearAlarmsCommand());
    });
    // The siren button comes back only through a function status that shows the siren sounding;
    // commandAnswered has no case for it.
    connect(sirenButton_, &QPushButton::clicked, this, [this] {
        sirenButton_->setEnabled(false);
        queue(online::sirenOffCommand());
    });
    // When clockCommand refuses the chosen time nothing is queued, and the send button is not
    // disabled here.
    connect(clockBox_, &ClockSetBox::sendClicked, this, [this] {
        if (const auto command = online::clockCommand(clockBox_->chosen())) queue(*command);
    });
    connect(zoneModes_, &ZoneModeChoice::modeChosen, zoneGrid_, &ZoneGridBox::setMode);
    connect(bypassButton_, &QPushButton::clicked, this, &PanelOnlineFrame::startBypass);
    connect(&bypassTimer_, &QTimer::timeout, this, &PanelOnlineFrame::runBypassDialog);
}

PanelOnlineFrame::~PanelOnlineFrame() = default;

// Three columns: readings and ticker, zone controls, and controls_, which subclasses extend with
// addControls; wideControls_ below them takes full-width groups. addControls and addWideControls
// need this arrangement, since their layouts are made only here.
void PanelOnlineFrame::arrangeColumns(QWidget& page, const StatusPageParts& parts) {
    auto* readings = new QWidget(&page);
    auto* form = new QFormLayout(readings);
    // The status box gets the same form for all three of its layout arguments, so all readings
    // stack in one column.
    statusBox_ = std::make_unique<PanelStatusBox>(*form, *form, *form);
    auto* left = new QVBoxLayout;
    left->addWidget(readings);
    left->addWidget(&parts.troubleGrid);
    auto* middle = new QVBoxLayout;
    middle->addWidget(&parts.zoneGrid);
    middle->addWidget(&parts.zoneModes);
    middle->addWidget(&parts.bypass);
    middle->addWidget(&parts.clearAlarms);
    controls_ = new QVBoxLayout;
    controls_->addWidget(&parts.clockSet);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(middle);
    columns->addLayout(controls_);
    wideControls_ = new QVBoxLayout(&page);
    wideControls_->addLayout(columns);
}

void PanelOnlineFrame::addControls(QWidget* group) {
    controls_->addWidget(group);
}

void PanelOnlineFrame::addWideControls(QWidget* group) {
    wideControls_->addWidget(group);
}

void PanelOnlineFrame::addPage(QWidget* page, const QString& caption) {
    pages_->addTab(page, caption);
}

// This overload builds the numbered switch inside the outputs group and adds it to the given
// layout; the other overload leaves placement to its caller.
OutputSwitch* PanelOnlineFrame::addOutputSwitch(int output, QBoxLayout& layout) {
    auto* output_switch = new OutputSwitch(output, outputsGroup_);
    layout.addWidget(output_switch);
    connect(output_switch, &OutputSwitch::clicked, this, &PanelOnlineFrame::queueOutputSwitch);
    return output_switch;
}

OutputSwitch* PanelOnlineFrame::addOutputSwitch(int output, const OutputSwitchLook& look, QWidget& parent) {
    auto* output_switch = new OutputSwitch(output, look, &parent);
    connect(output_switch, &OutputSwitch::clicked, this, &PanelOnlineFrame::queueOutputSwitch);
    return output_switch;
}

void PanelOnlineFrame::queueOutputSwitch(int output) {
    // When pgmCommand returns none for this frame kind, model, firmware and output, nothing is
    // queued.
    if (const auto command = online::pgmCommand(frameKind(), model(), panel().firmware, output))
        queue(*command);
}

void PanelOnlineFrame::addBusPage(BusDevicesPage* page) {
    busPage_ = page;
    addPage(page, catalog::lookup("Barramento"));
    // A scan request queues the scan and asks the loop to schedule rereads of the bus devices;
    // without a loop only the scan is queued.
    connect(page, &BusDevicesPage::scanRequested, this, [this] {
        queue(online::busScanCommand());
        if (loop()) loop()->scheduleBusRereads();
    });
}

void PanelOnlineFrame::setManualBusScan(bool on) {
    if (busPage_) busPage_->setManualScan(on);
}

void PanelOnlineFrame::prepareBusPage(bool shown) {
    // Needs addBusPage first, since busPage_ is used here without a check.
    busPage_->prepare(shown);
    showBusTab(shown);
}

void PanelOnlineFrame::busPageShown() {
    busPage_->setShown(true);
    showBusTab(true);
}

void PanelOnlineFrame::showBusTab(bool shown) {
    const int tab = pages_->indexOf(busPage_);
    // A hidden tab is disabled as well, so it cannot be selected.
    pages_->setTabVisible(tab, shown);
    pages_->setTabEnabled(tab, shown);
}

online::PartitionSettings PanelOnlineFrame::partitionSettings() const {
    // 676 bytes, addresses 0-675, copied one at a time from the working copy.
    std::vector<std::uint8_t> bytes(kLastPartitionAddress + 1);
    for (int address = 0; address <= kLastPartitionAddress; ++address)
        bytes[static_cast<std::size_t>(address)] = copy().byte(address);
    return online::partitionSettingsFrom(bytes);
}

std::optional<online::OperatorCommand>
PanelOnlineFrame::partitionArmCommand(const PartitionLamps& lamps, bool partitioned, bool emptyMaskArmsAll) {
    // An empty mask brings a warning and no command unless emptyMaskArmsAll; otherwise the mask,
    // the partitioning and whether any lamp shows armed go to armMaskCommand.
    const std::uint8_t mask = lamps.checkedMask();
    if (mask == 0 && !emptyMaskArmsAll) {
        showMessage({catalog::lookup("Aviso"), catalog::lookup("Marque o que deseja ativar ou desativar.")});
        return std::nullopt;
    }
    return online::armMaskCommand(mask, partitioned, lamps.anyArmed());
}

std::unique_ptr<OnlineLog> PanelOnlineFrame::openOnlineLog() {
    // Logging follows the Log key of the Comunicacao section, off by default; the log gets the
    // program folder and the client's name.
    return std::make_unique<OnlineLog>(
        catalog::programFolder(), db::clientName(data(), clientCode()),
        data().settingsFile().readBool(QStringLiteral("Comunicacao"), QStringLiteral("Log"), false));
}

void PanelOnlineFrame::prepareControls() {
    // The weekday shows only for Novo and Large frames.
    const bool weekday = frameKind() == online::FrameKind::Novo || frameKind() == online::FrameKind::Large;
    clockBox_->setWeekdayShown(weekday);
    statusBox_->setWeekdayShown(weekday);
    clockBox_->setTo(QDateTime::currentDateTime());
    statusBox_->clear();
    statusBox_->showFirmware(panel().firmware);
    zones_.clear();
    ticker_.clear();
    showTicker();
    bypassButton_->setEnabled(true);
    clearAlarmsButton_->setEnabled(true);
    armButton_->setEnabled(true);
    clockBox_->sendButton().setEnabled(true);
    // Every control that waits for an answer is enabled again, except the siren, which waits for a
    // function status, and the switches in the outputs group, which wait for status;
    // prepareFrameControls runs last, so a subclass can change any of this.
    sirenButton_->setEnabled(false);
    for (OutputSwitch* output : outputsGroup_->findChildren<OutputSwitch*>())
        output->button().setEnabled(false);
    pages_->setCurrentIndex(0);
    prepareFrameControls();
}

void PanelOnlineFrame::oneSecond(const QDateTime& now) {
    // Each second the clock box follows the time, and the ticker advances one step before it is
    // redrawn.
    clockBox_->follow(now);
    ticker_.advance();
    showTicker();
}

void PanelOnlineFrame::showTicker() {
    for (int row = 0; row < TroubleTicker::kRows; ++row)
        troubleGrid_->item(row, 0)->setText(ticker_.rows()[static_cast<std::size_t>(row)]);
}

void PanelOnlineFrame::configurePanel() {
    // A new panel configuration ends any bypass in progress, clears the zone states and rebuilds
    // the grid for the frame kind and model.
    bypassInProgress_ = false;
    zones_.clear();
    zoneGrid_->rebuild(online::zoneGridShape(frameKind(), model()));
}

void PanelOnlineFrame::generalStatusReceived(const online::GeneralStatus& status) {
    statusBox_->showStatus(frameKind(), status);
    statusBox_->showFirmware(panel().firmware);
    // Buttons come back unless their own command is still pending, so a status reply alone can
    // enable them again.
    clockBox_->sendButton().setEnabled(pendingRequest() != online::command::Clock);
    showArmState(status);
    armButton_->setEnabled(pendingRequest() != online::command::Arm);
    zones_.applyStatus(status);
    zoneGrid_->repaintZones();
    bypassDialog_->repaintZones();
    // The bypass button stays disabled from its click until the bypass ends.
    bypassButton_->setEnabled(!bypassInProgress_);
    showStatusExtras(status);
    if (busPage_) busPage_->statusShown();
}

void PanelOnlineFrame::troublesReceived(const online::TroubleList& troubles) {
    ticker_.setTroubles(troubleTexts(frameKind(), troubles));
}

void PanelOnlineFrame::functionStatusReceived(const online::FunctionStatus& status) {
    // An Unknown siren state leaves lamp and button as they were; the button is enabled only while
    // the siren sounds.
    if (status.siren != online::Flag::Unknown) {
        const bool sounding = status.siren == online::Flag::Set;
        sirenLamp_->setLit(sounding);
        sirenButton_->setEnabled(sounding);
    }
    showOutputs(status.pgm);
}

void PanelOnlineFrame::bypassedZonesReceived(const online::BypassedZones& zones) {
    // applyBypassed updates zones_, and its result preselects the zones in the dialog.
    bypassDialog_->selectBypassed(zones_.applyBypassed(zones));
    zoneGrid_->repaintZones();
}

void PanelOnlineFrame::commandAnswered(std::uint8_t code) {
    switch (code) {
    case online::command::Arm:
        armButton_->setEnabled(true);
        break;
    case online::command::Clock:
        clockBox_->sendButton().setEnabled(true);
        break;
    case online::command::Bypass:
    case online::command::ClearBypass:
        bypassInProgress_ = false;
        bypassButton_->setEnabled(true);
        // The zones sent become the bypassed set; after a clear-all bypassSent_ is empty, so every
        // zone is cleared.
        zones_.setBypassed(bypassSent_);
        zoneGrid_->repaintZones();
        break;
    case online::command::ClearAlarms:
        clearAlarmsButton_->setEnabled(true);
        break;
    case online::command::BusScan:
        if (busPage_) busPage_->scanAnswered();
        break;
    default:
        // Codes the base has no case for go to the subclass, for example the PGM answers of the
        // large frame.
        frameCommandAnswered(code);
        break;
    }
}

void PanelOnlineFrame::startBypass() {
    bypassInProgress_ = true;
    bypassDialog_->restart();
    // The read of bypassed zones, for frames that support it, is queued before the dialog opens
    // kBypassDialogDelayMs later.
    if (readsBypassedZones()) queue(online::readBypassedCommand());
    bypassButton_->setEnabled(false);
    bypassTimer_.start();
}

void PanelOnlineFrame::runBypassDialog() {
    bypassDialog_->prepare(model(), zoneGrid_->cellTexts());
    // With no runModal set, the dialog counts as cancelled.
    const int result = prompts().runModal ? prompts().runModal(*bypassDialog_) : TFormAnulaZonas::Cancelled;
    switch (result) {
    case TFormAnulaZonas::BypassSelected: {
        const std::vector<int> zones = bypassDialog_->selection().zones();
        // The dialog offers only the model's zones; a selection beyond them is never sent.
        if (const auto command = online::bypassCommand(model(), zones)) {
            bypassSent_ = zones;
            queue(*command);
            break;
        }
        // A refused selection ends the bypass as if it had been cancelled.
        bypassInProgress_ = false;
        bypassButton_->setEnabled(true);
        break;
    }
    // Clear-all keeps bypassInProgress_ set and the button disabled until commandAnswered receives
    // the ClearBypass answer.
    case TFormAnulaZonas::ClearAll:
        bypassSent_.clear();
        queue(online::clearBypassCommand(model()));
        break;
    default:
        bypassInProgress_ = false;
        bypassButton_->setEnabled(true);
        break;
    }
}

} // namespace vxp::monitor
