/*
 * Runs the start-up update check from end to end. It builds the log from the settings and lets
 * checkForUpdate decide. It warns when the version file could not be fetched. Only for a newer
 * version does it show the offer dialog, and the download dialog if the offer is accepted.
 * UpdateCheckDeps supplies the fetch, the URL opener and the download folder, so each can be
 * replaced.
 */
#include "app/update/run_update_check.h"

#include "app/update/curl_fetch.h"
#include "app/update/update_dialog.h"
#include "catalog/app_info.h"
#include "catalog/language.h"
#include "catalog/settings_file.h"

#include <QDir>

namespace vxp::app {

using catalog::lookup;

UpdateCheckDeps standardUpdateCheckDeps() {
    return {curlVersionFetch(), desktopOpenUrl(), QDir::tempPath()};
}

void runUpdateCheck(QWidget* parent, const catalog::SettingsFile& settings, ui::MessageBoxes boxes,
                    UpdateCheckDeps deps) {
    // One log serves both the check and the download dialog, and the Log setting switches it on or
    // off.
    const UpdateLog log(updateFolder(settings), readUpdateSettings(settings).log);
    const UpdateCheckResult result =
        checkForUpdate(settings, log, deps.fetch, QDate::currentDate(), catalog::applicationVersion());
    switch (result.kind) {
    case UpdateCheckResult::Kind::Quiet:
        return;
    case UpdateCheckResult::Kind::FetchFailed:
        boxes.tell(parent, lookup("Informação"), lookup("Não foi possível baixar arquivo de versões"),
                   ui::MessageIcon::Warning);
        return;
    case UpdateCheckResult::Kind::NewerVersion:
        break;
    }
    TFormAtualiza offer(result.currentVersion, result.availableVersion, parent);
    if (offer.exec() != QDialog::Accepted) return;
    DownloadDialog download(QUrl(result.url), result.sha256, deps.downloadFolder, log, deps.openUrl, parent);
    download.exec();
}

} // namespace vxp::app
