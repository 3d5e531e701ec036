// Every dialog on a 1366×768 laptop screen, with the desktop's text at 100 %
// and 125 %: the window fits the screen, its title fits its title bar, and no
// label, button, group title or grid column is cut.
#include "client_dialog_fixture.h"
#include "screen_fit.h"

#include "app/about/about_dialog.h"
#include "app/clients/client_edit_dialog.h"
#include "app/clients/client_list_dialog.h"
#include "app/clients/client_select_dialog.h"
#include "app/clients/phone_edit_dialog.h"
#include "app/database/backup_list_dialog.h"
#include "app/database/server_dialog.h"
#include "app/history/history_dialog.h"
#include "app/link_dialogs/communication_settings_dialog.h"
#include "app/link_dialogs/finder_dialog.h"
#include "app/link_dialogs/receiver_edit_dialog.h"
#include "app/link_dialogs/supervision_dialog.h"
#include "app/operators/administrator_dialog.h"
#include "app/operators/change_password_dialog.h"
#include "app/operators/login_dialog.h"
#include "app/operators/operator_edit_dialog.h"
#include "app/operators/operator_list_dialog.h"
#include "app/update/download_dialog.h"
#include "app/update/update_dialog.h"
#include "app/update/update_log.h"

#include <QMessageBox>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace vxp::app {
namespace {

using DialogFit = ClientDialogFixture;

// One table entry per dialog; the name is used in the failure trace.
struct DialogCase {
    const char* name;
    // Makes the dialog filled as the program shows it; folder is a writable folder.
    std::function<std::unique_ptr<QDialog>(db::DataModule&, ui::MessageBoxes, const QString& folder)> make;
};

// For dialogs built from the data module and message boxes that need nothing loaded before they
// are shown.
template <typename Dialog>
std::unique_ptr<QDialog> plain(db::DataModule& data, ui::MessageBoxes boxes, const QString&) {
    return std::make_unique<Dialog>(data, std::move(boxes));
}

// Several entries load record 1, so the test needs the client it adds to have id 1.
const DialogCase kDialogs[] = {
    {"about",
     [](db::DataModule&, ui::MessageBoxes, const QString&) { return std::make_unique<TFormSobre>(); }},
    {"client list",
     [](db::DataModule& data, ui::MessageBoxes boxes, const QString&) {
         auto dialog = std::make_unique<TFormClientes>(data, std::move(boxes));
         dialog->load(0);
         return dialog;
     }},
    {"client edit",
     [](db::DataModule& data, ui::MessageBoxes boxes, const QString&) {
         auto dialog = std::make_unique<TFormEdCliente>(data, std::move(boxes));
         dialog->load(1);
         return dialog;
     }},
    {"client select",
     [](db::DataModule& data, ui::MessageBoxes boxes, const QString&) {
         auto dialog = std::make_unique<TFormBuscaCliente>(data, std::move(boxes));
         dialog->refresh(0);
         return dialog;
     }},
    {"telephone edit", [](db::DataModule&, ui::MessageBoxes boxes,
                          const QString&) { return std::make_unique<TFormEdFone>(std::move(boxes)); }},
    {"backup list",
     [](db::DataModule& data, ui::MessageBoxes boxes, const QString&) {
         auto dialog = std::make_unique<TFormBuscaBackup>(data, std::move(boxes));
         // Loads the backups of client 1, the client the test adds.
         dialog->carregaConfiguracoesBackup(1);
         return dialog;
     }},
    {"database server", plain<TFormConfigBD>},
    {"history",
     [](db::DataModule& data, ui::MessageBoxes boxes, const QString&) {
         auto dialog = std::make_unique<TFormHistorico>(data, std::move(boxes));
         dialog->prepare(QStringLiteral("Comércio Central"));
         return dialog;
     }},
    {"communication settings",
     [](db::DataModule& data, ui::MessageBoxes boxes, const QString&) {
         auto dialog = std::make_unique<TFormConfig>(data, std::move(boxes));
         // A fixed list of serial ports, so the dialog's content does not depend on the ports of
         // the machine running the test.
         dialog->setSerialPortSource([] { return QStringList{QStringLiteral("COM1")}; });
         dialog->carregaConfig();
         dialog->carregaItens();
         return dialog;
     }},
    {"finder",
     [](db::DataModule&, ui::MessageBoxes boxes, const QString&) {
         // Built from the message boxes alone, with no data module.
         auto dialog = std::make_unique<TFormBuscaIP>(std::move(boxes));
         // No address of its own: nothing is searched.
         dialog->setOwnAddress(QString());
         return dialog;
     }},
    {"IP receiver edit",
     [](db::DataModule& data, ui::MessageBoxes boxes, const QString&) {
         auto dialog = std::make_unique<TFormEdRecIP>(data, std::move(boxes));
         dialog->startNew(false);
         return dialog;
     }},
    {"supervision", plain<TFormSupervisao>},
    {"administrator",
     [](db::DataModule&, ui::MessageBoxes, const QString&) {
         return std::make_unique<TFormSysAcc>(
             db::ServerAccount{QStringLiteral("admin"), QStringLiteral("senha")});
     }},
    {"password change",
     [](db::DataModule&, ui::MessageBoxes, const QString&) { return std::make_unique<TFormTrocaSenha>(); }},
    {"login", plain<TFormAcesso>},
    {"operator edit",
     [](db::DataModule& data, ui::MessageBoxes boxes, const QString&) {
         auto dialog = std::make_unique<TFormEdUsuario>(data, std::move(boxes));
         dialog->load(1);
         return dialog;
     }},
    {"operator list",
     [](db::DataModule& data, ui::MessageBoxes boxes, const QString&) {
         auto dialog = std::make_unique<TFormUsuarios>(data, std::move(boxes));
         dialog->load(1);
         return dialog;
     }},
    {"update offer",
     [](db::DataModule&, ui::MessageBoxes, const QString&) {
         // Fixed version strings give the offer text a stable length.
         return std::make_unique<TFormAtualiza>(QStringLiteral("3.0.0.1"), QStringLiteral("3.1.0.0"));
     }},
    {"installer download",
     [](db::DataModule&, ui::MessageBoxes, const QString& folder) {
         // Not a web address: refused at once, the dialog shows its end.
         return std::make_unique<DownloadDialog>(QUrl(QStringLiteral("file:///setup.exe")), QString(), folder,
                                                 UpdateLog(folder, true), [](const QUrl&) { return false; });
     }},
};

// Long client and receiver names are used so that the dialogs' grids and labels get wide content
// to fit.
TEST_F(DialogFit, everyDialog_fitsALaptopScreenAndCutsNoText) {
    const int client = addClient("Comércio Central Matriz", "Comércio Central de Alimentos Ltda");
    addReceiver("Receptor da central");
    // Entries that load record 1 rely on this id.
    ASSERT_EQ(client, 1);
    const QTemporaryDir folder;
    for (const qreal textScale : {1.0, 1.25}) {
        // The scaled font applies for this scale's iteration only.
        const test_support::ScaledFont font(textScale);
        for (const DialogCase& c : kDialogs) {
            SCOPED_TRACE(
                QStringLiteral("%1 at %2 %").arg(QLatin1String(c.name)).arg(textScale * 100).toStdString());
            // A new dialog is built for each scale, so its layout is computed with the current
            // font.
            const std::unique_ptr<QDialog> dialog = c.make(data(), recordingBoxes(), folder.path());
            dialog->show();
            // All problems are joined into one string, so a failure lists every one of them, and
            // an empty string means the dialog fits.
            EXPECT_EQ(test_support::screenFitProblems(*dialog).join(u'\n').toStdString(), "");
            // Hidden before the next iteration destroys it.
            dialog->hide();
        }
    }
}

TEST_F(DialogFit, messageBoxes_showTheirWholeTitle) {
    const ui::MessageBoxes boxes = ui::standardMessageBoxes();
    for (const qreal textScale : {1.0, 1.25}) {
        const test_support::ScaledFont font(textScale);
        SCOPED_TRACE(textScale);
        QStringList problems;
        // Collects the window problems of each box and then rejects it, so the modal call below
        // returns.
        const auto look = [&problems](QMessageBox& box) {
            problems << test_support::windowProblems(box);
            box.reject();
        };
        // The handler is set before each modal call, because the call blocks until the box is
        // closed.
        whenModal<QMessageBox>(look);
        boxes.tell(nullptr, QStringLiteral("Informação"), QStringLiteral("Busca finalizada"),
                   ui::MessageIcon::Information);
        whenModal<QMessageBox>(look);
        // The question box is checked the same way as the information box.
        boxes.ask(nullptr, QStringLiteral("Confirmação"), QStringLiteral("Excluir?"));
        EXPECT_EQ(problems.join(u'\n').toStdString(), "");
    }
}

} // namespace
} // namespace vxp::app
