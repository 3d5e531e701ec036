/*
 * Counts one transfer from repeated progress reports and formats the result and failure lines for
 * an action. The clock starts at the first report after reset, and the elapsed time is read at
 * every report, so it spans the first report to the last. The result text is chosen by action, and
 * the failure text only by whether the action uploads.
 */
#include "shell/transfer_tally.h"

#include "catalog/language.h"

#include <QLocale>

namespace vxp::shell {

void TransferTally::reset() {
    *this = TransferTally();
}

void TransferTally::progress(qint64 done, qint64 total) {
    if (!started_) {
        started_ = true;
        clock_.start();
    }
    // A block counts only when done rises above the highest value seen so far. Bytes never fall
    // and never exceed total. For example, reports of 0, 100, 100 and 250 out of 200 give 2 blocks
    // and 200 bytes.
    if (done > bytes_) ++blocks_;
    bytes_ = qMax(bytes_, qMin(done, total));
    elapsedMs_ = clock_.elapsed();
}

namespace {

const char* doneText(link::RequestedAction action) {
    using link::RequestedAction;
    switch (action) {
    case RequestedAction::DownloadConfiguration:
        return catalog::programText("Configuração recebida");
    case RequestedAction::UploadConfiguration:
        return catalog::programText("Configuração enviada");
    case RequestedAction::DownloadNames:
        return catalog::programText("Mensagens recebidas");
    case RequestedAction::UploadNames:
        return catalog::programText("Mensagens enviadas");
    case RequestedAction::DownloadDevices:
        return catalog::programText("Dispositivos sem fio recebidos");
    case RequestedAction::UploadDevices:
        return catalog::programText("Dispositivos sem fio enviados");
    case RequestedAction::DownloadEvents:
        return catalog::programText("Eventos recebidos");
    // Any action not listed above gets the generic completion text.
    default:
        return catalog::programText("Transferência concluída");
    }
}

} // namespace

QString transferResultText(link::RequestedAction action, const TransferTally& tally) {
    constexpr double kMsPerSecond = 1000.0;
    // Elapsed milliseconds become seconds with one decimal in the current locale's format; for
    // example, 437 ms gives 0.4 or 0,4.
    return catalog::lookup(doneText(action)) +
           catalog::lookup(": %1 bytes, %2 blocos, %3 s")
               .arg(tally.bytes())
               .arg(tally.blocks())
               .arg(QLocale().toString(static_cast<double>(tally.elapsedMs()) / kMsPerSecond, 'f', 1));
}

QString transferFailedText(link::RequestedAction action) {
    // Only these three upload actions read as sending. Every other action reads as receiving.
    const bool upload = action == link::RequestedAction::UploadConfiguration ||
                        action == link::RequestedAction::UploadNames ||
                        action == link::RequestedAction::UploadDevices;
    return catalog::lookup(upload ? "Envio não concluído" : "Recepção não concluída");
}

} // namespace vxp::shell
