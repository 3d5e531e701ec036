#pragma once
// The command lines of "vxp-panelsim serial" (the panel on a serial cable)
// and "vxp-panelsim modem" (the panel behind a Hayes modem), both on a
// pseudo-terminal.
#include "hayes_modem.h"
#include "panel_behaviour.h"
#include "panelsim_options.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <variant>

namespace vxp::sim {

enum class SerialSimKind { Cable, Modem };

struct SerialSimOptions {
    PanelConfig panel;
    QString memoryFile;
    std::optional<std::uint64_t> randomMemorySeed;
    QString dumpFile;
    HayesOptions modem; // the modem simulator only
};

// The options alone, without the program or the mode word. Gives the
// options, the help text (--help), or the reason the command line is refused.
std::variant<SerialSimOptions, UsageText, QString> parseSerialSimOptions(const QStringList& options,
                                                                         SerialSimKind kind);

} // namespace vxp::sim
