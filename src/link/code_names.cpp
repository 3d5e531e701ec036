/*
 * Turns a one-byte command or relay code into the name the connection log prints, by a linear
 * search of a fixed table. Code 29 is handled before the table because its name depends on the
 * model.
 */
#include "link/code_names.h"

#include <algorithm>
#include <iterator>

namespace vxp::link {

namespace {

struct NamedCode {
    std::uint8_t code;
    const char* name;
};

// Code 29 is kept out of kNamedCodes because the communicator uses it to switch the line, while
// the other models use it to read zone status.
constexpr std::uint8_t kSwitchLineOrZoneStatus = 29;

constexpr NamedCode kNamedCodes[] = {
    {1, "ACK"},
    {2, "NACK"},
    {16, "REFRESH"},
    {17, "IDENTIFY"},
    {18, "READ_EEPROM"},
    {19, "WRITE_EEPROM"},
    {20, "READ_STATUS_TRBL"},
    {21, "HANG_UP"},
    {22, "REMOTE_ARM"},
    {23, "READ_STATUS"},
    {24, "CLOCK_ADJUST"},
    {25, "MENU_FUNCOES"},
    {26, "WRITE_FLASH_CUSTOM_CODES"},
    {27, "BYPASS/STATUS GPRS"},
    {28, "CLEARMEMZONES"},
    {30, "ATIVA PGM"},
    {31, "BYPASS 0"},
    {34, "VARRE_BARRAMENTO"},
    {35, "READ DISP_BARRAMENTO"},
    {36, "DOWNLOAD FIRMWARE"},
    {37, "DOWNLOAD PERCENTUAL"},
    {67, "CALLBACK"},
    {80, "CONECTADO"},
    {83, "WRONGPASS"},
    {86, "NEEDUPDATE"},
    {224, "ACC APPLICATION_ID"},
    {227, "ACC ACCOUNT VERIFY"},
    {228, "ACC SET LINK"},
    {229, "ACC REMOVE LINK"},
    {231, "ACC FORWARD"},
};

} // namespace

QString codeName(std::uint8_t code, catalog::ModelCode model) {
    if (code == kSwitchLineOrZoneStatus) {
        return catalog::isCommunicator(model) ? QStringLiteral("COMUTA_LINHA")
                                              : QStringLiteral("READ_ZONE_STATUS");
    }
    const auto* found = std::find_if(std::begin(kNamedCodes), std::end(kNamedCodes),
                                     [code](const NamedCode& entry) { return entry.code == code; });
    // Codes absent from the table, such as 0 or 32, get the fixed unknown name rather than an
    // empty string, so every log line still shows a name.
    return found != std::end(kNamedCodes) ? QString::fromLatin1(found->name) : QStringLiteral("Desconhecido");
}

} // namespace vxp::link
