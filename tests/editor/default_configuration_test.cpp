/*
 * Checks the images that defaultConfiguration builds for each panel model. Some tests read raw
 * bytes of the returned image. Others extract it into a WorkingCopy and read it back through the
 * editor's field readers (zones, servers, passwords, pins, event codes). The helpers at the top
 * provide those two views: openedDefault yields a copy extracted from a default image, and at and
 * entryText read one byte or one 16-byte text field straight from the image. The last test passes
 * secrets from a settings file through readDefaultSecrets into defaultConfiguration and checks
 * both which values survive and where they land.
 */
#include "catalog/panel_conversions.h"
#include "editor/communicator/communicator_access.h"
#include "editor/core/network_fields.h"
#include "editor/core/password_code.h"
#include "editor/defaults/default_configuration.h"
#include "editor/event_codes/event_codes.h"
#include "editor/ip_monitoring/ip_monitoring_settings.h"
#include "editor/zones/zones.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vxp::editor {
namespace {

// The image is built first and only then extracted, so reads go through the same path a freshly
// opened default takes; the copy is created with firmware byte 0.
WorkingCopy openedDefault(catalog::ModelCode model, const DefaultSecrets& secrets = {}) {
    WorkingCopy copy(model, 0);
    copy.extractFrom(defaultConfiguration(model, secrets));
    return copy;
}

// Casts through uint8_t so bytes at or above 0x80 compare as 128..255 rather than as negative
// chars; for example 0xAA reads as 170, not -86.
std::uint8_t at(const QByteArray& image, int address) {
    return static_cast<std::uint8_t>(image.at(address));
}

// Hands panelFieldToText a fixed 16-byte span starting at address, so the caller must keep address
// + 16 within the image. Name entries sit 16 bytes apart, which is why the cases below step by 16
// * n.
QString entryText(const QByteArray& image, int address) {
    return catalog::panelFieldToText(
        {reinterpret_cast<const std::uint8_t*>(image.constData()) + address, 16});
}

// For model 30, checks every zone from 1 through zoneCount, then a table of single bytes at fixed
// addresses, the port of each monitoring server, the reporting priority, two pins and three user
// passwords. The last argument of each pegaSenhaUsuario call matches the length of the text it
// must return (4, 4 and 6).
TEST(DefaultConfiguration, model30_opensWithEveryZoneEnabledAndTheUsualTimesAndServers) {
    WorkingCopy copy = openedDefault(30);
    for (int zone = 1; zone <= catalog::zoneCount(30); ++zone)
        EXPECT_TRUE(readZoneRow(copy, zone).flag(ZoneFlag::Enabled)) << zone;
    // Each entry pairs an image address with the byte the default must hold there; the address is
    // streamed on failure so a wrong entry names itself.
    const struct {
        int address;
        int value;
    } bytes[]{{555, 15}, {556, 30}, {557, 30},  {558, 30},   {584, 8},
              {554, 9},  {563, 30}, {561, 255}, {1493, 0x0F}};
    for (const auto& b : bytes)
        EXPECT_EQ(copy.byte(b.address), b.value) << b.address;
    for (const MonitoringServer& server : monitoringServers())
        EXPECT_EQ(loadServer(copy, server, {}).port, 9009);
    EXPECT_EQ(loadPriority(copy), ReportingPriority::EthernetThenGprs);
    EXPECT_EQ(pegaSenhaUsuario(copy, 1, 4), "1234");
    EXPECT_EQ(pegaSenhaUsuario(copy, 63, 4), "9999");
    EXPECT_EQ(pegaSenhaUsuario(copy, 64, 6), "123456");
    EXPECT_EQ(readPin(copy, 1288), "0000");
    EXPECT_EQ(readPin(copy, 1384), "0000");
}

// Rows are sampled at both ends of each run of equal codes, so a run that starts or ends one row
// off fails. For example, rows 64 and 65 straddle the change from 0x00 to 0x02, and row 188 must
// be 0x00.
TEST(DefaultConfiguration, eventCodes_followTheDefaultTableByRow) {
    const WorkingCopy copy = openedDefault(30);
    const struct {
        int row;
        int code;
    } cases[]{{1, 0x00},   {64, 0x00},  {65, 0x02},  {100, 0x02}, {101, 0x08}, {116, 0x08}, {117, 0x10},
              {134, 0x10}, {135, 0x0B}, {152, 0x0B}, {153, 0x0D}, {159, 0x10}, {160, 0x00}, {161, 0x0D},
              {167, 0x10}, {170, 0x00}, {171, 0x17}, {174, 0x1B}, {182, 0x23}, {187, 0x27}, {188, 0x00}};
    for (const auto& c : cases)
        EXPECT_EQ(copy.byte(eventCodeAddress(c.row)), c.code) << c.row;
}

// Reads names from the raw image rather than an extracted copy. Zone names start at 2048 with 16
// bytes each, so entry n sits at 2048 + 16 * n: entry 61 is Zona 62, and entries 62 and 63 must be
// empty. The other blocks start at 3072, 4096, 4112, 4368, 4624 and 4880 and are spot-checked at
// their first or a later entry.
TEST(DefaultConfiguration, blockNames_areTheDeliveredNamesAndZone63On64Empty) {
    const QByteArray image = defaultConfiguration(30, {});
    const struct {
        int address;
        const char* text;
    } cases[]{{2048, "Zona 01"},    {2048 + 16 * 61, "Zona 62"},      {2048 + 16 * 62, ""},
              {2048 + 16 * 63, ""}, {3072, "Usuário Master"},         {3072 + 16 * 61, "Usuário 61"},
              {4096, "Automática"}, {4112 + 16 * 3, "Teclado 04"},    {4112 + 16 * 15, "Receptor 12"},
              {4368, "PGM 01"},     {4624 + 16 * 15, "Pânico SF 16"}, {4880 + 16 * 15, "Incêndio SF 16"}};
    for (const auto& c : cases)
        EXPECT_EQ(entryText(image, c.address), QString::fromUtf8(c.text)) << c.address;
    EXPECT_EQ(at(image, 5134), 0);
}

// Runs the same checks for two extended-bus models (65, 52) and two others (30, 8), with a server
// address as the third argument. Bytes 8552 through 8555 must be 30 for all four. Bytes 678 and
// 681 and the addresses at 1024 and 1070 are set only for the extended-bus models; for the others
// they stay zero or a default Ipv4Address.
TEST(DefaultConfiguration, extendedBusPanels_getPartitionTimesLineProfileAndTheMakersServer) {
    const Ipv4Address maker{10, 20, 30, 40};
    const struct {
        catalog::ModelCode model;
        bool extendedBus;
    } cases[]{{65, true}, {52, true}, {30, false}, {8, false}};
    for (const auto& c : cases) {
        const QByteArray image = defaultConfiguration(c.model, {}, maker);
        for (int address = 8552; address <= 8555; ++address)
            EXPECT_EQ(at(image, address), 30) << int(c.model);
        EXPECT_EQ(at(image, 678), c.extendedBus ? 0x10 : 0) << int(c.model);
        EXPECT_EQ(at(image, 681), c.extendedBus ? 0x0C : 0) << int(c.model);
        // The addresses are read through an extracted copy because readIpv4 takes a WorkingCopy,
        // not an image.
        WorkingCopy copy(c.model, 0);
        copy.extractFrom(image);
        for (int address : {1024, 1070})
            EXPECT_EQ(readIpv4(copy, address), c.extendedBus ? maker : Ipv4Address{}) << int(c.model);
    }
}

// Without the third argument, the same two extended-bus models leave both addresses as a default
// Ipv4Address, so the address checked above comes only from that argument.
TEST(DefaultConfiguration, withoutAMakersServer_noServerAddressIsWritten) {
    for (catalog::ModelCode model : {catalog::ModelCode{65}, catalog::ModelCode{52}}) {
        const WorkingCopy copy = openedDefault(model);
        for (int address : {1024, 1070})
            EXPECT_EQ(readIpv4(copy, address), Ipv4Address{}) << int(model);
    }
}

// Model 81 yields a 9215-byte image in which everything from 271 onward is zero. ASSERT stops at
// the first nonzero byte, so one bad region reports once instead of thousands of times. Below 271,
// only the listed fields are compared as raw byte runs.
TEST(DefaultConfiguration, communicator_holdsOnlyItsFields) {
    const QByteArray image = defaultConfiguration(81, {});
    ASSERT_EQ(image.size(), 9215);
    for (int address = 271; address < image.size(); ++address)
        ASSERT_EQ(at(image, address), 0) << address;
    // QByteArray("9009", 5) keeps the terminating zero, so those fields are checked as the four
    // digits followed by a zero byte; the plain literals cover only their visible characters.
    const struct {
        int address;
        QByteArray bytes;
    } fields[]{{70, "00000"},
               {145, "00000"},
               {191, QByteArray("9009", 5)},
               {236, QByteArray("9009", 5)},
               {242, "\x01"},
               {248, "\x01"},
               {250, "\x01"}};
    for (const auto& f : fields)
        EXPECT_EQ(image.mid(f.address, f.bytes.size()), f.bytes) << f.address;
    EXPECT_EQ(readCommunicatorPassword(openedDefault(81)), "123456");
}

// Sizes differ by model: 9215 for most, 9490 for 52, and kLargePanelDefaultBlobSize for 37. The
// default image for 37 is also entirely zero bytes.
TEST(DefaultConfiguration, imageSize_isTheModelsStoredSize) {
    const struct {
        catalog::ModelCode model;
        qsizetype size;
    } cases[]{{30, 9215}, {65, 9215}, {52, 9490}, {81, 9215}, {37, kLargePanelDefaultBlobSize}};
    for (const auto& c : cases)
        EXPECT_EQ(defaultConfiguration(c.model, {}).size(), c.size) << int(c.model);
    EXPECT_EQ(defaultConfiguration(37, {}), QByteArray(kLargePanelDefaultBlobSize, '\0'));
}

// Writes six values under the Padroes group of a settings file in a temporary folder, reads them
// back through readDefaultSecrets, and compares each field through a pointer to member. The cases
// show the filtering: " 5678 " is trimmed to 5678 and kept, and 4321 and 654321 are kept. The
// non-digit 12a4, the five-digit 12345 and the empty pin fall back to the expected values 9999,
// 123456 and 00000.
TEST(DefaultSecrets, settingsOfTheRightForm_replaceTheBuiltInDefaults) {
    QTemporaryDir folder;
    const catalog::SettingsFile settings(folder.path());
    const struct {
        const char* key;
        const char* value;
        // Names the DefaultSecrets member a case covers; it is read back as secrets.*c.field.
        QString DefaultSecrets::*field;
        const char* expected;
    } cases[]{
        {"SenhaMaster", " 5678 ", &DefaultSecrets::master, "5678"},
        {"SenhaInstalador", "12a4", &DefaultSecrets::installer, "9999"},
        {"SenhaRemota", "12345", &DefaultSecrets::remoteConfiguration, "123456"},
        {"PinChip", "4321", &DefaultSecrets::chipPin, "4321"},
        {"PinChipComunicador", "", &DefaultSecrets::communicatorChipPin, "00000"},
        {"SenhaComunicador", "654321", &DefaultSecrets::communicatorPassword, "654321"},
    };
    // ASSERT rather than EXPECT: a failed write would leave readDefaultSecrets with built-in
    // values and make every later comparison misleading.
    for (const auto& c : cases)
        ASSERT_TRUE(settings.writeString(QStringLiteral("Padroes"), QString::fromLatin1(c.key),
                                         QString::fromLatin1(c.value)));
    const DefaultSecrets secrets = readDefaultSecrets(settings);
    for (const auto& c : cases)
        EXPECT_EQ(secrets.*c.field, QString::fromLatin1(c.expected)) << c.key;

    // Then checks where two secrets land in a model 30 image: the first three bytes, compared as
    // raw values, and the four pin characters at 1288, which read 0000 with no secrets given.
    const QByteArray image = defaultConfiguration(30, secrets);
    EXPECT_EQ(image.mid(0, 3), QByteArray("\x56\x78\xAA"));
    EXPECT_EQ(image.mid(1288, 4), QByteArray("4321"));
}

} // namespace
} // namespace vxp::editor
