#pragma once
// The serial ports an operator can choose, named "COM<n>" after the port
// number the settings store (see serial_port_settings.h for what a number
// means on this system).
#include "catalog/settings_file.h"

#include <QStringList>

#include <functional>

namespace vxp::link {

// The device paths of the serial ports the system reports (/dev/ttyS0, ...).
using SystemSerialPorts = std::function<QStringList()>;
QStringList systemSerialPorts();

// Every COM<n> key of section SERIAL whose device exists, and COM<k+1> for
// every reported /dev/ttyS<k> whose number no key redirects; sorted as text,
// each once.
QStringList presentSerialPorts(const catalog::SettingsFile& settings,
                               const SystemSerialPorts& systemPorts = systemSerialPorts);

} // namespace vxp::link
