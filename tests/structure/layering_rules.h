#pragma once
// The layering of src/: which area may include which, how the editor's
// folders stack, and which files may use widgets. Logic files (everything a
// test or the command line drives without a window) include no QtWidgets
// header and no widget file's header.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace vxp::structure {

struct Violation {
    std::string file; // relative to the scanned root
    int line = 0;
    std::string what;
};

// Every rule broken by the sources under root (a src/ tree); widgetHeaders
// names the QtWidgets headers (QWidget, QLabel, ...).
std::vector<Violation> layeringViolations(const std::filesystem::path& root,
                                          const std::set<std::string>& widgetHeaders);

// The class headers found in Qt's QtWidgets include folder.
std::set<std::string> widgetHeadersIn(const std::filesystem::path& qtWidgetsDir);

} // namespace vxp::structure
