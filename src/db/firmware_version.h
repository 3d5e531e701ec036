#pragma once
// The firmware version kept in a client's record: live monitoring stores the
// byte a connected panel reports whenever it differs from what was known.
#include <cstdint>

namespace vxp::db {

class DataModule;

// Sets ORX_VFIRMWARE of the client in a transaction of its own; false when the
// database refused it.
bool atualizaVersaoFirmwareBD(DataModule& data, int clientCode, std::uint8_t firmware);

} // namespace vxp::db
