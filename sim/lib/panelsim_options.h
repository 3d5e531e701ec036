#pragma once
// The command line of vxp-panelsim.
#include "fault_injection.h"
#include "panel_behaviour.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <variant>

namespace vxp::sim {

struct PanelSimOptions {
    PanelConfig panel;
    FaultConfig faults;
    quint16 port = 0; // 0 = any free port
    QString memoryFile;
    std::optional<std::uint64_t> randomMemorySeed;
    QString dumpFile;
};

struct UsageText {
    QString text;
};

// arguments[0] is the program. Gives the options, the help text (--help), or
// the reason the command line is refused.
std::variant<PanelSimOptions, UsageText, QString> parsePanelSimOptions(const QStringList& arguments);

} // namespace vxp::sim
