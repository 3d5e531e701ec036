// vxp-screenshot: the real main window, logged in as ADMIN, with the
// demonstration client open and connected to a simulated panel, saved as
// pictures: the "Zonas" page of "Edição" and the "Online" page. The program folder
// (VXP_HOME) must hold the database with the demonstration client.
#include "app/link_dialogs/connection_dialog.h"
#include "cli/demo_client_command.h"
#include "db/clients.h"
#include "db/data_module.h"
#include "editor/frame/programming_frame.h"
#include "editor/zones/zones_page.h"
#include "monitor/online_frame.h"
#include "shell/main_window.h"
#include "ui/message_boxes.h"

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int kStatusSettleMs = 6000;
constexpr int kLayoutSettleMs = 500;

void clickConnectWhenShown() {
    QTimer::singleShot(50, [] {
        auto* dialog = qobject_cast<vxp::app::TFormConexao*>(QApplication::activeModalWidget());
        if (!dialog) {
            clickConnectWhenShown();
            return;
        }
        dialog->findChild<QPushButton*>(QStringLiteral("connect"))->click();
    });
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: vxp-screenshot EDITOR.png ONLINE.png\n");
        return 2;
    }
    vxp::db::DataModule data;
    vxp::ui::MessageBoxes boxes{
        [](QWidget*, const QString& caption, const QString& text, vxp::ui::MessageIcon) {
            std::fprintf(stderr, "vxp-screenshot: %s: %s\n", qPrintable(caption), qPrintable(text));
        },
        [](QWidget*, const QString&, const QString&) { return false; }};
    vxp::shell::ShellDialogs dialogs;
    dialogs.login = [](QWidget*) { return false; };
    dialogs.configureServer = [](QWidget*) { return false; };
    dialogs.selectClient = [&data](QWidget*, int) -> std::optional<vxp::shell::ChosenClient> {
        const auto demo = vxp::db::firstClientWith(data, vxp::db::ClientKey::Description,
                                                   QString::fromUtf8(vxp::cli::kDemoClientDescription));
        if (!demo) return std::nullopt;
        return vxp::shell::ChosenClient{demo->code, demo->description, demo->customer};
    };
    vxp::shell::TFormMain window(data, QStringLiteral("vxprogrammer;USUARIO=ADMIN;SENHA=admin;"), boxes,
                                 dialogs);
    window.resize(1180, 760);
    window.show();
    QObject::connect(&window, &vxp::shell::TFormMain::startUpFailed, &application,
                     [] { QApplication::exit(1); });

    int status = 1;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &application, [&] {
        if (!window.startedUp()) return;
        poll.stop();
        window.btnSelClienteClick();
        if (window.openClient() == 0) {
            std::fprintf(stderr, "vxp-screenshot: no demonstration client\n");
            QApplication::exit(1);
            return;
        }
        window.editor()->pager().setCurrentWidget(&window.editor()->zonesPage());
        QTimer::singleShot(kLayoutSettleMs, &application, [&] {
            window.grab().save(arguments[1]);
            clickConnectWhenShown();
            window.btnConectarClick();
            if (!window.connected()) {
                std::fprintf(stderr, "vxp-screenshot: could not connect\n");
                QApplication::exit(1);
                return;
            }
            QTimer::singleShot(kStatusSettleMs, &application, [&] {
                status = window.grab().save(arguments[2]) ? 0 : 1;
                window.close();
                QApplication::exit(status);
            });
        });
    });
    poll.start(100);
    window.startUp();
    application.exec();
    return status;
}
