/*
 * Implements the wireless-devices page. Download fills a zeroed buffer of the model's block size
 * through the transfer runner and stores it. Upload reads the stored block, fits it to the model's
 * size and sends it. The stored-copy line is refreshed after construction, each client change and
 * each successful download, and both buttons do nothing until a runner has been set.
 */
#include "devices/devices_frame.h"

#include "catalog/language.h"
#include "db/history.h"
#include "devices/device_store.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vxp::devices {

using catalog::lookup;

// The buttons start disabled. client_ is still 0 here, so the stored-copy line shows the no-copy
// text without reading the database.
TFrameDispRF::TFrameDispRF(db::DataModule& data, ui::MessageBoxes boxes, QWidget* parent)
    : QWidget(parent), data_(data), boxes_(std::move(boxes)),
      download_(new QPushButton(lookup("Baixar dispositivos sem fio"), this)),
      upload_(new QPushButton(lookup("Enviar dispositivos sem fio"), this)), storedCopy_(new QLabel(this)) {
    setWindowTitle(lookup("Dispositivos sem fio"));
    download_->setObjectName(QStringLiteral("download"));
    upload_->setObjectName(QStringLiteral("upload"));
    storedCopy_->setObjectName(QStringLiteral("storedCopy"));
    storedCopy_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(download_);
    layout->addWidget(upload_);
    layout->addWidget(storedCopy_);
    layout->addStretch();

    connect(download_, &QPushButton::clicked, this, &TFrameDispRF::btnBaixarDispositivosClick);
    connect(upload_, &QPushButton::clicked, this, &TFrameDispRF::btnEnviarDispositivosClick);
    desabilitaEdicao();
    showStoredCopy();
}

void TFrameDispRF::setClient(int clientCode) {
    client_ = clientCode;
    showStoredCopy();
}

void TFrameDispRF::setTransferEnabled(bool enabled) {
    download_->setEnabled(enabled);
    upload_->setEnabled(enabled);
}

void TFrameDispRF::desabilitaEdicao() {
    setTransferEnabled(false);
}

void TFrameDispRF::btnBaixarDispositivosClick() {
    if (!run_) return;
    // The buffer is sized and zeroed here and handed to run_ through images.devices. Whatever it
    // holds when run_ reports success is what gets stored.
    QByteArray block(deviceBlockSize(model_), '\0');
    link::TransferImages images;
    images.devices = &block;
    if (!run_(link::RequestedAction::DownloadDevices, images)) return;
    // History is written before storing, so it records the devices as received even when the store
    // below fails.
    db::registraHistorico(data_, db::HistoryEvent::DevicesReceived, 0);
    // The operator must know when the panel's devices were not kept: the old
    // copy is all that would be written back to a replaced panel.
    if (const db::SaveOutcome stored = storeDevices(data_, client_, block); !stored.saved)
        boxes_.tell(this, lookup("Erro"), stored.message, ui::MessageIcon::Critical);
    showStoredCopy();
}

void TFrameDispRF::btnEnviarDispositivosClick() {
    if (!run_) return;
    const std::optional<StoredDevices> stored = readDevices(data_, client_);
    // readDevices returns nothing both when no copy exists and when the read fails, and both cases
    // show this message.
    if (!stored) {
        showError("Não há dispositivos sem fio a serem enviados.");
        return;
    }
    // The panel gets a block of its own model's size whatever was stored.
    QByteArray block(deviceBlockSize(model_), '\0');
    // Example: a 513-byte stored copy sent to a model whose block is 97238 bytes fills the first
    // 513 bytes and leaves the rest zero. A stored copy longer than the model's block is cut to
    // that size.
    const qsizetype kept = std::min(block.size(), stored->block.size());
    std::copy_n(stored->block.constData(), kept, block.data());
    link::TransferImages images;
    images.devices = &block;
    if (run_(link::RequestedAction::UploadDevices, images))
        db::registraHistorico(data_, db::HistoryEvent::DevicesSent, 0);
}

void TFrameDispRF::showStoredCopy() {
    // No database read is made for a client code of 0 or below.
    const std::optional<StoredDevices> stored = client_ > 0 ? readDevices(data_, client_) : std::nullopt;
    if (!stored) {
        storedCopy_->setText(lookup("Nenhuma cópia dos dispositivos sem fio guardada"));
        return;
    }
    storedCopy_->setText(lookup("Cópia guardada em") + u' ' +
                         stored->takenAt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) +
                         QStringLiteral(" - ") + db::operatorName(data_, stored->operatorCode));
}

// text is an untranslated catalog key and is looked up here.
void TFrameDispRF::showError(const char* text) {
    boxes_.tell(this, lookup("Erro"), lookup(text), ui::MessageIcon::Critical);
}

} // namespace vxp::devices
