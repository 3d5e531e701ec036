/*
 * Shows the report's HTML, built once in the constructor, in a text browser, and delivers that
 * same text either to a file or to a printer. Both paths clear the result line first, write to it
 * only on success, and only then call the delivery callback if one was set. A failed or abandoned
 * attempt therefore leaves the line empty and the callback uncalled.
 */
#include "app/report/report_dialog.h"

#include "catalog/language.h"
#include "ui/export_file.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

namespace vxp::app {

ReportDialog::ReportDialog(const std::vector<editor::ReportEntry>& entries,
                           const editor::ReportSubject& subject, ui::MessageBoxes boxes, QWidget* parent)
    : QDialog(parent), html_(editor::reportHtml(entries, subject)), boxes_(std::move(boxes)),
      view_(new QTextBrowser(this)), result_(new ui::ResultLine(this)) {
    setWindowTitle(catalog::lookup("Relatório"));
    // The value of the first header line seeds the proposed file name; with clientReportHeader
    // that is the client's description. An empty header proposes a name without it.
    const QString clientName = subject.header.empty() ? QString() : subject.header.front().second;
    // This is the default chooser; setSavePathChooser can replace it.
    chooseSavePath_ = [clientName](QWidget* owner) {
        return QFileDialog::getSaveFileName(
            owner, catalog::lookup("Exportar HTML"),
            ui::proposedExportPath(clientName, QStringLiteral("Relatorio"), QStringLiteral("html")),
            QStringLiteral("HTML (*.html)"));
    };
    view_->setHtml(html_);
    auto* buttons = new QDialogButtonBox(this);
    connect(buttons->addButton(catalog::lookup("Exportar HTML"), QDialogButtonBox::ActionRole),
            &QPushButton::clicked, this, &ReportDialog::exportHtml);
    connect(buttons->addButton(catalog::lookup("Imprimir"), QDialogButtonBox::ActionRole),
            &QPushButton::clicked, this, &ReportDialog::print);
    connect(buttons->addButton(catalog::lookup("Fechar"), QDialogButtonBox::RejectRole),
            &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_);
    layout->addWidget(result_);
    layout->addWidget(buttons);
    resize(800, 600);
}

void ReportDialog::exportHtml() {
    result_->clearResult();
    const QString path = chooseSavePath_(this);
    // An empty path means the operator gave up. A false result from writeExportFile also stops
    // here, with nothing reported.
    if (path.isEmpty() || !ui::writeExportFile(this, boxes_, path, html_.toUtf8())) return;
    result_->report(ui::exportedText(catalog::programText("Relatório exportado"), path));
    if (delivered_) delivered_(Delivery::Exported);
}

void ReportDialog::print() {
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted) printTo(printer);
}

void ReportDialog::printTo(QPrinter& printer) {
    result_->clearResult();
    view_->document()->print(&printer);
    // The state is read only after the whole document was sent to the printer. An error state
    // leaves the result line clear and the callback uncalled.
    if (printer.printerState() == QPrinter::Error) return;
    result_->report(catalog::lookup("Relatório impresso"));
    if (delivered_) delivered_(Delivery::Printed);
}

} // namespace vxp::app
