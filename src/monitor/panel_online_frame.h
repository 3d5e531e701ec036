#pragma once
// What the online frames of the alarm panels share: the zone grid, the
// trouble ticker, the panel's readings, the clock, the siren, and the
// commands every panel takes (arm or disarm, bypass, clear the alarms).
#include "monitor/online_frame.h"
#include "monitor/trouble_ticker.h"
#include "monitor/zone_states.h"
#include "online/arm_controls.h"

#include <memory>
#include <optional>
#include <vector>

class QBoxLayout;
class QGroupBox;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace vxp::monitor {

class BusDevicesPage;
class ClockSetBox;
class Lamp;
class OnlineLog;
class OutputSwitch;
class PartitionLamps;
struct OutputSwitchLook;
class PanelStatusBox;
class TFormAnulaZonas;
class ZoneGridBox;
class ZoneModeChoice;
struct StatusPageParts;

// How the first page lays out the zones, the troubles, the panel's readings
// and the clock: in columns that the frame adds its controls to, or in the
// large panel's groups.
enum class StatusPageLayout { Columns, LargePanelGroups };

class PanelOnlineFrame : public OnlineFrame {
    Q_OBJECT
  public:
    PanelOnlineFrame(const link::Clock& clock, db::DataModule& data, editor::WorkingCopy& copy,
                     online::ConnectedPanel& panel, QWidget* parent = nullptr,
                     StatusPageLayout layout = StatusPageLayout::Columns);
    ~PanelOnlineFrame() override;

    const TroubleTicker& ticker() const { return ticker_; }
    void setManualBusScan(bool on) override;

  protected:
    // The frame's own controls: the arm target group and the outputs group.
    void addControls(QWidget* group);
    // A group as wide as the page, under the columns (many outputs side by
    // side keep the page within a laptop screen).
    void addWideControls(QWidget* group);
    void addPage(QWidget* page, const QString& caption);
    QTabWidget& pages() { return *pages_; }
    QGroupBox& outputsGroup() { return *outputsGroup_; }
    QPushButton& armButton() { return *armButton_; }
    QPushButton& clearAlarmsButton() { return *clearAlarmsButton_; }
    // A PGM switch in the outputs group that queues its output's command.
    OutputSwitch* addOutputSwitch(int output, QBoxLayout& layout);
    // The same in the parent's hands, to be placed by the frame.
    OutputSwitch* addOutputSwitch(int output, const OutputSwitchLook& look, QWidget& parent);
    // The frame's "Barramento" page, as its next page; its scan button queues
    // the scan and the bus re-reads after it.
    void addBusPage(BusDevicesPage* page);
    // A new connection: the "Barramento" page and its tab shown or hidden.
    void prepareBusPage(bool shown);

    online::PartitionSettings partitionSettings() const;
    // The arm command of the ticked partitions. An empty mask that arms
    // nothing is refused with a word to the operator: sent, it would still be
    // recorded as an arming or a disarming.
    std::optional<online::OperatorCommand> partitionArmCommand(const PartitionLamps& lamps, bool partitioned,
                                                               bool emptyMaskArmsAll);
    // The client's online log, written when the settings switch it on.
    std::unique_ptr<OnlineLog> openOnlineLog();

    // The command of the arm button, from the frame's target controls; none
    // when the controls choose nothing, after telling the operator so.
    virtual std::optional<online::OperatorCommand> armCommand() = 0;
    // Whether "Anulação de zonas" first reads the bypassed zones from the panel.
    virtual bool readsBypassedZones() const = 0;
    virtual void prepareFrameControls() = 0;
    // The partitions, the arm button's caption and "Limpar disparos"; the
    // arm button is enabled unless its command waits for the panel.
    virtual void showArmState(const online::GeneralStatus& status) = 0;
    // The outputs of the function status (PGM 1 on, by frame).
    virtual void showOutputs(const online::Flags& pgm) = 0;
    // What the status reply shows besides the shared part.
    virtual void showStatusExtras(const online::GeneralStatus&) {}
    // Replies to the frame's own commands.
    virtual void frameCommandAnswered(std::uint8_t) {}

    void prepareControls() final;
    void oneSecond(const QDateTime& now) override;
    void configurePanel() override;
    void generalStatusReceived(const online::GeneralStatus& status) override;
    void troublesReceived(const online::TroubleList& troubles) override;
    void functionStatusReceived(const online::FunctionStatus& status) override;
    void bypassedZonesReceived(const online::BypassedZones& zones) override;
    void commandAnswered(std::uint8_t code) override;
    void busPageShown() override;

  private:
    void arrangeColumns(QWidget& page, const StatusPageParts& parts);
    void startBypass();
    void runBypassDialog();
    void showTicker();
    void queueOutputSwitch(int output);
    void showBusTab(bool shown);

    ZoneStates zones_;
    TroubleTicker ticker_;
    bool bypassInProgress_ = false;
    // The zones of the bypass last sent, bypassed once the panel takes it.
    std::vector<int> bypassSent_;
    QTimer bypassTimer_;
    QTabWidget* pages_;
    // The columns' layouts; none in the large panel's groups.
    QBoxLayout* controls_ = nullptr;
    QBoxLayout* wideControls_ = nullptr;
    std::unique_ptr<PanelStatusBox> statusBox_;
    ZoneGridBox* zoneGrid_;
    ZoneModeChoice* zoneModes_;
    QTableWidget* troubleGrid_;
    ClockSetBox* clockBox_;
    QGroupBox* outputsGroup_;
    Lamp* sirenLamp_;
    QPushButton* sirenButton_;
    QPushButton* armButton_;
    QPushButton* clearAlarmsButton_;
    QPushButton* bypassButton_;
    TFormAnulaZonas* bypassDialog_;
    BusDevicesPage* busPage_ = nullptr;
};

} // namespace vxp::monitor
