#pragma once
// The installer's download dialog: the file and its progress while it comes,
// then the offer to open the file or its folder. The file itself is offered
// only when its digest is the published one; otherwise only the folder, with
// a warning.
#include "app/update/installer_download.h"

#include <QDialog>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace vxp::app {

// Opens a file or folder with the desktop's handler; true when it did.
using OpenUrl = std::function<bool(const QUrl& url)>;
OpenUrl desktopOpenUrl();

class DownloadDialog final : public QDialog {
    Q_OBJECT
  public:
    // Starts fetching `url` into `folder` at once.
    DownloadDialog(const QUrl& url, const QString& expectedSha256, const QString& folder,
                   const UpdateLog& log, OpenUrl openUrl, QWidget* parent = nullptr);

    const InstallerDownload& download() const { return *download_; }

  public slots:
    // While the transfer runs, closing breaks it off first.
    void reject() override;

  private:
    void showProgress(qint64 received, qint64 total);
    void showEnd(InstallerDownload::Outcome outcome);
    void open(const QUrl& url);

    InstallerDownload* download_;
    OpenUrl openUrl_;
    QLabel* heading_;
    QProgressBar* progress_;
    QLabel* warning_;
    QPushButton* cancel_;
    QPushButton* close_;
    QPushButton* openFile_;
    QPushButton* openFolder_;
};

} // namespace vxp::app
