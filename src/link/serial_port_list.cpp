/*
 * Lists the choosable ports from two sources. First come the COM keys in section SERIAL whose
 * device exists. Then comes each system ttyS device, shown one number higher, unless a key already
 * claims that number. The system device list comes from the function the caller passes.
 */
#include "link/serial_port_list.h"

#include "catalog/ini_document.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSerialPortInfo>

namespace vxp::link {
namespace {

// The highest port number a COM key is looked for.
constexpr int kLastPortNumber = 256;

QString portName(int number) {
    return QStringLiteral("COM%1").arg(number);
}

} // namespace

QStringList systemSerialPorts() {
    QStringList devices;
    for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts())
        devices << port.systemLocation();
    return devices;
}

QStringList presentSerialPorts(const catalog::SettingsFile& settings, const SystemSerialPorts& systemPorts) {
    catalog::IniDocument document;
    document.load(settings.path());
    QStringList names;
    QList<int> redirected;
    for (int number = 1; number <= kLastPortNumber; ++number) {
        const QString device =
            document.value(QStringLiteral("SERIAL"), portName(number)).value_or(QString()).trimmed();
        if (device.isEmpty()) continue;
        // A key counts as a redirection even when its device is missing, so it still hides the
        // ttyS port with the same number.
        redirected << number;
        if (QFileInfo::exists(device)) names << portName(number);
    }
    static const QRegularExpression kSystemPort(QStringLiteral("^/dev/ttyS(\\d{1,4})$"));
    for (const QString& device : systemPorts()) {
        const QRegularExpressionMatch match = kSystemPort.match(device);
        if (!match.hasMatch()) continue;
        // /dev/ttyS0 becomes COM1 and /dev/ttyS3 becomes COM4.
        const int number = match.captured(1).toInt() + 1;
        if (!redirected.contains(number)) names << portName(number);
    }
    // The sort is by text, so COM10 comes before COM2. A port found by both sources is kept only
    // once.
    names.sort();
    names.removeDuplicates();
    return names;
}

} // namespace vxp::link
