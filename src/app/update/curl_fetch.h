#pragma once
// Fetching the update server's version file with the system's curl over SFTP.
// The server must prove itself with the public key whose SHA-256 fingerprint
// the settings name; without one nothing is fetched. The credentials reach
// curl on its standard input as configuration, never on its command line,
// which every user of the machine can read.
#include "app/update/update_check.h"

#include <QByteArray>
#include <QStringList>

#include <variant>

namespace vxp::app {

// What curl runs with: its arguments, and the configuration it reads from
// its standard input ("--config -").
struct CurlInvocation {
    QStringList arguments;
    QByteArray configuration;
};
// Why no fetch may be tried with these settings.
struct CurlRefusal {
    QString reason;
};

// The remote path, "sftp://host:port/dados/Versoes/Versoes.txt"; invalid when
// the host or port cannot form one.
QUrl versionFileAddress(const UpdateSettings& settings);

std::variant<CurlInvocation, CurlRefusal> curlInvocation(const UpdateSettings& settings,
                                                         const QString& localPath);

// The fetcher that runs curl from the search path; it skips when there is no
// curl or the settings are refused, and removes whatever a failed run left.
FetchVersionFile curlVersionFetch();

} // namespace vxp::app
