#pragma once
// What one session with a panel is started with: the link kind, the panel,
// its remote password and the settings that bound the session's times.
#include "catalog/model_catalog.h"
#include "link/link_kind.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace vxp::link {

struct SessionConfig {
    LinkKind kind = LinkKind::LanTcp;
    catalog::ModelCode model = 0;
    catalog::FirmwareByte firmware = 0;
    QString remotePassword;                 // six digits
    std::int64_t maxConnectionMs = 600'000; // MDM_DURACAO minutes; 10 minutes when unknown
    std::int64_t timeout19Ms = 30'000;      // setting Timeout19
    int relayPathCode = 0;                  // account path code of an IP receiver link
    bool stopAtZeroBlock = false;           // setting BloqueiaBlocoZeroDispRF
    bool callBackExpected = false;          // start at the password step (the panel called back)
    // Diagnostics and tests only: one reply time-out for every command.
    std::optional<std::int64_t> replyTimeoutOverrideMs;
};

} // namespace vxp::link
