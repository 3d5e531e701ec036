#pragma once
// Names of the one-byte command and relay codes, as the connection log prints
// them next to every frame.
#include "catalog/model_catalog.h"

#include <QString>

#include <cstdint>

namespace vxp::link {

// Code 29 is the line switch on the communicator (model 81) and the zone-status
// read on every other model; a code without a name reads "Desconhecido".
QString codeName(std::uint8_t code, catalog::ModelCode model);

} // namespace vxp::link
