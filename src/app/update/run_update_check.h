#pragma once
// The update check as the main window runs it after start-up: due rule, fetch
// of the version file, comparison, and the dialogs that offer and download a
// newer version.
#include "app/update/download_dialog.h"
#include "app/update/update_check.h"
#include "ui/message_boxes.h"

namespace vxp::catalog {
class SettingsFile;
}

namespace vxp::app {

struct UpdateCheckDeps {
    FetchVersionFile fetch; // brings the server's version file
    OpenUrl openUrl;        // opens the downloaded installer or its folder
    QString downloadFolder; // where the installer goes
};

// curl over SFTP, the desktop's handler and the user's temporary folder.
UpdateCheckDeps standardUpdateCheckDeps();

// Runs the whole check on the user-interface thread; it returns when the
// operator has closed whatever it showed.
void runUpdateCheck(QWidget* parent, const catalog::SettingsFile& settings, ui::MessageBoxes boxes,
                    UpdateCheckDeps deps = standardUpdateCheckDeps());

} // namespace vxp::app
