#include "monitor/orx330net_online_frame.h"

#include "catalog/language.h"
#include "monitor/firmware_download_page.h"
#include "online/remote_commands.h"

#include <QTabWidget>

namespace vxp::monitor {

Orx330NetOnlineFrame::Orx330NetOnlineFrame(const link::Clock& clock, db::DataModule& data,
                                           editor::WorkingCopy& copy, online::ConnectedPanel& panel,
                                           QWidget* parent)
    : StandardOnlineFrame(clock, data, copy, panel, parent),
      firmwarePage_(new FirmwareDownloadPage(GroupCaption::AsRead, this)) {
    addPage(firmwarePage_, catalog::lookup("Firmware"));
    connect(&pages(), &QTabWidget::currentChanged, this, [this](int index) {
        if (loop()) loop()->setFirmwarePageShown(pages().widget(index) == firmwarePage_);
    });
    connect(firmwarePage_, &FirmwareDownloadPage::downloadRequested, this,
            [this] { queue(online::firmwareDownloadCommand()); });
}

online::ArmTargetControls
Orx330NetOnlineFrame::armTargetControls(const online::PartitionSettings& settings) const {
    return online::orx330NetArmControls(settings);
}

void Orx330NetOnlineFrame::prepareFrameControls() {
    StandardOnlineFrame::prepareFrameControls();
    if (loop()) loop()->setFirmwarePageShown(false);
    firmwarePage_->reset();
}

void Orx330NetOnlineFrame::downloadProgressReceived(const online::DownloadProgress& progress) {
    firmwarePage_->showProgress(progress);
}

} // namespace vxp::monitor
