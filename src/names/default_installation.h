#pragma once
// The first stored versions of a new installation: its default
// configuration and default names, so that the editors open with working
// settings before anything has been read from the panel.
#include "catalog/model_catalog.h"

namespace vxp::db {
class DataModule;
}

namespace vxp::names {

struct DefaultVersionsStored {
    bool configuration = false;
    bool names = false;
};

// Stores the model's default configuration, then its default names, each in
// a transaction of its own as the operator logged in, with the passwords
// and PINs of the settings file's defaults. A store that fails leaves the
// installation without that version and the next store still runs; nothing
// is reported to the operator and no history is written (the caller records
// the new installation).
DefaultVersionsStored salvaConfiguracaoPadrao(db::DataModule& data, int client, catalog::ModelCode model);

} // namespace vxp::names
