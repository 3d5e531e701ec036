/*
 * Checks presentSerialPorts against a settings file whose [SERIAL] section maps COM names to
 * device paths, together with a stubbed list of system ports.
 */
#include "link/serial_port_list.h"

#include "settings_file_fixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vxp::link {
namespace {

using testing::TemporarySettings;

// ttyS0 gives COM1 and ttyS2 gives COM3 through the blank key; ttyS1 and the COM2 key both name
// COM2, which appears only once. COM10 counts because its file exists, ttyUSB0 gives no name, and
// the sort is textual, so COM10 comes before COM2.
TEST(SerialPortList, comKeysAndSystemPorts_giveTheNamesOfPresentPortsSortedOnce) {
    // Opening the file for writing creates it, so COM10 and COM2 point at a present device; "gone"
    // is never created.
    QTemporaryDir devices;
    const QString present = devices.filePath(QStringLiteral("pts7"));
    QFile file(present);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QString missing = devices.filePath(QStringLiteral("gone"));
    const QByteArray text =
        QStringLiteral("[SERIAL]\nCOM10=%1\nCOM5=%2\nCOM2=%1\nCOM3=\n").arg(present, missing).toUtf8();
    const TemporarySettings settings(text.constData());
    const QStringList system = {QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyS2"),
                                QStringLiteral("/dev/ttyS4"), QStringLiteral("/dev/ttyS1"),
                                QStringLiteral("/dev/ttyUSB0")};

    // COM5 is named after a device that is gone, so ttyS4 is not COM5.
    EXPECT_EQ(presentSerialPorts(settings.file(), [&] { return system; }),
              (QStringList{QStringLiteral("COM1"), QStringLiteral("COM10"), QStringLiteral("COM2"),
                           QStringLiteral("COM3")}));
}

} // namespace
} // namespace vxp::link
