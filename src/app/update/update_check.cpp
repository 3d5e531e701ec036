/*
 * Decides whether a check is due and whether the server's version file names a newer installer.
 * checkForUpdate applies the due rule and has the fetcher place the version file beside the
 * settings file. It then stamps today as Data, reads and deletes that file, validates its url and
 * compares versions. Versions are compared as dot-separated unsigned numbers, not as text.
 */
#include "app/update/update_check.h"

#include "catalog/ini_document.h"
#include "catalog/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <vector>

namespace vxp::app {
namespace {

const QString kSection = QStringLiteral("Atualizacao");
constexpr std::size_t kVersionNumbers = 4;

std::vector<unsigned> versionNumbers(const QString& version) {
    std::vector<unsigned> numbers;
    for (const QString& part : version.split(u'.')) {
        bool ok = false;
        const unsigned number = part.trimmed().toUInt(&ok);
        numbers.push_back(ok ? number : 0);
    }
    if (numbers.size() < kVersionNumbers) numbers.resize(kVersionNumbers, 0);
    return numbers;
}

} // namespace

bool isInstallerAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    // The scheme is lower-cased first, so "HTTPS" passes; a URL without a host, or with any other
    // scheme such as file, is refused.
    return url.isValid() && !url.host().isEmpty() && (scheme == u"http" || scheme == u"https");
}

UpdateSettings readUpdateSettings(const catalog::SettingsFile& file) {
    UpdateSettings s;
    s.log = file.readBool(kSection, QStringLiteral("Log"), false);
    s.lastCheck = file.readString(kSection, QStringLiteral("Data")).trimmed();
    s.days = file.readInt(kSection, QStringLiteral("Dias"), 1);
    s.host = file.readString(kSection, QStringLiteral("host"), QStringLiteral("atualizacao.vantrel.example"))
                 .trimmed();
    s.port = file.readInt(kSection, QStringLiteral("port"), 2222);
    s.user = file.readString(kSection, QStringLiteral("usuario"), QStringLiteral("vxprogrammer"));
    s.password = file.readString(kSection, QStringLiteral("senha"), QStringLiteral("Vx7Atualiza"));
    s.hostKey = file.readString(kSection, QStringLiteral("hostkey")).trimmed();
    return s;
}

QString updateFolder(const catalog::SettingsFile& file) {
    return QFileInfo(file.path()).absolutePath();
}

bool updateCheckDue(const QDate& today, int days, const QString& lastCheck) {
    // Stamps compare as text, which orders like dates because yyyyMMdd is fixed-width. With Dias
    // 1, a check stamped yesterday is due and one stamped today is not. Every stamp is at least
    // the empty string.
    return today.addDays(-days).toString(QStringLiteral("yyyyMMdd")) >= lastCheck;
}

QString normalizedVersion(const QString& version) {
    QStringList parts;
    for (unsigned number : versionNumbers(version))
        parts.append(QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')));
    return parts.join(u'.');
}

bool isNewerVersion(const QString& available, const QString& current) {
    std::vector<unsigned> a = versionNumbers(available);
    std::vector<unsigned> c = versionNumbers(current);
    const std::size_t length = std::max(a.size(), c.size());
    a.resize(length, 0);
    // Padding both to one length makes trailing zeros neutral: "1.0.0.0.0" against "1.0" is not
    // newer, where a plain lexicographic compare would rank the shorter one first.
    c.resize(length, 0);
    return std::lexicographical_compare(c.begin(), c.end(), a.begin(), a.end());
}

VersionFile readVersionFile(const QString& path) {
    catalog::IniDocument document;
    document.load(path);
    const QString section = QStringLiteral("VXProgrammer");
    return {document.value(section, QStringLiteral("Versao")).value_or(QStringLiteral("0.0.0.0")).trimmed(),
            document.value(section, QStringLiteral("url")).value_or(QString()).trimmed(),
            document.value(section, QStringLiteral("sha256")).value_or(QString()).trimmed()};
}

UpdateCheckResult checkForUpdate(const catalog::SettingsFile& file, const UpdateLog& log,
                                 const FetchVersionFile& fetch, const QDate& today,
                                 const QString& currentVersion) {
    const UpdateSettings settings = readUpdateSettings(file);
    if (!updateCheckDue(today, settings.days, settings.lastCheck)) return {};

    const QString localPath = QDir(updateFolder(file)).filePath(QString::fromLatin1(kVersionFileName));
    // Deleting any earlier copy first means a file found after the fetch can only have come from
    // this fetch.
    QFile::remove(localPath);
    if (fetch(settings, localPath, log) == FetchOutcome::Skipped) return {};
    if (!QFileInfo(localPath).isFile()) return {UpdateCheckResult::Kind::FetchFailed, {}, {}, {}, {}};

    // Data is written only once a file has arrived, so a failed fetch is retried at the next check
    // rather than after Dias days.
    file.writeString(kSection, QStringLiteral("Data"), today.toString(QStringLiteral("yyyyMMdd")));
    const VersionFile published = readVersionFile(localPath);
    QFile::remove(localPath);
    if (published.url.isEmpty()) {
        log.write(QStringLiteral("URL do arquivo da versão não informada"));
        return {};
    }
    if (!isInstallerAddress(QUrl(published.url, QUrl::StrictMode))) {
        log.write(QStringLiteral("URL do arquivo da versão inválida: ") + published.url);
        return {};
    }
    if (!isNewerVersion(published.version, currentVersion)) return {};
    return {UpdateCheckResult::Kind::NewerVersion, normalizedVersion(currentVersion),
            normalizedVersion(published.version), published.url, published.sha256};
}

} // namespace vxp::app
