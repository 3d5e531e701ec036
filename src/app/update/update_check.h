#pragma once
// The update check: whether a check is due, the version file that the update
// server publishes, and the comparison of its version with the program's own.
// Nothing here shows anything; runUpdateCheck (run_update_check.h) does.
#include "app/update/update_log.h"

#include <QDate>
#include <QString>
#include <QUrl>

#include <functional>

namespace vxp::catalog {
class SettingsFile;
}

namespace vxp::app {

// The copy of the server's version file, in the program folder while a check runs.
inline constexpr char kVersionFileName[] = "NVSVersoes.ini";

// Section Atualizacao of the settings file.
struct UpdateSettings {
    bool log = false;  // Log: write the update log
    QString lastCheck; // Data: "yyyymmdd" of the last comparison, empty before the first
    int days = 1;      // Dias: minimum number of days between checks
    QString host;      // host of the SFTP server
    int port = 2222;
    QString user;     // usuario
    QString password; // senha
    QString hostKey;  // hostkey: base64 SHA-256 fingerprint of the server's public key
};

UpdateSettings readUpdateSettings(const catalog::SettingsFile& file);
// The folder the settings file lives in: the version file and the log go there.
QString updateFolder(const catalog::SettingsFile& file);

// Due when today minus `days` days, written "yyyymmdd", is not earlier than
// `lastCheck` as text; an empty `lastCheck` is always due.
bool updateCheckDue(const QDate& today, int days, const QString& lastCheck);

// Each dot-separated number with at least two digits, at least four numbers:
// "2.1.3.9" -> "02.01.03.09". A part that is not a number counts as 0.
QString normalizedVersion(const QString& version);
// True when `available` is later than `current`, compared number by number, so
// 2.1.3.15 is later than 2.1.3.9 and 2.1.3.100 later than 2.1.3.99.
bool isNewerVersion(const QString& available, const QString& current);

// Installers are fetched only over http or https.
bool isInstallerAddress(const QUrl& url);

// Section VXProgrammer of the version file.
struct VersionFile {
    QString version; // Versao, "0.0.0.0" when missing
    QString url;     // url: where the installer is
    QString sha256;  // sha256: hex digest of the installer, empty when not published
};
VersionFile readVersionFile(const QString& path);

// Brings the server's version file to `localPath`. Skipped means that no fetch
// could be tried (no transfer tool, settings that do not allow a safe one) and
// is not reported to the operator; after Attempted the file is there or the
// fetch failed. The fetcher logs why it skipped or failed.
enum class FetchOutcome { Skipped, Attempted };
using FetchVersionFile = std::function<FetchOutcome(const UpdateSettings& settings, const QString& localPath,
                                                    const UpdateLog& log)>;

struct UpdateCheckResult {
    enum class Kind {
        Quiet,       // not due, skipped, or no newer version: nothing to show
        FetchFailed, // tried, but no version file came
        NewerVersion,
    };
    Kind kind = Kind::Quiet;
    // With NewerVersion: the normalised versions and what the version file says
    // about the installer (an http or https address).
    QString currentVersion;
    QString availableVersion;
    QString url;
    QString sha256;
};

// The whole check without its dialogs: due rule, fetch, then the comparison,
// which writes today as Data, deletes the version file and logs a version file
// without a usable url.
UpdateCheckResult checkForUpdate(const catalog::SettingsFile& file, const UpdateLog& log,
                                 const FetchVersionFile& fetch, const QDate& today,
                                 const QString& currentVersion);

} // namespace vxp::app
