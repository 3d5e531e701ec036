/*
 * Builds the IP monitoring page: two server groups, each with an events box, a DNS-or-IP choice, a
 * name, an address and a port, and a radio group for the reporting priority. Data passes through
 * ServerView. load turns each server's stored bytes, with the cloud relay replacement from the
 * settings file, into a view, and showServer puts it into the controls. save reads a view back
 * with shownServer and hands it to saveServer. Each priority button's id is its ReportingPriority
 * value, so caption order and enum order must agree.
 */
#include "editor/ip_monitoring/ip_monitoring_page.h"

#include "catalog/language.h"
#include "catalog/settings_file.h"
#include "editor/page_kit/grid_page_support.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vxp::editor {
namespace {

constexpr int kServerNameCharacters = 40;
// Port shown before the first load.
constexpr int kDefaultPort = 9009;

} // namespace

IpMonitoringPage::IpMonitoringPage(WorkingCopy& copy, const WorkingCopy& reference, QWidget* parent)
    : ConfigurationPage(copy, reference, parent), priority_(new QButtonGroup(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(newServerGroup(1, servers_[0]));
    layout->addWidget(newServerGroup(2, servers_[1]));

    auto* priorityGroup = new QGroupBox(catalog::lookup(" Prioridade na comunicação "));
    auto* priorityLayout = new QVBoxLayout(priorityGroup);
    // Captions follow the ReportingPriority values 0 to 3, because each button's id is its index
    // here.
    const QString captions[kReportingPriorities]{
        catalog::lookup("Somente Ethernet"), catalog::lookup("Somente GPRS"),
        catalog::lookup("Ethernet depois GPRS"), catalog::lookup("GPRS depois Ethernet")};
    for (int value = 0; value < kReportingPriorities; ++value) {
        auto* button = new QRadioButton(captions[value]);
        priority_->addButton(button, value);
        priorityLayout->addWidget(button);
    }
    // buttonClicked fires only on user clicks, so the setChecked calls in load raise no change.
    connect(priority_, &QButtonGroup::buttonClicked, this, &IpMonitoringPage::changed);
    layout->addWidget(priorityGroup);
    layout->addStretch();
}

QWidget* IpMonitoringPage::newServerGroup(int number, ServerControls& controls) {
    auto* group =
        new QGroupBox(number == 1 ? catalog::lookup(" Servidor 1 ") : catalog::lookup(" Servidor 2 "));
    controls.events =
        new QCheckBox(catalog::lookup("Habilitar transmissão e recepção de eventos através deste servidor"));
    // The set button is captioned DNS and the clear one IP; showServer and shownServer carry its
    // state as byName.
    controls.kind = std::make_unique<RadioPair>(catalog::lookup("DNS"), catalog::lookup("IP"), this);
    controls.name = new QLineEdit;
    controls.name->setMaxLength(kServerNameCharacters);
    controls.address = new Ipv4AddressBox;
    controls.port = new SettingSpinBox;
    // Both servers take their port range from the first server's descriptor.
    controls.port->setRange(monitoringServers()[0].port.minimum, monitoringServers()[0].port.maximum);
    controls.port->setValue(kDefaultPort);

    auto* grid = new QGridLayout(group);
    grid->addWidget(controls.events, 0, 0, 1, 4);
    grid->addWidget(&controls.kind->setButton(), 1, 0);
    grid->addWidget(controls.name, 1, 1, 1, 3);
    grid->addWidget(&controls.kind->clearButton(), 2, 0);
    grid->addWidget(controls.address, 2, 1);
    grid->addWidget(new QLabel(catalog::lookup("Porta")), 2, 2);
    grid->addWidget(controls.port, 2, 3);

    connect(controls.events, &QCheckBox::clicked, this, &IpMonitoringPage::changed);
    controls.kind->onPick([this] { emit changed(); });
    connect(controls.name, &QLineEdit::textEdited, this, &IpMonitoringPage::changed);
    connect(controls.address, &QLineEdit::textEdited, this, &IpMonitoringPage::changed);
    // valueChanged also fires on setValue, which is why showServer blocks the port's signals.
    connect(controls.port, &QSpinBox::valueChanged, this, &IpMonitoringPage::changed);
    return group;
}

QAbstractButton& IpMonitoringPage::priorityButton(ReportingPriority priority) const {
    return *priority_->button(static_cast<int>(priority));
}

ServerView IpMonitoringPage::shownServer(const ServerControls& controls) const {
    return {controls.events->isChecked(), controls.kind->isSet(), controls.address->address(),
            controls.port->value(), controls.name->text()};
}

void IpMonitoringPage::showServer(ServerControls& controls, const ServerView& view) {
    // The port is blocked because setValue would emit valueChanged. The events box, name and
    // address are wired to clicked and textEdited, which setChecked and setText do not emit.
    const QSignalBlocker blockPort(controls.port);
    const QSignalBlocker blockName(controls.name);
    controls.events->setChecked(view.events);
    controls.kind->show(view.byName);
    controls.name->setText(view.name);
    controls.address->setAddress(view.address);
    controls.port->setValue(view.port);
}

void IpMonitoringPage::load() {
    // Read once per load and used for both servers.
    const CloudRelayReplacement relay = cloudRelayReplacement(catalog::SettingsFile());
    for (std::size_t i = 0; i < servers_.size(); ++i)
        showServer(servers_[i], loadServer(copy_, monitoringServers()[i], relay));

    const std::optional<ReportingPriority> selected = loadPriority(copy_);
    // Exclusivity is lifted while the buttons are set, because an exclusive group will not uncheck
    // its checked button. With no stored priority, every button can then end unchecked.
    priority_->setExclusive(false);
    for (int value = 0; value < kReportingPriorities; ++value) {
        const auto priority = static_cast<ReportingPriority>(value);
        QAbstractButton& button = priorityButton(priority);
        // Visibility depends on the model alone, but whether a button can be picked also depends
        // on firmware.
        button.setVisible(priorityShown(copy_.model(), priority));
        button.setEnabled(priorityEnabled(copy_.model(), copy_.firmware(), priority));
        button.setChecked(selected == priority);
    }
    priority_->setExclusive(true);
    loadColours();
}

void IpMonitoringPage::save() {
    for (std::size_t i = 0; i < servers_.size(); ++i)
        saveServer(copy_, monitoringServers()[i], shownServer(servers_[i]));
    // checkedId is -1 when no button is checked, and that is saved as no priority.
    const int checked = priority_->checkedId();
    savePriority(copy_, checked < 0 ? std::nullopt : std::optional(static_cast<ReportingPriority>(checked)));
}

void IpMonitoringPage::loadColours() {
    const auto colour = [this](bool differs) { return getFontColor(marking_, !differs); };
    for (std::size_t i = 0; i < servers_.size(); ++i) {
        const ServerDifferences differs = serverDifferences(copy_, reference_, monitoringServers()[i]);
        ServerControls& controls = servers_[i];
        setFontColour(*controls.events, colour(differs.events));
        controls.kind->setColour(colour(differs.byName));
        setFontColour(*controls.name, colour(differs.name));
        setFontColour(*controls.address, colour(differs.address));
        setFontColour(*controls.port, colour(differs.port));
    }
    // The four buttons share one colour, because the priority is a single setting.
    const FontColour priority = settingColour(reportingPrioritySetting(), copy_, reference_, marking_);
    for (QAbstractButton* button : priority_->buttons())
        setFontColour(*button, priority);
}

} // namespace vxp::editor
