/*
 * Owns an InstallerDownload that starts in the constructor. Its progress signal drives the bar,
 * and its finished signal switches the buttons. During the transfer only Cancel shows; afterwards
 * Close replaces it. On completion Open folder appears, and either Open file (verified file) or
 * the warning (unverified). Opening either one goes through the given OpenUrl and then accepts the
 * dialog.
 */
#include "app/update/download_dialog.h"

#include "catalog/language.h"
#include "ui/dialog_layout.h"

#include <QDesktopServices>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace vxp::app {

using catalog::lookup;

OpenUrl desktopOpenUrl() {
    return [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

DownloadDialog::DownloadDialog(const QUrl& url, const QString& expectedSha256, const QString& folder,
                               const UpdateLog& log, OpenUrl openUrl, QWidget* parent)
    : QDialog(parent), download_(new InstallerDownload(url, folder, expectedSha256, log, this)),
      openUrl_(std::move(openUrl)) {
    setWindowTitle(lookup("Baixando"));

    heading_ = new QLabel(lookup("Baixando"), this);
    heading_->setObjectName(QStringLiteral("heading"));
    auto* file = new QLabel(download_->fileName(), this);
    file->setObjectName(QStringLiteral("file"));
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("progress"));
    // A 0..0 range shows a busy bar until a known total arrives.
    progress_->setRange(0, 0);
    warning_ = new QLabel(lookup("Não foi possível verificar o arquivo baixado; ele não será aberto."), this);
    warning_->setObjectName(QStringLiteral("warning"));
    warning_->setWordWrap(true);
    warning_->hide();

    cancel_ = ui::dialogButton(this, lookup("Cancelar"), "cancel");
    close_ = ui::dialogButton(this, lookup("Fechar"), "close");
    openFile_ = ui::dialogButton(this, lookup("Abrir arquivo"), "openFile");
    openFolder_ = ui::dialogButton(this, lookup("Abrir pasta"), "openFolder");
    for (QPushButton* button : {close_, openFile_, openFolder_})
        button->hide();
    // Cancel, like Escape and the window's close button, reaches the overridden reject.
    connect(cancel_, &QPushButton::clicked, this, &DownloadDialog::reject);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    connect(openFile_, &QPushButton::clicked, this,
            [this] { open(QUrl::fromLocalFile(download_->filePath())); });
    connect(openFolder_, &QPushButton::clicked, this,
            [this] { open(QUrl::fromLocalFile(download_->folder())); });

    auto* transfer = new QGroupBox(lookup("Transferência"), this);
    auto* rows = new QFormLayout(transfer);
    rows->addRow(lookup("Arquivo") + u':', file);
    rows->addRow(lookup("Progresso") + u':', progress_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading_);
    layout->addWidget(transfer);
    layout->addWidget(warning_);
    layout->addLayout(ui::buttonRow({openFile_, openFolder_}, {cancel_, close_}));

    connect(download_, &InstallerDownload::progress, this, &DownloadDialog::showProgress);
    connect(download_, &InstallerDownload::finished, this, &DownloadDialog::showEnd);
    // The connections are made before start because start can emit finished before it returns, for
    // example for a refused address or a file that cannot be opened.
    download_->start();
}

void DownloadDialog::reject() {
    // The transfer's end closes the dialog.
    if (download_->running())
        download_->cancel();
    else
        QDialog::reject();
}

void DownloadDialog::showProgress(qint64 received, qint64 total) {
    // An unknown total (-1) or a zero total keeps the busy bar and avoids dividing by zero.
    if (total <= 0) return;
    progress_->setRange(0, 100);
    // The product is computed in qint64, so large files do not overflow it; for example, 512 of
    // 2048 bytes gives 25.
    progress_->setValue(int(received * 100 / total));
}

void DownloadDialog::showEnd(InstallerDownload::Outcome outcome) {
    // A cancelled transfer closes the dialog at once and shows nothing else.
    if (outcome == InstallerDownload::Outcome::Cancelled) {
        QDialog::reject();
        return;
    }
    cancel_->hide();
    close_->show();
    close_->setDefault(true);
    progress_->setRange(0, 100);
    if (outcome == InstallerDownload::Outcome::Failed) {
        progress_->setValue(0);
        // A failure keeps the dialog open, with the translated reason as the heading and an empty
        // bar.
        heading_->setText(download_->failure());
        return;
    }
    setWindowTitle(lookup("Concluído"));
    heading_->setText(lookup("Concluído"));
    progress_->setValue(100);
    openFolder_->show();
    openFile_->setVisible(download_->verified());
    warning_->setVisible(!download_->verified());
}

void DownloadDialog::open(const QUrl& url) {
    openUrl_(url);
    // The dialog is accepted whether or not the handler managed to open the URL.
    accept();
}

} // namespace vxp::app
