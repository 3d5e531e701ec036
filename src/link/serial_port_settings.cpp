/*
 * Turns the stored port numbers into device paths and port settings. A COM<n> key in section
 * SERIAL names the device directly; otherwise port n is /dev/ttyS(n-1). The cable's rate from key
 * Taxa is accepted only if it is one of the listed rates.
 */
#include "link/serial_port_settings.h"

#include <array>

namespace vxp::link {
namespace {

const QString kSerialSection = QStringLiteral("SERIAL");

} // namespace

QString serialDeviceName(const catalog::SettingsFile& settings, int portNumber) {
    const QString named =
        settings.readString(kSerialSection, QStringLiteral("COM%1").arg(portNumber)).trimmed();
    if (!named.isEmpty()) return named;
    // With no key, COM3 maps to /dev/ttyS2, while port 0 or a negative number gives an empty name.
    if (portNumber < 1) return {};
    return QStringLiteral("/dev/ttyS%1").arg(portNumber - 1);
}

qint32 supportedCableBaudRate(qint32 rate) {
    static constexpr std::array<qint32, 5> kRates = {4800, 9600, 19200, 57600, 115200};
    for (const qint32 allowed : kRates)
        if (rate == allowed) return rate;
    // Any rate not in the list, such as 38400, falls back to the default.
    return kDefaultCableBaudRate;
}

qint32 cableBaudRate(const catalog::SettingsFile& settings) {
    return supportedCableBaudRate(
        settings.readInt(kSerialSection, QStringLiteral("Taxa"), kDefaultCableBaudRate));
}

SerialPortSettings modemPortSettings(const catalog::SettingsFile& settings, const ModemConfig& config) {
    // The modem always runs at kModemBaudRate; Taxa applies only to the cable.
    return {serialDeviceName(settings, config.modemPort), kModemBaudRate};
}

SerialPortSettings cablePortSettings(const catalog::SettingsFile& settings, const ModemConfig& config) {
    return {serialDeviceName(settings, config.serialPort), cableBaudRate(settings)};
}

} // namespace vxp::link
