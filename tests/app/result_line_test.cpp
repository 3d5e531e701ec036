// Every deletion and export of the dialogs ends with a line that says what
// was done; it stays there until the dialog's next action.
#include "client_dialog_fixture.h"

#include "app/clients/client_list_dialog.h"
#include "app/database/backup_list_dialog.h"
#include "app/history/history_dialog.h"
#include "app/link_dialogs/communication_settings_dialog.h"
#include "app/link_dialogs/supervision_dialog.h"
#include "app/operators/operator_list_dialog.h"
#include "app/report/report_dialog.h"
#include "db/history.h"
#include "db/in_use_registry.h"
#include "db/operators.h"
#include "ui/result_line.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>

#include <chrono>
#include <functional>
#include <memory>

namespace vxp::app {
namespace {

// Fixture helpers that read a dialog's result line and build paths in the fixture's folder, where
// the export cases write their files.
class ResultLineTest : public ClientDialogFixture {
  protected:
    // The shown result with its translated parts as source texts; empty
    // while the line is hidden.
    static QString shownResult(QDialog& dialog) {
        // Every dialog under test must hold a ui::ResultLine named resultLine; the EXPECT_NE
        // reports a dialog without one, and the method then returns empty instead of dereferencing
        // null.
        auto* line = dialog.findChild<ui::ResultLine*>(QStringLiteral("resultLine"));
        EXPECT_NE(line, nullptr);
        if (line == nullptr || line->isHidden()) return {};
        // Converting to source texts lets the expectations be written in the source language,
        // whichever translation is loaded.
        return db::sourceTexts(line->text());
    }
    QString exportPath(const char* name) const {
        return QDir(folderPath()).filePath(QString::fromLatin1(name));
    }
};

// One dialog's action and what its line must say; then the next action.
struct ResultCase {
    // Added to every failure message so the failing case can be identified.
    const char* what;
    // Builds and loads the dialog, and may add database rows first, as the supervision case
    // registers a client in use.
    std::function<std::unique_ptr<QDialog>()> open;
    std::function<void(QDialog&)> act;
    // A function rather than a string, so the text is computed after act runs, as the history case
    // counts HISTORICO rows at that moment.
    std::function<QString()> expected;
    // A later action in the same dialog; the loop expects it to hide the line, whether or not it
    // does anything.
    std::function<void(QDialog&)> next;
};

TEST_F(ResultLineTest, deletionsAndExports_sayWhatWasDoneUntilTheNextAction) {
    const int shop = addClient("Loja Centro", "Ana Souza");
    const int workshop = addClient("Oficina Norte", "Bruno Lima");
    ASSERT_GT(addReceiver("Receptor Sul"), 0); // listed first, by description
    ASSERT_GT(addReceiver("Receptor Tietê"), 0);
    // A second operator whose returned code the operator list case selects for deletion.
    const db::SaveOutcome clerk =
        db::saveOperator(data(), {0, "Zé", "zeze", "senha1", db::Profile::Operador});
    ASSERT_TRUE(clerk.saved);
    // Two stored configurations of the shop: the older one may be deleted.
    for (const auto& [code, day] : {std::pair{10, 1}, std::pair{11, 2}})
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO CONFIGORX (CFG_CODIGO, ORXCLIENTE_ORXCODIGO, "
                                        "USUARIO_USUCODIGO, CFG_DATAOPE) VALUES (?, ?, 1, ?)"),
                         {code, shop, QDateTime(QDate(2024, 3, day), QTime(9, 5, 7))}));
    // Both export files are in the fixture's folder, and the final checks confirm they were
    // written.
    const QString historyFile = exportPath("Historico.CSV");
    const QString reportFile = exportPath("Relatorio.html");

    // Builders for case actions: press clicks a named button, trigger fires a named QAction.
    const auto press = [](const char* button) {
        return [button](QDialog& dialog) { click(dialog, button); };
    };
    const auto trigger = [](const char* action) {
        return [action](QDialog& dialog) { child<QAction>(dialog, action)->trigger(); };
    };
    // Wraps a removal so its confirmation is answered no: nothing is deleted, yet the line must
    // still be cleared; answer_ is then set back to true for the cases that follow.
    const auto removeOnNo = [this](const std::function<void(QDialog&)>& remove) {
        return [this, remove](QDialog& dialog) {
            answer_ = false;
            remove(dialog);
            answer_ = true;
        };
    };
    const ResultCase cases[]{
        {"client list, Apagar",
         [&] {
             auto list = std::make_unique<TFormClientes>(data(), recordingBoxes());
             // Selects Oficina Norte, the name the deletion message must carry.
             list->load(workshop);
             return list;
         },
         press("remove"), [] { return QStringLiteral("Cliente excluído: Oficina Norte"); },
         removeOnNo(press("remove"))},
        {"operator list, Apagar",
         [&] {
             auto list = std::make_unique<TFormUsuarios>(data(), recordingBoxes());
             list->load(clerk.code);
             return list;
         },
         press("remove"), [] { return QStringLiteral("Usuário excluído: Zé"); }, press("find")},
        {"communication settings, receiver Apagar",
         [&] {
             auto settings = std::make_unique<TFormConfig>(data(), recordingBoxes());
             // Fills the receiver list, where Receptor Sul comes first by description and so is
             // the one removed.
             settings->carregaItens();
             return settings;
         },
         press("remove"), [] { return QStringLiteral("Receptor excluído: Receptor Sul"); },
         removeOnNo(press("remove"))},
        {"backup list, Excluir registro",
         [&] {
             auto list = std::make_unique<TFormBuscaBackup>(data(), recordingBoxes());
             // Loads the shop's two stored configurations; the expected message names
             // configuration 10, stored on day 1.
             list->carregaConfiguracoesBackup(shop);
             return list;
         },
         trigger("remove"),
         [] { return QStringLiteral("Backup excluído: 01/03/2024 09:05:07 (Configurações)"); },
         removeOnNo(trigger("remove"))},
        {"supervision, Liberar, its list read again every 10 ms",
         [&] {
             // Registers the shop as in use by operator 1 so the list has a row to release; the 10
             // ms interval lets the list be read again quickly.
             EXPECT_TRUE(db::registerInUse(data(), 1, shop));
             auto supervision = std::make_unique<TFormSupervisao>(data(), recordingBoxes());
             supervision->setRefreshInterval(std::chrono::milliseconds(10));
             supervision->show();
             // Waits for the first timed read of the registry before any action is taken.
             EXPECT_TRUE(QTest::qWaitFor([&] { return rows(*supervision, 2).size() == 1; }, 5000));
             return supervision;
         },
         press("release"), [] { return QStringLiteral("Edição liberada: Ana Souza (Administrador)"); },
         [](QDialog& dialog) {
             // The list is read again without the released row; the line stays.
             EXPECT_TRUE(QTest::qWaitFor([&] { return rows(dialog, 1) == QStringList{QString()}; }, 5000));
             EXPECT_EQ(shownResult(dialog), QStringLiteral("Edição liberada: Ana Souza (Administrador)"));
             click(dialog, "release"); // on the list's empty row: nothing left to release
         }},
        {"history, Exportar para formato CVS",
         [&] {
             auto history = std::make_unique<TFormHistorico>(data(), recordingBoxes());
             // Replaces the export file dialog, so the CSV goes to historyFile without asking.
             history->chooseExportFile = [&](QWidget*, const QString&, const QString&) {
                 return historyFile;
             };
             history->prepare(QString());
             return history;
         },
         trigger("exportCsv"),
         [&] {
             // Every entry is of today, so the dialog lists them all.
             const int entries = scalar(QStringLiteral("SELECT COUNT(*) FROM HISTORICO")).toInt();
             // The dialog shows the path with native separators, so the expectation converts it
             // the same way.
             return QStringLiteral("Histórico exportado: %1 linhas em %2")
                 .arg(entries)
                 .arg(QDir::toNativeSeparators(historyFile));
         },
         press("apply")},
        {"report, Exportar HTML",
         [&] {
             // An empty entry list is enough here: only the export path and the message are
             // checked.
             auto report = std::make_unique<ReportDialog>(std::vector<editor::ReportEntry>{},
                                                          editor::ReportSubject{65, 0x50}, recordingBoxes());
             report->setSavePathChooser([&](QWidget*) { return reportFile; });
             return report;
         },
         [](QDialog& dialog) { static_cast<ReportDialog&>(dialog).exportHtml(); },
         [&] { return QStringLiteral("Relatório exportado: ") + QDir::toNativeSeparators(reportFile); },
         [](QDialog& dialog) {
             auto& report = static_cast<ReportDialog&>(dialog);
             report.setSavePathChooser([](QWidget*) { return QString(); }); // the operator gives up
             // An empty path cancels the export; the line must still be cleared, and the final
             // check on told_ shows that no message was raised.
             report.exportHtml();
         }},
    };
    // The cases run in order against one shared database, so rows that one case adds or removes
    // are seen by the later ones.
    for (const ResultCase& c : cases) {
        const std::unique_ptr<QDialog> dialog = c.open();
        dialog->show();
        EXPECT_EQ(shownResult(*dialog), QString()) << c.what << ": nothing done yet";
        c.act(*dialog);
        EXPECT_EQ(shownResult(*dialog), c.expected()) << c.what;
        // Runs pending events to show that nothing queued after the action clears the line.
        QApplication::processEvents();
        EXPECT_EQ(shownResult(*dialog), c.expected()) << c.what << ": stays";
        c.next(*dialog);
        EXPECT_EQ(shownResult(*dialog), QString()) << c.what << ": the next action clears it";
        dialog->close();
    }
    // No case may raise a message; the joined texts make a failure readable.
    EXPECT_TRUE(told_.isEmpty()) << toldTexts().join(u'\n').toStdString();
    EXPECT_TRUE(QFile::exists(historyFile));
    EXPECT_TRUE(QFile::exists(reportFile));
}

} // namespace
} // namespace vxp::app
