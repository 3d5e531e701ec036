#pragma once
// Which device a COM port number means and at what speed it runs. Port n is
// the device named by key "COM<n>" of section SERIAL of the settings file, so
// a port can be pointed at any device (a pseudo-terminal in tests), else the
// n-th serial port of the system, /dev/ttyS<n-1>.
#include "catalog/settings_file.h"
#include "link/modem_config.h"

#include <QString>

namespace vxp::link {

// The telephone modem always runs at 300 baud; a pseudo-terminal ignores it.
inline constexpr qint32 kModemBaudRate = 300;
inline constexpr qint32 kDefaultCableBaudRate = 9600;

struct SerialPortSettings {
    QString device; // empty when the port number names no device
    qint32 baudRate = kDefaultCableBaudRate;
};

QString serialDeviceName(const catalog::SettingsFile& settings, int portNumber);
// SERIAL/Taxa when it is 4800, 9600, 19200, 57600 or 115200; 9600 otherwise.
// The cable runs at 4800, 9600, 19200, 57600 or 115200 baud; anything else gives 9600.
qint32 supportedCableBaudRate(qint32 rate);
qint32 cableBaudRate(const catalog::SettingsFile& settings);

SerialPortSettings modemPortSettings(const catalog::SettingsFile& settings, const ModemConfig& config);
SerialPortSettings cablePortSettings(const catalog::SettingsFile& settings, const ModemConfig& config);

} // namespace vxp::link
