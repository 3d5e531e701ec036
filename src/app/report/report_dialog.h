#pragma once
// "Relatório": the whole configuration of the open client in words, with the
// client's lines on top, exported as an HTML file or printed. Passwords and
// PINs are masked.
#include "editor/report/report_formats.h"
#include "ui/message_boxes.h"
#include "ui/result_line.h"

#include <QDialog>

#include <functional>

class QPrinter;
class QTextBrowser;

namespace vxp::app {

class ReportDialog final : public QDialog {
    Q_OBJECT
  public:
    // Asks where to write the HTML file; empty when the operator gave up.
    using SavePathChooser = std::function<QString(QWidget* parent)>;

    ReportDialog(const std::vector<editor::ReportEntry>& entries, const editor::ReportSubject& subject,
                 ui::MessageBoxes boxes, QWidget* parent = nullptr);

    void setSavePathChooser(SavePathChooser chooser) { chooseSavePath_ = std::move(chooser); }
    enum class Delivery { Exported, Printed };
    // Called after the file was written or the report printed.
    void setOnDelivered(std::function<void(Delivery)> delivered) { delivered_ = std::move(delivered); }

    // "Exportar HTML": the report written whole to the chosen file, or not at all.
    void exportHtml();
    // "Imprimir": the report on the printer the print dialog chose.
    void print();
    // The report on that printer; delivered unless the printer failed.
    void printTo(QPrinter& printer);

    QTextBrowser& view() { return *view_; }
    // What the last export or print delivered.
    ui::ResultLine& resultLine() { return *result_; }

  private:
    QString html_;
    ui::MessageBoxes boxes_;
    SavePathChooser chooseSavePath_;
    std::function<void(Delivery)> delivered_;
    QTextBrowser* view_;
    ui::ResultLine* result_;
};

} // namespace vxp::app
