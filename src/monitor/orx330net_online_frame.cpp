/*
 * Adds a Firmware tab to the standard online frame and keeps the online loop told whether that tab
 * is the current one. A download request from the page is queued as the firmware download command,
 * and download progress is shown on the same page. prepareFrameControls resets the page after the
 * base's own preparation.
 */
#include "monitor/orx330net_online_frame.h"

#include "catalog/language.h"
#include "monitor/firmware_download_page.h"
#include "online/remote_commands.h"

#include <QTabWidget>

namespace vxp::monitor {

TFrameOnlineORX330NET::TFrameOnlineORX330NET(const link::Clock& clock, db::DataModule& data,
                                             editor::WorkingCopy& copy, online::ConnectedPanel& panel,
                                             QWidget* parent)
    : TFrameOnline(clock, data, copy, panel, parent),
      firmwarePage_(new FirmwareDownloadPage(GroupCaption::AsRead, this)) {
    addPage(firmwarePage_, catalog::lookup("Firmware"));
    // Each tab change tells the loop whether the firmware page is now current; with no loop the
    // change is ignored.
    connect(&pages(), &QTabWidget::currentChanged, this, [this](int index) {
        if (loop()) loop()->setFirmwarePageShown(pages().widget(index) == firmwarePage_);
    });
    connect(firmwarePage_, &FirmwareDownloadPage::downloadRequested, this,
            [this] { queue(online::firmwareDownloadCommand()); });
}

online::ArmTargetControls
TFrameOnlineORX330NET::armTargetControls(const online::PartitionSettings& settings) const {
    return online::orx330NetArmControls(settings);
}

void TFrameOnlineORX330NET::prepareFrameControls() {
    TFrameOnline::prepareFrameControls();
    // After the base preparation, the loop is told the firmware page is not shown and the page is
    // reset, whichever tab is current.
    if (loop()) loop()->setFirmwarePageShown(false);
    firmwarePage_->reset();
}

void TFrameOnlineORX330NET::downloadProgressReceived(const online::DownloadProgress& progress) {
    firmwarePage_->showProgress(progress);
}

} // namespace vxp::monitor
