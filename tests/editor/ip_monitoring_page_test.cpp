#include "../catalog/scoped_program_folder.h"
#include "editor/ip_monitoring/ip_monitoring_page.h"
#include "link/cloud_endpoint.h"

#include "network_page_testing.h"

#include <QTemporaryDir>

#include <QCheckBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace vxp::editor {
namespace {

constexpr int kFlags = 1164;
constexpr int kPriority = 1156;

// Server 1: events on, by name, 10.0.0.1:9009 "monitor.example"; server 2:
// events off, by number, 192.168.1.2 with a port above the box's range.
WorkingCopy storedServers(catalog::ModelCode model = 50) {
    WorkingCopy copy(model, 0x10);
    copy.setByte(kFlags, 0xC5);
    putBytes(copy, 1024, {10, 0, 0, 1, 0x23, 0x31});
    putText(copy, 1030, "monitor.example");
    putBytes(copy, 1070, {192, 168, 1, 2, 0x27, 0x10});
    copy.setByte(kPriority, 2);
    return copy;
}

TEST(IpMonitoringPage, storedServers_showInTheirControlsWithoutReportingAChange) {
    WorkingCopy copy = storedServers();
    IpMonitoringPage page(copy, copy);
    QSignalSpy changed(&page, &ConfigurationPage::changed);
    page.load();

    const struct {
        bool events;
        bool byName;
        const char* name;
        const char* address;
        int port;
    } expected[]{{true, true, "monitor.example", "10.0.0.1", 9009}, {false, false, "", "192.168.1.2", 9999}};
    for (int i = 0; i < 2; ++i) {
        const auto& controls = page.server(i);
        EXPECT_EQ(controls.events->isChecked(), expected[i].events) << i;
        EXPECT_EQ(controls.kind->setButton().isChecked(), expected[i].byName) << i;
        EXPECT_EQ(controls.kind->clearButton().isChecked(), !expected[i].byName) << i;
        EXPECT_EQ(controls.name->text(), QString::fromLatin1(expected[i].name)) << i;
        EXPECT_EQ(controls.address->text(), QString::fromLatin1(expected[i].address)) << i;
        EXPECT_EQ(controls.port->value(), expected[i].port) << i;
    }
    EXPECT_TRUE(page.priorityButton(ReportingPriority::EthernetThenGprs).isChecked());
    EXPECT_EQ(changed.count(), 0);
}

TEST(IpMonitoringPage, editedServer_savesItsBitsAddressPortAndNameOnly) {
    WorkingCopy copy = storedServers();
    IpMonitoringPage page(copy, copy);
    QSignalSpy changed(&page, &ConfigurationPage::changed);
    page.load();
    const auto& second = page.server(1);
    second.events->click();
    second.kind->setButton().click();
    second.name->setText(QStringLiteral("backup.example"));
    second.address->setText(QStringLiteral("172.16.0.9"));
    second.port->setValue(1234);
    page.priorityButton(ReportingPriority::GprsOnly).click();
    EXPECT_GT(changed.count(), 0);
    page.save();

    EXPECT_EQ(copy.byte(kFlags), 0xC5 | 0x02 | 0x08) << "bits 4 to 7 stay";
    EXPECT_EQ(bytesAt(copy, 1024, 6), (std::vector<std::uint8_t>{10, 0, 0, 1, 0x23, 0x31}));
    EXPECT_EQ(bytesAt(copy, 1070, 6), (std::vector<std::uint8_t>{172, 16, 0, 9, 0x04, 0xD2}));
    EXPECT_EQ(bytesAt(copy, 1076, 40), fieldBytes("backup.example", 40));
    EXPECT_EQ(copy.byte(kPriority), 1);
}

// Settings files of a test's own program folder.
class SettingsFolder {
  public:
    SettingsFolder() : scoped_(folder_.path()) {}
    void set(const char* key, const char* value) {
        ASSERT_TRUE(settings().writeString(QStringLiteral("Comunicacao"), QString::fromLatin1(key),
                                           QString::fromLatin1(value)));
    }
    catalog::SettingsFile settings() const { return catalog::SettingsFile(folder_.path()); }

  private:
    QTemporaryDir folder_;
    catalog::ScopedProgramFolder scoped_;
};

TEST(IpMonitoringPage, serverNamedByTheCloudRelay_pointsAtTheMakersServerUntilSaved) {
    SettingsFolder folder;
    folder.set("CloudHost", "relay.test.example");
    folder.set("ServidorMonitoramento", "10.20.30.40");
    WorkingCopy copy(65, 0x40);
    copy.setByte(kFlags, 0x04);
    putText(copy, 1030, "relay.test.example");
    IpMonitoringPage page(copy, copy);
    page.load();

    const Ipv4Address maker{10, 20, 30, 40};
    const auto& first = page.server(0);
    EXPECT_TRUE(first.kind->clearButton().isChecked());
    EXPECT_TRUE(first.name->text().isEmpty());
    EXPECT_EQ(first.address->address(), maker);
    EXPECT_EQ(readIpv4(copy, 1024), maker);
    EXPECT_TRUE(copy.bit(kFlags, 2)) << "the copy keeps the kind until the page is saved";
    EXPECT_EQ(readTextField(copy, {1030, 40}), QStringLiteral("relay.test.example"));

    page.save();
    EXPECT_FALSE(copy.bit(kFlags, 2));
    EXPECT_EQ(bytesAt(copy, 1030, 40), std::vector<std::uint8_t>(40, 0));
}

// Only a server named by the configured relay host is replaced, and only by a
// configured maker's server; everything else loads as stored.
TEST(IpMonitoringPage, relayReplacement_followsTheSettings) {
    const std::vector<std::uint8_t> stored{192, 168, 1, 9};
    const struct {
        const char* name;
        const char* cloudHost; // nullptr: unset
        const char* makerServer;
        const char* serverName;
        std::optional<std::vector<std::uint8_t>> replacedBy;
    } cases[]{
        {"configured relay", "relay.test.example", "10.20.30.40", "relay.test.example",
         std::vector<std::uint8_t>{10, 20, 30, 40}},
        {"blanks around", "relay.test.example", " 10.20.30.40 ", " relay.test.example ",
         std::vector<std::uint8_t>{10, 20, 30, 40}},
        {"default relay host", nullptr, "10.20.30.40", link::kCloudHostDefault,
         std::vector<std::uint8_t>{10, 20, 30, 40}},
        {"compiled host, another configured", "relay.test.example", "10.20.30.40", link::kCloudHostDefault,
         std::nullopt},
        {"no maker's server", "relay.test.example", nullptr, "relay.test.example", std::nullopt},
        {"maker's server of three numbers", "relay.test.example", "10.20.30", "relay.test.example",
         std::nullopt},
        {"octet above 255", "relay.test.example", "10.20.30.256", "relay.test.example", std::nullopt},
        {"a name", "relay.test.example", "maker.example", "relay.test.example", std::nullopt},
        {"another server", "relay.test.example", "10.20.30.40", "monitor.example", std::nullopt},
        {"empty name", "", "10.20.30.40", "", std::nullopt},
    };
    for (const auto& c : cases) {
        SettingsFolder folder;
        if (c.cloudHost != nullptr) folder.set("CloudHost", c.cloudHost);
        if (c.makerServer != nullptr) folder.set("ServidorMonitoramento", c.makerServer);
        WorkingCopy copy(52, 0x10);
        copy.setByte(kFlags, 0x04);
        putBytes(copy, 1024, stored);
        putText(copy, 1030, c.serverName);

        const ServerView view =
            loadServer(copy, monitoringServers()[0], cloudRelayReplacement(folder.settings()));
        EXPECT_EQ(bytesAt(copy, 1024, 4), c.replacedBy.value_or(stored)) << c.name;
        EXPECT_EQ(std::vector<std::uint8_t>(view.address.begin(), view.address.end()),
                  c.replacedBy.value_or(stored))
            << c.name;
        EXPECT_EQ(view.byName, !c.replacedBy) << c.name;
    }
}

TEST(ReportingPriority, storedValue_selectsItsButtonAsTheModelAllows) {
    const std::optional<ReportingPriority> none;
    const struct {
        catalog::ModelCode model;
        catalog::FirmwareByte firmware;
        std::uint8_t stored;
        std::optional<ReportingPriority> selected;
        bool lastShown;
        bool lastEnabled;
        std::uint8_t saved;
    } cases[]{
        {50, 0x10, 3, ReportingPriority::GprsThenEthernet, true, true, 3},
        {30, 0x10, 3, ReportingPriority::GprsThenEthernet, false, true, 3},
        {52, 0x10, 3, none, false, true, 0},
        {52, 0x10, 1, ReportingPriority::GprsOnly, false, true, 1},
        {65, 0x40, 3, ReportingPriority::GprsThenEthernet, true, true, 3},
        {65, 0x50, 3, ReportingPriority::GprsThenEthernet, true, false, 3},
        {50, 0x10, 7, none, true, true, 0},
    };
    for (const auto& c : cases) {
        WorkingCopy copy(c.model, c.firmware);
        copy.setByte(kPriority, c.stored);
        IpMonitoringPage page(copy, copy);
        page.load();
        QAbstractButton& last = page.priorityButton(ReportingPriority::GprsThenEthernet);
        for (int value = 0; value < kReportingPriorities; ++value) {
            const auto priority = static_cast<ReportingPriority>(value);
            EXPECT_EQ(page.priorityButton(priority).isChecked(), c.selected == priority)
                << int(c.model) << " stored " << int(c.stored) << " button " << value;
        }
        EXPECT_EQ(!last.isHidden(), c.lastShown) << int(c.model);
        EXPECT_EQ(last.isEnabled(), c.lastEnabled) << int(c.model);
        page.save();
        EXPECT_EQ(copy.byte(kPriority), c.saved) << int(c.model) << " stored " << int(c.stored);
    }
}

TEST(IpMonitoringPage, differingPort_isTheOnlySettingDrawnRed) {
    WorkingCopy copy = storedServers();
    WorkingCopy reference = storedServers();
    putBytes(reference, 1074, {0x23, 0x31});
    IpMonitoringPage page(copy, reference);
    page.load();
    page.setMarking(true);

    for (int i = 0; i < 2; ++i) {
        const auto& controls = page.server(i);
        EXPECT_EQ(controlColour(*controls.port), i == 1 ? kMarkedRed : kUnmarkedBlue) << i;
        for (const QWidget* other :
             {static_cast<QWidget*>(controls.events), static_cast<QWidget*>(controls.name),
              static_cast<QWidget*>(controls.address), static_cast<QWidget*>(&controls.kind->setButton())})
            EXPECT_EQ(controlColour(*other), kUnmarkedBlue) << i;
    }
    page.setMarking(false);
    EXPECT_EQ(controlColour(*page.server(1).port), kUnmarkedBlue);
}

TEST(IpMonitoringPage, readOnly_refusesEdits) {
    WorkingCopy copy = storedServers();
    IpMonitoringPage page(copy, copy);
    page.load();
    page.setReadOnly();
    EXPECT_FALSE(page.server(0).name->isEnabled());
    EXPECT_FALSE(page.priorityButton(ReportingPriority::EthernetOnly).isEnabled());
}

} // namespace
} // namespace vxp::editor
