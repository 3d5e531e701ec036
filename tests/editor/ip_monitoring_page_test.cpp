/*
 * Drives the IP monitoring page over working copies built with known bytes: two server records at
 * 1024 and 1070, each holding four address bytes, a big-endian port and a 40-byte name, plus a
 * shared flags byte and a reporting priority byte. Each test loads the page, reads or edits its
 * controls, saves, and then checks the copy byte by byte. Settings written to a temporary program
 * folder decide whether a server named by the cloud relay host is replaced by the maker's server
 * on load. A second copy passed as the reference decides which controls are drawn red when marking
 * is on.
 */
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

// Flag bits as these tests use them: bits 0 and 2 are server 1's events and by-name kind, and bits
// 1 and 3 are the same for server 2. Save leaves bits 4 to 7 as stored.
constexpr int kFlags = 1164;
// Reporting priority byte: 1 selects GprsOnly, 2 EthernetThenGprs and 3 GprsThenEthernet. A value
// the model does not offer loads with no button checked and saves as 0.
constexpr int kPriority = 1156;

// Server 1: events on, by name, 10.0.0.1:9009 "monitor.example"; server 2:
// events off, by number, 192.168.1.2 with a port above the box's range.
WorkingCopy storedServers(catalog::ModelCode model = 50) {
    WorkingCopy copy(model, 0x10);
    // 0xC5 sets bits 0, 2, 6 and 7, so server 1 has events on and is by name, server 2 has both
    // off, and the high bits must survive every save.
    copy.setByte(kFlags, 0xC5);
    putBytes(copy, 1024, {10, 0, 0, 1, 0x23, 0x31});
    putText(copy, 1030, "monitor.example");
    // The port bytes 0x27,0x10 are 10000 big-endian, which the spin box clamps to 9999; server 1's
    // 0x23,0x31 is 9009.
    putBytes(copy, 1070, {192, 168, 1, 2, 0x27, 0x10});
    copy.setByte(kPriority, 2);
    return copy;
}

TEST(IpMonitoringPage, storedServers_showInTheirControlsWithoutReportingAChange) {
    WorkingCopy copy = storedServers();
    IpMonitoringPage page(copy, copy);
    // The spy counts changed signals that load itself emits, and there must be none.
    QSignalSpy changed(&page, &ConfigurationPage::changed);
    page.load();

    // Server 2 has no stored name, so its field is empty, and its port shows the clamped 9999
    // rather than the stored 10000.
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
        // setButton checked means by name and clearButton means by number, so exactly one of the
        // two must be checked.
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
    // Runs once for a regular model and once for the large panel (37), since both must save the
    // same bytes.
    for (const catalog::ModelCode model : {50, 37}) {
        WorkingCopy copy = storedServers(model);
        IpMonitoringPage page(copy, copy);
        QSignalSpy changed(&page, &ConfigurationPage::changed);
        page.load();
        const auto& second = page.server(1);
        // Only server 2 is edited, so server 1's six address and port bytes at 1024 must come back
        // unchanged.
        second.events->click();
        second.kind->setButton().click();
        second.name->setText(QStringLiteral("backup.example"));
        second.address->setText(QStringLiteral("172.16.0.9"));
        second.port->setValue(1234);
        page.priorityButton(ReportingPriority::GprsOnly).click();
        // Edits made through the controls must emit changed before save is called.
        EXPECT_GT(changed.count(), 0) << int{model};
        page.save();

        // 0xC5 plus bit 1 (server 2 events) and bit 3 (server 2 by name) gives 0xCF.
        EXPECT_EQ(copy.byte(kFlags), 0xC5 | 0x02 | 0x08) << "bits 4 to 7 stay, model " << int{model};
        EXPECT_EQ(bytesAt(copy, 1024, 6), (std::vector<std::uint8_t>{10, 0, 0, 1, 0x23, 0x31})) << int{model};
        // Port 1234 is stored big-endian as 0x04,0xD2 after the four address bytes.
        EXPECT_EQ(bytesAt(copy, 1070, 6), (std::vector<std::uint8_t>{172, 16, 0, 9, 0x04, 0xD2}))
            << int{model};
        EXPECT_EQ(bytesAt(copy, 1076, 40), fieldBytes("backup.example", 40)) << int{model};
        EXPECT_EQ(copy.byte(kPriority), 1) << int{model};
    }
}

// Settings files of a test's own program folder.
class SettingsFolder {
  public:
    // scoped_ is built from folder_'s path, so folder_ must be declared first. Members are
    // destroyed in reverse order, so scoped_ ends before the temporary folder is deleted.
    SettingsFolder() : scoped_(folder_.path()) {}
    void set(const char* key, const char* value) {
        // Writes into the Comunicacao section. ASSERT_TRUE returns only from this helper, so the
        // calling test goes on after a failed write.
        ASSERT_TRUE(settings().writeString(QStringLiteral("Comunicacao"), QString::fromLatin1(key),
                                           QString::fromLatin1(value)));
    }
    catalog::SettingsFile settings() const { return catalog::SettingsFile(folder_.path()); }
    // The relay relay.test.example and the maker's server 10.20.30.40.
    void configureRelay() {
        set("CloudHost", "relay.test.example");
        set("ServidorMonitoramento", "10.20.30.40");
    }

  private:
    QTemporaryDir folder_;
    catalog::ScopedProgramFolder scoped_;
};

// Server 1 named by the relay of SettingsFolder::configureRelay.
WorkingCopy relayNamedServer(catalog::ModelCode model, catalog::FirmwareByte firmware, std::uint8_t flags) {
    WorkingCopy copy(model, firmware);
    copy.setByte(kFlags, flags);
    putText(copy, 1030, "relay.test.example");
    return copy;
}

// Model 65 with firmware 0x40 and flags 0x04, meaning server 1 is by name with events off. Load
// already rewrites the four address bytes at 1024 with the maker's server. The kind bit and the
// stored name change only on save, which clears bit 2 and zeroes all 40 name bytes.
TEST(IpMonitoringPage, serverNamedByTheCloudRelay_pointsAtTheMakersServerUntilSaved) {
    SettingsFolder folder;
    folder.configureRelay();
    WorkingCopy copy = relayNamedServer(65, 0x40, 0x04);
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

// Only a server named by the configured relay host is replaced, only by a
// configured maker's server and never on the large panel; everything else
// loads as stored.
TEST(IpMonitoringPage, relayReplacement_followsTheSettings) {
    const std::vector<std::uint8_t> stored{192, 168, 1, 9};
    const struct {
        const char* name;
        catalog::ModelCode model;
        const char* cloudHost; // nullptr: unset
        const char* makerServer;
        const char* serverName;
        std::optional<std::vector<std::uint8_t>> replacedBy;
    } cases[]{
        {"configured relay", 52, "relay.test.example", "10.20.30.40", "relay.test.example",
         std::vector<std::uint8_t>{10, 20, 30, 40}},
        {"blanks around", 52, "relay.test.example", " 10.20.30.40 ", " relay.test.example ",
         std::vector<std::uint8_t>{10, 20, 30, 40}},
        {"default relay host", 52, nullptr, "10.20.30.40", link::kCloudHostDefault,
         std::vector<std::uint8_t>{10, 20, 30, 40}},
        {"compiled host, another configured", 52, "relay.test.example", "10.20.30.40",
         link::kCloudHostDefault, std::nullopt},
        {"no maker's server", 52, "relay.test.example", nullptr, "relay.test.example", std::nullopt},
        {"maker's server of three numbers", 52, "relay.test.example", "10.20.30", "relay.test.example",
         std::nullopt},
        {"octet above 255", 52, "relay.test.example", "10.20.30.256", "relay.test.example", std::nullopt},
        {"a name", 52, "relay.test.example", "maker.example", "relay.test.example", std::nullopt},
        {"another server", 52, "relay.test.example", "10.20.30.40", "monitor.example", std::nullopt},
        {"empty name", 52, "", "10.20.30.40", "", std::nullopt},
        {"large panel", 37, "relay.test.example", "10.20.30.40", "relay.test.example", std::nullopt},
        {"large panel, default relay host", 37, nullptr, "10.20.30.40", link::kCloudHostDefault,
         std::nullopt},
    };
    for (const auto& c : cases) {
        // Each case gets its own temporary folder, so one case's settings never reach the next.
        SettingsFolder folder;
        // A null cloudHost leaves the key unwritten, and the host then defaults to
        // link::kCloudHostDefault. The default name counts only while no other host is configured.
        if (c.cloudHost != nullptr) folder.set("CloudHost", c.cloudHost);
        if (c.makerServer != nullptr) folder.set("ServidorMonitoramento", c.makerServer);
        WorkingCopy copy(c.model, 0x10);
        copy.setByte(kFlags, 0x04);
        putBytes(copy, 1024, stored);
        putText(copy, 1030, c.serverName);

        // loadServer is called directly for server 0. It writes a replaced address into the copy
        // as well as the view, and a replaced server loads by number even though bit 2 says by
        // name.
        const ServerView view =
            loadServer(copy, monitoringServers()[0], cloudRelayReplacement(folder.settings()));
        EXPECT_EQ(bytesAt(copy, 1024, 4), c.replacedBy.value_or(stored)) << c.name;
        EXPECT_EQ(std::vector<std::uint8_t>(view.address.begin(), view.address.end()),
                  c.replacedBy.value_or(stored))
            << c.name;
        EXPECT_EQ(view.byName, !c.replacedBy) << c.name;
    }
}

// The large panel shows a server named by the relay as stored and keeps
// 1116..1155, which no control shows.
TEST(IpMonitoringPage, largePanel_keepsTheRelaysNameAndTheBytesNoControlShows) {
    SettingsFolder folder;
    folder.configureRelay();
    WorkingCopy copy = relayNamedServer(37, 0x10, 0x05);
    putBytes(copy, 1024, {192, 168, 1, 9, 0x23, 0x31});
    // 40 distinct non-zero bytes, 0x80 to 0xA7, fill 1116 to 1155, between server 2's name field
    // and the priority byte.
    std::vector<std::uint8_t> kept(40);
    for (std::size_t i = 0; i < kept.size(); ++i)
        kept[i] = static_cast<std::uint8_t>(0x80 + i);
    putBytes(copy, 1116, kept);
    IpMonitoringPage page(copy, copy);
    page.load();

    const auto& first = page.server(0);
    EXPECT_TRUE(first.kind->setButton().isChecked());
    EXPECT_EQ(first.name->text(), QStringLiteral("relay.test.example"));
    EXPECT_EQ(first.address->text(), QStringLiteral("192.168.1.9"));
    EXPECT_EQ(bytesAt(copy, 1024, 4), (std::vector<std::uint8_t>{192, 168, 1, 9}));

    // Only the port changes: 9010 saves as 0x23,0x32, while the flags, the relay name and the kept
    // bytes stay.
    first.port->setValue(9010);
    page.save();
    EXPECT_EQ(copy.byte(kFlags), 0x05);
    EXPECT_EQ(bytesAt(copy, 1024, 6), (std::vector<std::uint8_t>{192, 168, 1, 9, 0x23, 0x32}));
    EXPECT_EQ(bytesAt(copy, 1030, 40), fieldBytes("relay.test.example", 40));
    EXPECT_EQ(bytesAt(copy, 1116, 40), kept);
}

// Model and firmware decide whether the GprsThenEthernet button is shown and enabled and whether a
// stored 3 is kept. Model 30 hides the button yet saves 3, model 52 rejects 3 and saves 0, and
// model 65 with firmware 0x50 disables the button but keeps the selection. A stored 7 is out of
// range and saves 0.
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
        {37, 0x10, 3, ReportingPriority::GprsThenEthernet, true, true, 3},
        {37, 0x50, 3, ReportingPriority::GprsThenEthernet, true, true, 3},
    };
    for (const auto& c : cases) {
        WorkingCopy copy(c.model, c.firmware);
        copy.setByte(kPriority, c.stored);
        IpMonitoringPage page(copy, copy);
        page.load();
        QAbstractButton& last = page.priorityButton(ReportingPriority::GprsThenEthernet);
        // Every priority value is tried, so the expected button, or none, must be the only one
        // checked.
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
    for (const catalog::ModelCode model : {50, 37}) {
        WorkingCopy copy = storedServers(model);
        WorkingCopy reference = storedServers(model);
        // Only server 2's port differs: the reference holds 0x23,0x31 (9009) where the copy holds
        // 10000, while server 1's bytes are equal.
        putBytes(reference, 1074, {0x23, 0x31});
        IpMonitoringPage page(copy, reference);
        page.load();
        page.setMarking(true);

        for (int i = 0; i < 2; ++i) {
            const auto& controls = page.server(i);
            EXPECT_EQ(controlColour(*controls.port), i == 1 ? kMarkedRed : kUnmarkedBlue)
                << i << " model " << int{model};
            for (const QWidget* other :
                 {static_cast<QWidget*>(controls.events), static_cast<QWidget*>(controls.name),
                  static_cast<QWidget*>(controls.address),
                  static_cast<QWidget*>(&controls.kind->setButton())})
                EXPECT_EQ(controlColour(*other), kUnmarkedBlue) << i << " model " << int{model};
        }
        // Turning marking off returns the marked port to blue.
        page.setMarking(false);
        EXPECT_EQ(controlColour(*page.server(1).port), kUnmarkedBlue) << int{model};
    }
}

TEST(IpMonitoringPage, readOnly_refusesEdits) {
    WorkingCopy copy = storedServers();
    IpMonitoringPage page(copy, copy);
    page.load();
    // setReadOnly is called after load, and it disables both server controls and priority buttons.
    page.setReadOnly();
    EXPECT_FALSE(page.server(0).name->isEnabled());
    EXPECT_FALSE(page.priorityButton(ReportingPriority::EthernetOnly).isEnabled());
}

} // namespace
} // namespace vxp::editor
