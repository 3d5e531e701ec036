// "Relatório": the configuration being edited, in words, under the client's
// lines, in a dialog that exports it as HTML or prints it.
#include "shell/main_window.h"

#include "app/report/report_dialog.h"
#include "app/report/report_header.h"
#include "db/history.h"
#include "editor/core/working_copy.h"
#include "editor/frame/programming_frame.h"

namespace vxp::shell {

void TFormMain::btnRelatorioClick() {
    showResult({});
    if (client_ == 0 || !editor_ || !copy_ || !editor_->salvaPaginas()) return;
    const QByteArray image = copy_->rebuildImage();
    if (editor::imageRefusal(copy_->model(), image.size())) return;
    editor::ReportSubject subject{copy_->model(), copy_->firmware()};
    subject.header = app::clientReportHeader(data_, client_, copy_->firmware(), editor_->version());
    app::ReportDialog dialog(editor::configurationReport(image, copy_->model(), copy_->firmware()), subject,
                             boxes_, this);
    const int version = editor_->version();
    dialog.setOnDelivered([this, version](app::ReportDialog::Delivery how) {
        db::registraHistorico(data_,
                              how == app::ReportDialog::Delivery::Printed ? db::HistoryEvent::ReportPrinted
                                                                          : db::HistoryEvent::ReportExported,
                              version);
    });
    dialog.exec();
}

} // namespace vxp::shell
