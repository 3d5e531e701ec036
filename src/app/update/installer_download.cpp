/*
 * Downloads an installer address with a QNetworkAccessManager into a QSaveFile in the chosen
 * folder, hashing each chunk with SHA-256 as it is written. start opens the file and sends the
 * request, receive appends the data on each readyRead, and end runs once when the reply finishes.
 * end maps cancellation, a failed write and network errors to finished(Cancelled) or
 * finished(Failed); only on success does it commit the file and compare digests. Each failure
 * discards the unfinished file, logs the source text and keeps the translated one.
 */
#include "app/update/installer_download.h"

#include "app/update/update_check.h"
#include "catalog/language.h"

#include <QDir>
#include <QNetworkReply>
#include <QRegularExpression>

namespace vxp::app {

using catalog::lookup;

namespace {

const QString kFallbackName = QStringLiteral("VXProgrammerSetup.exe");
const QString kNoConnection =
    QString::fromUtf8(catalog::programText("Falha ao conectar repositório de versões"));
const QString kNotFound =
    QString::fromUtf8(catalog::programText("Caminho do arquivo de download não encontrado"));
const QString kNotWritten =
    QString::fromUtf8(catalog::programText("Não foi possível gravar o arquivo baixado"));
// This text is appended after "Erro (n) " to form the message for other transfer errors.
const QString kTransferError = QString::fromUtf8(catalog::programText("ao conectar repositório de versões"));

// Errors of the network layer (connection, host, time-out, TLS, proxy) are
// below the content and protocol errors in QNetworkReply's numbering.
bool isConnectionError(QNetworkReply::NetworkError error) {
    // This relies on the order of QNetworkReply's NetworkError values: apart from NoError, every
    // value below ContentAccessDenied is treated as a connection failure.
    return error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
}

} // namespace

QString installerFileName(const QUrl& url) {
    QString name = url.fileName(QUrl::FullyDecoded);
    // Every character outside the allowed set becomes "_", so "Setup v2.exe" becomes
    // "Setup_v2.exe", and no path separator can remain.
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
    // Empty names and names that begin with a dot, such as "..", ".x", or an address ending in
    // "/", fall back to the fixed name.
    if (name.isEmpty() || name.startsWith(u'.')) return kFallbackName;
    return name;
}

InstallerDownload::InstallerDownload(const QUrl& url, const QString& folder, const QString& expectedSha256,
                                     UpdateLog log, QObject* parent)
    : QObject(parent), url_(url), folder_(folder), fileName_(installerFileName(url)),
      expectedSha256_(expectedSha256.trimmed().toLower()), log_(std::move(log)) {}

InstallerDownload::~InstallerDownload() {
    // Disconnecting first keeps the finished signal raised by abort from running end while this
    // object is being destroyed.
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
    }
}

QString InstallerDownload::filePath() const {
    return QDir(folder_).filePath(fileName_);
}

void InstallerDownload::start() {
    // A refused address fails before any file is opened, so finished(Failed) is emitted inside
    // start.
    if (!isInstallerAddress(url_)) {
        fail(kNotFound, lookup(kNotFound));
        return;
    }
    file_.setFileName(filePath());
    // QSaveFile writes to a temporary file; the final name appears only when the file is
    // committed.
    if (!file_.open(QIODevice::WriteOnly)) {
        fail(kNotWritten, lookup(kNotWritten));
        return;
    }
    reply_ = manager_.get(QNetworkRequest(url_));
    connect(reply_, &QNetworkReply::readyRead, this, &InstallerDownload::receive);
    connect(reply_, &QNetworkReply::downloadProgress, this, &InstallerDownload::progress);
    connect(reply_, &QNetworkReply::finished, this, &InstallerDownload::end);
}

void InstallerDownload::cancel() {
    if (!reply_) return;
    cancelled_ = true;
    reply_->abort();
}

void InstallerDownload::receive() {
    // After a failed write, later chunks are ignored while the abort completes.
    if (writeFailed_) return;
    const QByteArray chunk = reply_->readAll();
    if (file_.write(chunk) != chunk.size()) {
        writeFailed_ = true;
        reply_->abort();
        return;
    }
    // Only chunks that were written in full are hashed, so the digest covers exactly the bytes in
    // the file.
    hash_.addData(chunk);
}

void InstallerDownload::end() {
    const QNetworkReply::NetworkError error = reply_->error();
    // Data still buffered when the reply finishes cleanly is written before the file is committed.
    if (error == QNetworkReply::NoError) receive();
    // The status is read before the reply is scheduled for deletion; it is 0 when there is no HTTP
    // status.
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply_->deleteLater();
    reply_ = nullptr;

    // The order matters here: a cancel or a failed write also ends the reply with an error code,
    // so both are tested before the network errors.
    if (cancelled_) {
        discardFile();
        emit finished(Outcome::Cancelled);
    } else if (writeFailed_) {
        fail(kNotWritten, lookup(kNotWritten));
    } else if (error == QNetworkReply::ContentNotFoundError || error == QNetworkReply::ContentGoneError) {
        fail(kNotFound, lookup(kNotFound));
    } else if (isConnectionError(error)) {
        fail(kNoConnection, lookup(kNoConnection));
    } else if (error != QNetworkReply::NoError) {
        // The HTTP status is preferred, so a 403 gives " (403) "; without a status, the numeric
        // NetworkError is shown instead.
        const QString number = QStringLiteral(" (%1) ").arg(status > 0 ? status : int(error));
        fail(QStringLiteral("Erro") + number + kTransferError,
             lookup("Erro") + number + lookup(kTransferError));
    } else if (!file_.commit()) {
        fail(kNotWritten, lookup(kNotWritten));
    } else {
        // With no published digest, verified stays false even though the transfer completed.
        verified_ =
            !expectedSha256_.isEmpty() && QString::fromLatin1(hash_.result().toHex()) == expectedSha256_;
        emit finished(Outcome::Completed);
    }
}

void InstallerDownload::discardFile() {
    if (!file_.isOpen()) return;
    // Cancelling the write and then committing discards the temporary file, so nothing is left
    // under the final name.
    file_.cancelWriting();
    file_.commit();
}

void InstallerDownload::fail(const QString& logged, const QString& shown) {
    discardFile();
    failure_ = shown;
    log_.write(logged);
    emit finished(Outcome::Failed);
}

} // namespace vxp::app
