/*
 * Plans and runs one curl call that downloads the update server's version file over SFTP to a
 * local path. curlInvocation checks the settings and turns them into arguments plus a
 * configuration text that carries the credentials. curlVersionFetch wraps this in a fetcher that
 * logs a refusal or a missing curl and returns Skipped. Otherwise it feeds the configuration to
 * curl on standard input, waits for it, and returns Attempted whether or not the transfer
 * succeeded.
 */
#include "app/update/curl_fetch.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>

namespace vxp::app {
namespace {

// A SHA-256 digest is 32 bytes, so its base64 form is 43 characters plus one "=" of padding.
constexpr int kSha256Length = 32;
// curl ends itself well before: the time-outs below are its own.
constexpr int kProcessWaitMs = 90'000;

// The fingerprint as ssh-keygen prints it ("SHA256:" + base64, no padding) or
// as plain base64; empty when it is not the base64 of a SHA-256 digest.
QString fingerprint(const QString& hostKey) {
    QString key = hostKey.trimmed();
    if (key.startsWith(QStringLiteral("SHA256:"), Qt::CaseInsensitive)) key = key.mid(7);
    QByteArray padded = key.toLatin1();
    // Padding is restored to a multiple of four: a 43-character fingerprint gets one "=" and
    // becomes 44 characters. This padded form is what is returned and passed to --hostpubsha256.
    while (padded.size() % 4 != 0)
        padded.append('=');
    const auto decoded = QByteArray::fromBase64Encoding(padded, QByteArray::AbortOnBase64DecodingErrors);
    // Any non-base64 character aborts the decoding, and a decoded length other than 32 bytes
    // rejects the key. Either way an empty string comes back, which curlInvocation refuses.
    if (!decoded || decoded.decoded.size() != kSha256Length) return {};
    return QString::fromLatin1(padded);
}

bool hasControlCharacter(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.category() == QChar::Other_Control; });
}

// A double-quoted value of curl's configuration syntax.
QByteArray quotedConfigValue(const QString& value) {
    QByteArray quoted = value.toUtf8();
    // Backslashes are doubled before quotes are escaped; in the other order, the backslash added
    // before each quote would itself be doubled. For example, a"b becomes "a\"b".
    quoted.replace('\\', "\\\\");
    quoted.replace('"', "\\\"");
    return '"' + quoted + '"';
}

} // namespace

QUrl versionFileAddress(const UpdateSettings& settings) {
    QUrl url;
    url.setScheme(QStringLiteral("sftp"));
    url.setHost(settings.host, QUrl::StrictMode);
    // A port outside 1..65535 is never set, so port() stays -1 and the address is refused below
    // instead of falling back to a default port.
    if (settings.port > 0 && settings.port <= 65535) url.setPort(settings.port);
    url.setPath(QStringLiteral("/dados/Versoes/Versoes.txt"));
    // A host that StrictMode refused, or that was left empty, likewise yields a
    // default-constructed, invalid URL.
    if (url.host().isEmpty() || url.port() < 0) return {};
    return url;
}

std::variant<CurlInvocation, CurlRefusal> curlInvocation(const UpdateSettings& settings,
                                                         const QString& localPath) {
    // The checks run in this order: key missing, key malformed, address invalid, credentials
    // unusable. The first one that fails supplies the refusal's reason.
    if (settings.hostKey.isEmpty())
        return CurlRefusal{
            QStringLiteral("Chave do servidor de atualização não configurada (Atualizacao/hostkey)")};
    const QString key = fingerprint(settings.hostKey);
    if (key.isEmpty()) return CurlRefusal{QStringLiteral("Chave do servidor de atualização inválida")};
    const QUrl address = versionFileAddress(settings);
    if (!address.isValid())
        return CurlRefusal{QStringLiteral("Endereço do servidor de atualização inválido")};
    // curl splits the user at the first ":" and ends a configuration line at a
    // line break: such a name or password would turn into something else.
    if (settings.user.contains(u':') || hasControlCharacter(settings.user) ||
        hasControlCharacter(settings.password))
        return CurlRefusal{QStringLiteral("Usuário ou senha do servidor de atualização inválidos")};

    CurlInvocation invocation;
    // "--proto =sftp" limits curl to SFTP. "--config -" makes curl read the user line from
    // standard input, so the password never appears among the arguments.
    invocation.arguments = {QStringLiteral("--silent"),          QStringLiteral("--show-error"),
                            QStringLiteral("--proto"),           QStringLiteral("=sftp"),
                            QStringLiteral("--connect-timeout"), QStringLiteral("20"),
                            QStringLiteral("--max-time"),        QStringLiteral("60"),
                            QStringLiteral("--hostpubsha256"),   key,
                            QStringLiteral("--config"),          QStringLiteral("-"),
                            QStringLiteral("--output"),          localPath,
                            address.toString(QUrl::FullyEncoded)};
    // User and password are joined with ":". For example, user op and password p"w give the line:
    // user = "op:p\"w", followed by a line break.
    invocation.configuration = "user = " + quotedConfigValue(settings.user + u':' + settings.password) + '\n';
    return invocation;
}

FetchVersionFile curlVersionFetch() {
    return [](const UpdateSettings& settings, const QString& localPath, const UpdateLog& log) {
        const auto planned = curlInvocation(settings, localPath);
        if (const auto* refusal = std::get_if<CurlRefusal>(&planned)) {
            log.write(refusal->reason + QStringLiteral("; verificação de versão não executada"));
            return FetchOutcome::Skipped;
        }
        const QString curl = QStandardPaths::findExecutable(QStringLiteral("curl"));
        if (curl.isEmpty()) {
            log.write(QStringLiteral("curl não encontrado; verificação de versão não executada"));
            return FetchOutcome::Skipped;
        }
        const auto& invocation = std::get<CurlInvocation>(planned);

        QProcess process;
        process.setProgram(curl);
        process.setArguments(invocation.arguments);
        // The file itself goes to --output, so curl's standard output is discarded. Its standard
        // error is kept for the log.
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start();
        // The configuration is written only once the process has started. Closing the write
        // channel ends curl's input, so curl stops reading its configuration.
        if (process.waitForStarted()) {
            process.write(invocation.configuration);
            process.closeWriteChannel();
            // If curl is still running after 90 seconds, it is killed and waited for; the abnormal
            // exit then counts as a failure below.
            if (!process.waitForFinished(kProcessWaitMs)) {
                process.kill();
                process.waitForFinished();
            }
        }
        // Success needs all three conditions. A process that never started fails the last one,
        // because its error is no longer UnknownError.
        const bool fetched = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 &&
                             process.error() == QProcess::UnknownError;
        if (!fetched) {
            // Only the first line of curl's error output goes into the log.
            const QString detail =
                QString::fromUtf8(process.readAllStandardError()).section(u'\n', 0, 0).trimmed();
            log.write(QStringLiteral("Falha ao baixar arquivo de versões (curl %1) %2")
                          .arg(process.exitCode())
                          .arg(detail));
            // Whatever a broken transfer left is not the version file.
            QFile::remove(localPath);
        }
        // Attempted is returned after success and after a logged failure alike; a failure also
        // removes whatever was at localPath.
        return FetchOutcome::Attempted;
    };
}

} // namespace vxp::app
