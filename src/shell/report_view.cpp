// "Relatório": the configuration being edited, in words, under the client's
// lines, in a dialog that exports it as HTML or prints it.
#include "shell/main_window.h"

#include "app/report/report_dialog.h"
#include "app/report/report_header.h"
#include "db/history.h"
#include "editor/core/working_copy.h"
#include "editor/frame/programming_frame.h"

namespace vxp::shell {

void TFormMain::showReport() {
    // Clears the previous result message first, even when no report follows.
    showResult({});
    if (!workspace_) return;
    const ClientWorkspace& client = *workspace_;
    // Pending page edits must be saved into the working copy before the image is rebuilt; if
    // saving is refused, no report is shown.
    if (!client.editor->salvaPaginas()) return;
    const QByteArray image = client.copy->rebuildImage();
    const catalog::ModelCode model = client.copy->model();
    const catalog::FirmwareByte firmware = client.copy->firmware();
    // A model or image size the editor refuses ends here without a message, before any dialog is
    // built.
    if (editor::imageRefusal(model, image.size())) return;
    editor::ReportSubject subject{model, firmware};
    subject.header = app::clientReportHeader(data_, client.code, firmware, client.editor->version());
    app::ReportDialog dialog(editor::configurationReport(image, model, firmware), subject, boxes_, this);
    const int version = client.editor->version();
    // The version is captured by value so the history entry names the version that was reported,
    // recorded as printed or exported according to how the dialog delivered it.
    dialog.setOnDelivered([this, version](app::ReportDialog::Delivery how) {
        db::registraHistorico(data_,
                              how == app::ReportDialog::Delivery::Printed ? db::HistoryEvent::ReportPrinted
                                                                          : db::HistoryEvent::ReportExported,
                              version);
    });
    dialog.exec();
}

} // namespace vxp::shell
