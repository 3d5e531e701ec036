#pragma once
// The keypad texts a new installation starts with. The main family takes
// the names its default configuration holds, with the zone, device, panic
// and panel names of the newer panels written over them; the communicator
// has no texts; the large panel gets a full set of numbered names.
#include "catalog/model_catalog.h"

#include <QByteArray>

namespace vxp::names {

// The names image of the model's stored size. Main family and communicator:
// cut from the model's default configuration (editor::defaultConfiguration)
// at the names base, up to the image's end, zero-filled after it; the
// communicator's is all zero. Large panel: built alone, configuration unused.
// Translated words are looked up once per call.
QByteArray defaultNamesImage(catalog::ModelCode model, const QByteArray& defaultConfiguration);

} // namespace vxp::names
