#pragma once
// The download of a new installer into a folder, with progress and cancel.
// The file appears under its final name only when the transfer completed, and
// it counts as verified only when its SHA-256 digest is the one the version
// file published: an unverified installer is never offered to be run.
#include "app/update/update_log.h"

#include <QCryptographicHash>
#include <QNetworkAccessManager>
#include <QObject>
#include <QSaveFile>
#include <QUrl>

class QNetworkReply;

namespace vxp::app {

// The name the installer is saved under: the last part of the address's path,
// reduced to letters, digits, ".", "-" and "_", never a hidden or parent name.
QString installerFileName(const QUrl& url);

class InstallerDownload final : public QObject {
    Q_OBJECT
  public:
    enum class Outcome { Completed, Cancelled, Failed };

    // `expectedSha256`: hex digest published for the installer, empty when none.
    InstallerDownload(const QUrl& url, const QString& folder, const QString& expectedSha256, UpdateLog log,
                      QObject* parent = nullptr);
    ~InstallerDownload() override;

    // Begins the transfer; finished() may come before it returns.
    void start();
    // Breaks a running transfer off; finished(Cancelled) follows.
    void cancel();
    bool running() const { return reply_ != nullptr; }

    QString fileName() const { return fileName_; }
    QString filePath() const;
    QString folder() const { return folder_; }
    // Completed and its digest is the published one.
    bool verified() const { return verified_; }
    // After Failed: what went wrong, translated (the log gets the source text).
    QString failure() const { return failure_; }

  signals:
    // `total` is -1 while the size is not known.
    void progress(qint64 received, qint64 total);
    void finished(vxp::app::InstallerDownload::Outcome outcome);

  private:
    void receive();
    void end();
    void discardFile();
    void fail(const QString& logged, const QString& shown);

    QUrl url_;
    QString folder_;
    QString fileName_;
    QString expectedSha256_;
    UpdateLog log_;
    QNetworkAccessManager manager_;
    QNetworkReply* reply_ = nullptr; // while the transfer runs
    QSaveFile file_;
    QCryptographicHash hash_{QCryptographicHash::Sha256};
    bool cancelled_ = false;
    bool writeFailed_ = false;
    bool verified_ = false;
    QString failure_;
};

} // namespace vxp::app
