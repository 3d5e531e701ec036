#include "monitor/orx330net_online_frame.h"

#include "catalog/language.h"
#include "online/remote_commands.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vxp::monitor {

Orx330NetOnlineFrame::Orx330NetOnlineFrame(const link::Clock& clock, db::DataModule& data,
                                           editor::WorkingCopy& copy, online::ConnectedPanel& panel, QWidget* parent)
    : StandardOnlineFrame(clock, data, copy, panel, parent), firmwarePage_(new QWidget(this)),
      downloadButton_(new QPushButton(catalog::lookup("Iniciar download"), this)), progress_(new QProgressBar(this)) {
    downloadButton_->setObjectName(QStringLiteral("btnDownloadFirmware"));
    progress_->setObjectName(QStringLiteral("pbProgresso"));
    progress_->setRange(0, 100);
    auto* group = new QGroupBox(catalog::lookup("Download de firmware via Cloud"), firmwarePage_);
    auto* form = new QFormLayout(group);
    form->addRow(downloadButton_);
    form->addRow(catalog::lookup("Progresso"), progress_);
    auto* layout = new QVBoxLayout(firmwarePage_);
    layout->addWidget(group);
    layout->addStretch();
    addPage(firmwarePage_, catalog::lookup("Firmware"));

    connect(&pages(), &QTabWidget::currentChanged, this, [this](int index) {
        if (loop()) loop()->setFirmwarePageShown(pages().widget(index) == firmwarePage_);
    });
    connect(downloadButton_, &QPushButton::clicked, this, [this] {
        downloadButton_->setEnabled(false);
        queue(online::firmwareDownloadCommand());
    });
}

online::ArmTargetControls Orx330NetOnlineFrame::armTargetControls(const online::PartitionSettings& settings) const {
    return online::orx330NetArmControls(settings);
}

void Orx330NetOnlineFrame::prepareFrameControls() {
    StandardOnlineFrame::prepareFrameControls();
    if (loop()) loop()->setFirmwarePageShown(false);
    progress_->setValue(0);
    downloadButton_->setEnabled(true);
}

void Orx330NetOnlineFrame::downloadProgressReceived(const online::DownloadProgress& progress) {
    if (progress.percent) progress_->setValue(*progress.percent);
    if (progress.outcome == online::DownloadOutcome::Completed || progress.outcome == online::DownloadOutcome::Failed)
        downloadButton_->setEnabled(true);
}

} // namespace vxp::monitor
