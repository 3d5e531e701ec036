/*
 * Builds the cloud firmware download page: one group box holding a start button and a progress
 * bar, with the caption framed by blanks when the caller asks for GroupCaption::Framed. Pressing
 * the button disables it and emits downloadRequested. showProgress moves the bar and enables the
 * button again once a download completes or fails. reset puts both back for a new connection.
 */
#include "monitor/firmware_download_page.h"

#include "catalog/language.h"
#include "monitor/large_status_page.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace vxp::monitor {

FirmwareDownloadPage::FirmwareDownloadPage(GroupCaption caption, QWidget* parent)
    : QWidget(parent), downloadButton_(new QPushButton(catalog::lookup("Iniciar download"), this)),
      progress_(new QProgressBar(this)) {
    downloadButton_->setObjectName(QStringLiteral("btnDownloadFirmware"));
    progress_->setObjectName(QStringLiteral("pbProgresso"));
    // The bar spans 0-100, so a reported percent is shown as it comes, with no scaling.
    progress_->setRange(0, 100);
    const QString title = catalog::lookup("Download de firmware via Cloud");
    auto* group = new QGroupBox(caption == GroupCaption::Framed ? framedCaption(title) : title, this);
    auto* form = new QFormLayout(group);
    form->addRow(downloadButton_);
    form->addRow(catalog::lookup("Progresso"), progress_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addStretch();
    connect(downloadButton_, &QPushButton::clicked, this, [this] {
        // The button is disabled before the signal goes out, so a second press cannot ask for a
        // second download while one runs; only an end outcome in showProgress, or reset, enables
        // it again.
        downloadButton_->setEnabled(false);
        emit downloadRequested();
    });
}

void FirmwareDownloadPage::reset() {
    progress_->setValue(0);
    downloadButton_->setEnabled(true);
}

void FirmwareDownloadPage::showProgress(const online::DownloadProgress& progress) {
    // A report with no percent leaves the bar where it was, while its outcome can still enable the
    // button.
    if (progress.percent) progress_->setValue(*progress.percent);
    if (progress.outcome == online::DownloadOutcome::Completed ||
        progress.outcome == online::DownloadOutcome::Failed)
        downloadButton_->setEnabled(true);
}

} // namespace vxp::monitor
