/*
 * Tests that the configuration report dialog delivers a client's report as an HTML file or on a
 * printer, and that a failed write is reported without a delivery. SetUp opens client 9 as
 * administrator, gives it model 65 and account 0x1A2B, stores configuration 12 for it and reads
 * operator 1's name. Each test can then build a report header from the database before it
 * constructs the dialog. The dialog signals success only through the callback given to
 * setOnDelivered, and it gets the HTML path from its save path chooser; the tests replace both
 * before acting.
 */
#include "dialog_fixture.h"

#include "app/report/report_dialog.h"
#include "app/report/report_header.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

namespace vxp::app {
namespace {

constexpr int kClient = 9;
constexpr catalog::ModelCode kModel = 65;
constexpr catalog::FirmwareByte kFirmware = 0x50;

// Client 9 ("Loja", account 1A2B, model 65) with configuration 12 stored on
// 5 March 2024 at 09:05:07 by operator 1.
class ReportDialogTest : public DialogFixture {
  protected:
    void SetUp() override {
        DialogFixture::SetUp();
        // If the base SetUp fails fatally inside itself, it only returns from there; this check
        // keeps the steps below from running on an unfinished fixture.
        ASSERT_FALSE(HasFatalFailure());
        openClientAsAdministrator(kClient);
        ASSERT_TRUE(exec(
            QStringLiteral("UPDATE ORXCLIENTE SET ORX_MODELO = ?, ORX_CONNCONTA = ? WHERE ORX_CODIGO = ?"),
            {kModel, 0x1A2B, kClient}));
        ASSERT_TRUE(
            exec(QStringLiteral("INSERT INTO CONFIGORX (CFG_CODIGO, ORXCLIENTE_ORXCODIGO, USUARIO_USUCODIGO, "
                                "CFG_DATAOPE) VALUES (12, ?, 1, ?)"),
                 {kClient, QDateTime(QDate(2024, 3, 5), QTime(9, 5, 7))}));
        // The name is read rather than written into the test, and trimmed, so the export test
        // searches the HTML for exactly the name's text.
        operatorName_ =
            scalar(QStringLiteral("SELECT USU_NOME FROM USUARIO WHERE USU_CODIGO = 1")).toString().trimmed();
    }
    QString operatorName_;
};

TEST_F(ReportDialogTest, exportsTheClientsLinesAndItsSettingsAsHtml) {
    // Zone 1 "Seguidora" (bit 0 of byte 336) and a master password 1234 (bytes 0..1).
    QByteArray image(editor::reportImageSize(kModel), '\0');
    // Bytes 0 and 1 hold 0x12 and 0x34, whose hex digits read 1234, and the test expects that text
    // to be absent from the export.
    image[336] = 0x01;
    image[0] = 0x12;
    image[1] = 0x34;
    editor::ReportSubject subject{kModel, kFirmware};
    // Configuration 12 is the one SetUp stored, so the header carries its date and time and
    // operator 1's name, which the HTML is searched for.
    subject.header = clientReportHeader(data(), kClient, kFirmware, 12);
    ReportDialog dialog(editor::configurationReport(image, kModel, kFirmware), subject, recordingBoxes());
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("relatorio.html"));
    // A lambda returning the temporary path replaces the save dialog, so exportHtml writes without
    // asking anyone.
    dialog.setSavePathChooser([&](QWidget*) { return path; });
    std::vector<ReportDialog::Delivery> delivered;
    dialog.setOnDelivered([&](ReportDialog::Delivery how) { delivered.push_back(how); });

    dialog.exportHtml();

    EXPECT_EQ(delivered, std::vector{ReportDialog::Delivery::Exported});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    for (const QString& expected :
         {QStringLiteral("Loja"), QStringLiteral("1A2B"), QStringLiteral("05/03/2024 09:05:07"),
          operatorName_, QStringLiteral("Seguidora")})
        EXPECT_TRUE(html.contains(expected)) << expected.toStdString();
    // The zone setting from the same image is shown, but the master password must be left out.
    EXPECT_FALSE(html.contains(QStringLiteral("1234")));
}

// "Imprimir" onto the printer the print dialog chose, here a PDF file; a
// printer that fails delivers nothing.
TEST_F(ReportDialogTest, printsOntoThePrinter) {
    editor::ReportSubject subject{kModel, kFirmware};
    subject.header = clientReportHeader(data(), kClient, kFirmware, 12);
    ReportDialog dialog(
        editor::configurationReport(QByteArray(editor::reportImageSize(kModel), '\0'), kModel, kFirmware),
        subject, recordingBoxes());
    std::vector<ReportDialog::Delivery> delivered;
    dialog.setOnDelivered([&](ReportDialog::Delivery how) { delivered.push_back(how); });
    QTemporaryDir folder;
    // The first file lies in a folder that is never created, so that print fails; only the second
    // should add the single Printed delivery expected below.
    for (const char* name : {"missing/relatorio.pdf", "relatorio.pdf"}) {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath(QString::fromLatin1(name)));
        dialog.printTo(printer);
    }

    EXPECT_EQ(delivered, std::vector{ReportDialog::Delivery::Printed});
    QFile file(folder.filePath(QStringLiteral("relatorio.pdf")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(5), QByteArray("%PDF-"));
}

TEST_F(ReportDialogTest, aFileThatCannotBeWrittenIsToldAndNotDelivered) {
    editor::ReportSubject subject{kModel, kFirmware};
    ReportDialog dialog(
        editor::configurationReport(QByteArray(editor::reportImageSize(kModel), '\0'), kModel, kFirmware),
        subject, recordingBoxes());
    QTemporaryDir folder;
    // The path points into a subfolder that does not exist, so writing the HTML fails.
    dialog.setSavePathChooser(
        [&](QWidget*) { return folder.filePath(QStringLiteral("missing/relatorio.html")); });
    int delivered = 0;
    dialog.setOnDelivered([&](ReportDialog::Delivery) { ++delivered; });

    dialog.exportHtml();

    EXPECT_EQ(delivered, 0);
    // Exactly one message must explain the failed write.
    ASSERT_EQ(told_.size(), 1);
}

} // namespace
} // namespace vxp::app
