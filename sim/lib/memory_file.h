#pragma once
// Loading the simulator's memory from a file and dumping it to one.
#include "panel_memory.h"

#include <QString>

#include <optional>

namespace vxp::sim {

// Places the file's bytes from address 0. Gives the reason when it cannot:
// unreadable, or larger than the panel's memory.
std::optional<QString> loadMemoryFile(PanelMemory& memory, const QString& path);
// Writes the whole memory; the file is replaced only once it is complete.
std::optional<QString> saveMemoryFile(const PanelMemory& memory, const QString& path);

} // namespace vxp::sim
