#pragma once
// The "Firmware" page of the frames that download firmware through the cloud
// relay (52, 37): the group "Download de firmware via Cloud" with "Iniciar
// download" and the progress bar "Progresso".
#include "online/status_model.h"

#include <QWidget>

class QProgressBar;
class QPushButton;

namespace vxp::monitor {

// How the frame writes its group captions: as they read, or framed by one
// blank on each side (the large panel's frame).
enum class GroupCaption { AsRead, Framed };

class FirmwareDownloadPage final : public QWidget {
    Q_OBJECT
  public:
    explicit FirmwareDownloadPage(GroupCaption caption, QWidget* parent = nullptr);

    // A new connection: progress 0, the button enabled.
    void reset();
    // Reply 37: the bar follows; at the end the button is enabled again.
    void showProgress(const online::DownloadProgress& progress);

  signals:
    // The button was pressed (and disabled): the download command is due.
    void downloadRequested();

  private:
    QPushButton* downloadButton_;
    QProgressBar* progress_;
};

} // namespace vxp::monitor
