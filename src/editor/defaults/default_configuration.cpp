#include "editor/defaults/default_configuration.h"

#include "catalog/panel_conversions.h"
#include "editor/communicator/communicator_access.h"
#include "editor/core/network_fields.h"
#include "editor/core/password_code.h"
#include "editor/event_codes/event_codes.h"
#include "editor/gprs/gprs_settings.h"
#include "editor/ip_monitoring/ip_monitoring_settings.h"
#include "link/transfer_plan.h"

#include <QByteArrayView>

#include <algorithm>
#include <cstdint>

namespace vxp::editor {
namespace {

struct Fill {
    int address;
    int count;
    std::uint8_t value;
};

constexpr Fill kMainFamilyFills[] = {
    {320, 8, 0xFF}, // every zone "Ativa"
    {512, 4, 0xAA}, // "Conta 0" and "Conta 1" read 0000
    {547, 1, 1},    // DTMF amplitude
    {553, 1, 0x0A}, // simple zones without an end-of-line resistor
    {554, 1, 9},    // triggers before a zone is cancelled
    {555, 1, 15},   // siren minutes
    {556, 2, 30},   // entry seconds of partitions A and B
    {558, 1, 30},   // exit seconds
    {561, 2, 0xFF}, // periodic test without a fixed time
    {563, 1, 30},   // smart zone seconds
    {584, 1, 8},    // dial attempts
    {685, 5, 0xFF}, // opening events of items 0..39
    {693, 3, 0xFF}, // closing events of items 0..23
    {696, 1, 0x01}, // closing event of item 24
    // The panels leave the factory with these three bytes set; no page
    // edits them (1191 is not even kept, so the first rebuild clears it).
    {1191, 1, 0x01},
    {1394, 1, 0x01},
    {1485, 1, 0x0C},
    {1493, 1, 0x0F}, // all four SMS events
    {8552, 4, 30},   // entry seconds of partitions A to D on the four-partition panels
};

constexpr Fill kExtendedBusFills[] = {
    {678, 1, 0x10}, // telephone line "Perfil 1"
    {681, 1, 0x0C}, // keypad beeps on arming and disarming by keyswitch and by remote control
};

// The programmable event codes, by row; rows 1..64 (the users' arming and
// disarming) and row 188 report code 00.
constexpr Fill kEventCodeFills[] = {
    {65, 36, 0x02},  // zone restorals and zone alarms
    {101, 16, 0x08}, // zone tamper or short circuit
    {117, 18, 0x10}, // keypad, receiver and electric fence troubles
    {135, 18, 0x0B}, // zone bypasses
};
// Rows 153..159 (restorals) and 161..167 (the troubles themselves).
constexpr std::uint8_t kSupplyTroubleCodes[] = {0x0D, 0x0E, 0x0E, 0x10, 0x11, 0x12, 0x10};
constexpr int kSupplyRestoralRow = 153;
constexpr int kSupplyTroubleRow = 161;
// Rows 171..187: medical emergency to the clock reset.
constexpr std::uint8_t kSystemEventCodes[] = {0x17, 0x18, 0x19, 0x1B, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F,
                                              0x20, 0x21, 0x23, 0x23, 0x24, 0x25, 0x26, 0x27};
constexpr int kSystemEventRow = 171;

// Default names of the panel's text memory, 16-byte entries one after the
// other: the text alone, or the word followed by a two-digit number counting
// from `first`. These are the bytes panels are delivered with, so they are
// not translated.
struct NameRun {
    int address;
    const char* text;
    int first = 0;
    int count = 0; // 0: the text alone, one entry
};

constexpr NameRun kBlockNames[] = {
    {2048, "Zona", 1, 62}, {3072, "Usuário Master"},   {3088, "Usuário", 1, 61},
    {4096, "Automática"},  {4112, "Teclado", 1, 4},    {4176, "Receptor", 1, 12},
    {4368, "PGM", 1, 16},  {4624, "Pânico SF", 1, 16}, {4880, "Incêndio SF", 1, 16},
};

constexpr int kNameEntrySize = 16;
constexpr int kMasterSlot = 1;
constexpr int kInstallerSlot = 63;
constexpr int kRemoteConfigurationSlot = 64;
constexpr int kDefaultServerPort = 9009;

// The communicator's fields.
constexpr int kCommunicatorPins[] = {70, 145};
constexpr int kCommunicatorPinDigits = 5;
constexpr int kCommunicatorPortFields[] = {191, 236}; // digit characters and a zero byte
constexpr int kCommunicatorPortFieldSize = 5;
constexpr Fill kCommunicatorFills[] = {
    {242, 1, 1}, // link test every minute
    {248, 1, 1}, // report events to IP 1 only
    {250, 1, 1}, // PGM pulse of one second
};

void put(QByteArray& image, int address, QByteArrayView bytes) {
    std::copy(bytes.begin(), bytes.end(), image.begin() + address);
}

void putByte(QByteArray& image, int address, std::uint8_t value) {
    image[address] = static_cast<char>(value);
}

void fill(QByteArray& image, std::span<const Fill> fills) {
    for (const Fill& f : fills)
        std::fill_n(image.begin() + f.address, f.count, static_cast<char>(f.value));
}

void putPassword(QByteArray& image, int address, const QString& digits) {
    const PasswordBytes bytes = encodePassword(digits);
    put(image, address, QByteArrayView(reinterpret_cast<const char*>(bytes.data()), kPasswordBytes));
}

void putBigEndian16(QByteArray& image, int address, int value) {
    putByte(image, address, static_cast<std::uint8_t>(value >> 8));
    putByte(image, address + 1, static_cast<std::uint8_t>(value));
}

void putNames(QByteArray& image) {
    for (const NameRun& run : kBlockNames) {
        const QString text = QString::fromUtf8(run.text);
        if (run.count == 0) {
            put(image, run.address, catalog::textToPanelField(text, kNameEntrySize));
            continue;
        }
        for (int i = 0; i < run.count; ++i) {
            const QString numbered =
                QStringLiteral("%1 %2").arg(text).arg(run.first + i, 2, 10, QLatin1Char('0'));
            put(image, run.address + i * kNameEntrySize, catalog::textToPanelField(numbered, kNameEntrySize));
        }
    }
}

void putEventCodes(QByteArray& image) {
    for (const Fill& rows : kEventCodeFills)
        std::fill_n(image.begin() + eventCodeAddress(rows.address), rows.count,
                    static_cast<char>(rows.value));
    const auto putCodes = [&image](int row, std::span<const std::uint8_t> codes) {
        put(image, eventCodeAddress(row),
            QByteArrayView(reinterpret_cast<const char*>(codes.data()),
                           static_cast<qsizetype>(codes.size())));
    };
    putCodes(kSupplyRestoralRow, kSupplyTroubleCodes);
    putCodes(kSupplyTroubleRow, kSupplyTroubleCodes);
    putCodes(kSystemEventRow, kSystemEventCodes);
}

QByteArray mainFamilyConfiguration(catalog::ModelCode model, const DefaultSecrets& secrets,
                                   const std::optional<Ipv4Address>& makerServer) {
    QByteArray image(link::configurationImageSize(model), '\0');
    fill(image, kMainFamilyFills);
    putPassword(image, passwordSlotAddress(kMasterSlot), secrets.master);
    putPassword(image, passwordSlotAddress(kInstallerSlot), secrets.installer);
    putPassword(image, passwordSlotAddress(kRemoteConfigurationSlot), secrets.remoteConfiguration);
    putByte(image, reportingPrioritySetting().address,
            static_cast<std::uint8_t>(ReportingPriority::EthernetThenGprs));
    for (const MonitoringServer& server : monitoringServers()) {
        putBigEndian16(image, server.port.address, kDefaultServerPort);
        if (catalog::isExtendedBus(model) && makerServer)
            put(image, server.address,
                QByteArrayView(reinterpret_cast<const char*>(makerServer->data()),
                               static_cast<qsizetype>(makerServer->size())));
    }
    for (const GprsChip& chip : gprsChips())
        put(image, chip.pin, catalog::textToBytes(secrets.chipPin, kPinDigits));
    if (catalog::isExtendedBus(model)) fill(image, kExtendedBusFills);
    putNames(image);
    putEventCodes(image);
    return image;
}

QByteArray communicatorConfiguration(catalog::ModelCode model, const DefaultSecrets& secrets) {
    QByteArray image(link::configurationImageSize(model), '\0');
    for (int address : kCommunicatorPins)
        put(image, address, catalog::textToBytes(secrets.communicatorChipPin, kCommunicatorPinDigits));
    const QByteArray port =
        catalog::textToBytes(QString::number(kDefaultServerPort), kCommunicatorPortFieldSize);
    for (int address : kCommunicatorPortFields)
        put(image, address, port);
    fill(image, kCommunicatorFills);
    putPassword(image, kCommunicatorPasswordAddress, secrets.communicatorPassword);
    return image;
}

} // namespace

QByteArray defaultConfiguration(catalog::ModelCode model, const DefaultSecrets& secrets,
                                const std::optional<Ipv4Address>& makerServer) {
    if (catalog::isLargePanel(model)) return QByteArray(kLargePanelDefaultBlobSize, '\0');
    if (catalog::isCommunicator(model)) return communicatorConfiguration(model, secrets);
    return mainFamilyConfiguration(model, secrets, makerServer);
}

} // namespace vxp::editor
