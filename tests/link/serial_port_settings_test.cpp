/*
 * Checks how the [SERIAL] section of a settings file sets baud rates and device paths for the
 * cable port and the modem port; a null settings text stands for no file.
 */
#include "link/serial_port_settings.h"

#include "settings_file_fixture.h"

#include <gtest/gtest.h>

namespace vxp::link {
namespace {

using testing::TemporarySettings;

// Only 4800, 19200, 57600 and 115200 are taken besides 9600. Any other number, including 38400,
// non-numeric text and a missing file all fall back to 9600.
TEST(SerialPortSettings, taxa_givesTheCableRateOnlyWhenItIsOneOfTheFive) {
    const struct {
        const char* text;
        qint32 baud;
    } cases[] = {
        {nullptr, 9600},
        {"[SERIAL]\nTaxa=4800\n", 4800},
        {"[SERIAL]\nTaxa=19200\n", 19200},
        {"[SERIAL]\nTaxa=57600\n", 57600},
        {"[SERIAL]\nTaxa=115200\n", 115200},
        {"[SERIAL]\nTaxa=38400\n", 9600},
        {"[SERIAL]\nTaxa=300\n", 9600},
        {"[SERIAL]\nTaxa=fast\n", 9600},
    };
    for (const auto& c : cases) {
        const TemporarySettings settings(c.text);
        EXPECT_EQ(cableBaudRate(settings.file()), c.baud) << (c.text ? c.text : "no file");
    }
}

// A set key gives its value trimmed of blanks; an empty or absent key gives /dev/ttyS(n-1), so
// port 4 gives ttyS3. Port 0 gives an empty name.
TEST(SerialPortSettings, portNumber_namesTheComKeyOrTheSystemPort) {
    const TemporarySettings settings("[SERIAL]\nCOM3= /dev/pts/7 \nCOM4=\n");
    const struct {
        int port;
        const char* device;
    } cases[] = {
        {3, "/dev/pts/7"},
        {4, "/dev/ttyS3"},
        {1, "/dev/ttyS0"},
        {0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(serialDeviceName(settings.file(), c.port), QString::fromLatin1(c.device)) << c.port;
}

// The modem takes modemPort 2, found under COM2, at 300 baud whatever Taxa says; the cable takes
// serialPort 5, which has no key and so maps to ttyS4, at the Taxa rate.
TEST(SerialPortSettings, modemAndCable_useTheirOwnPortAndSpeed) {
    const TemporarySettings settings("[SERIAL]\nTaxa=57600\nCOM2=/dev/ttyUSB0\n");
    ModemConfig config;
    config.modemPort = 2;
    config.serialPort = 5;
    const SerialPortSettings modem = modemPortSettings(settings.file(), config);
    EXPECT_EQ(modem.device, u"/dev/ttyUSB0");
    EXPECT_EQ(modem.baudRate, 300);
    const SerialPortSettings cable = cablePortSettings(settings.file(), config);
    EXPECT_EQ(cable.device, u"/dev/ttyS4");
    EXPECT_EQ(cable.baudRate, 57600);
}

} // namespace
} // namespace vxp::link
