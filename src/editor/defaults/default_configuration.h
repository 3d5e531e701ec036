#pragma once
// The configuration a new installation starts with, so that the editor opens
// with working settings before anything has been read from the panel: every
// zone enabled, the usual times, the default event codes and names, the
// monitoring servers' port, and the passwords and PINs of the company's
// defaults.
#include "catalog/model_catalog.h"
#include "editor/core/network_fields.h"
#include "editor/defaults/default_secrets.h"

#include <QByteArray>

#include <optional>

namespace vxp::editor {

// What the large panel's first stored configuration is: a zero blob of this
// many bytes, which its editor reads with zeros beyond.
inline constexpr int kLargePanelDefaultBlobSize = 46698;

// The image of the model's size. Main family: the default settings, names
// and event codes, and on models 52 and 65 the maker's monitoring server as
// both servers' address when one is configured (makerMonitoringServer());
// communicator: only its PINs, ports, link test, report mode, PGM time and
// remote connection password; large panel: the zero blob.
QByteArray defaultConfiguration(catalog::ModelCode model, const DefaultSecrets& secrets,
                                const std::optional<Ipv4Address>& makerServer = std::nullopt);

} // namespace vxp::editor
