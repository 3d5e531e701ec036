#include "shell/client_workspace.h"

#include "app/report/differences_list.h"
#include "devices/devices_frame.h"
#include "editor/core/working_copy.h"
#include "editor/frame/programming_frame.h"
#include "events/events_frame.h"
#include "monitor/online_frame.h"
#include "names/names_frame.h"

namespace vxp::shell {

BackupView::~BackupView() = default;

ClientWorkspace::ClientWorkspace(int code, QString name) : code(code), name(std::move(name)) {}

// A session still running when the client goes is given up without its
// hang-up, as when the program ends.
ClientWorkspace::~ClientWorkspace() {
    if (online) online->stop();
}

} // namespace vxp::shell
