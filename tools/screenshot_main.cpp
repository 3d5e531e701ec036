// vxp-screenshot: the real main window at 1366×768, logged in as ADMIN, with
// the demonstration client of the program folder (VXP_HOME) on a simulated
// panel, saved as pictures into the given folder:
//   main-window-editor.png       the "Zonas" page of "Edição"
//   client-edit-dialog.png       the demonstration client in the client editor
//   main-window-online.png       the "Online" page, connected, with the
//                                panel's bypassed zone in the zone grid
//   unsaved-edits-question.png   "Salvar alterações de <cliente>?" on "Fechar edição"
//   start-view.png               the work area with no client open
// The session's history entries make the demonstration client the most
// recently used one that the start view lists.
#include "app/clients/client_edit_dialog.h"
#include "app/link_dialogs/connection_dialog.h"
#include "cli/demo_client_command.h"
#include "db/clients.h"
#include "db/data_module.h"
#include "editor/frame/programming_frame.h"
#include "editor/zones/zones_page.h"
#include "editor/zones/zones_table_model.h"
#include "monitor/online_frame.h"
#include "monitor/zone_bypass_dialog.h"
#include "shell/main_window.h"
#include "shell/program_formats.h"
#include "shell/qt_translations.h"
#include "ui/message_boxes.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

constexpr int kScreenWidth = 1366;
constexpr int kScreenHeight = 768;
constexpr int kStatusSettleMs = 6000;
constexpr int kLayoutSettleMs = 500;
constexpr int kModalPollMs = 50;
constexpr int kZoneTypeColumn = 3;

// Runs work on the next modal dialog of type Dialog once it is up.
template <typename Dialog> void whenModal(std::function<void(Dialog&)> work) {
    QTimer::singleShot(kModalPollMs, [work = std::move(work)] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            whenModal<Dialog>(work);
            return;
        }
        work(*dialog);
    });
}

bool save(QWidget& widget, const QDir& folder, const char* name) {
    const QString path = folder.filePath(QString::fromLatin1(name));
    const bool saved = widget.grab().save(path);
    std::fprintf(stderr, "vxp-screenshot: %s %s\n", qPrintable(path), saved ? "saved" : "NOT saved");
    return saved;
}

// The whole screen: a dialog over the window, as a 1366x768 laptop shows it.
bool saveScreen(const QDir& folder, const char* name) {
    const QString path = folder.filePath(QString::fromLatin1(name));
    const bool saved = QGuiApplication::primaryScreen()->grabWindow(0).save(path);
    std::fprintf(stderr, "vxp-screenshot: %s %s\n", qPrintable(path), saved ? "saved" : "NOT saved");
    return saved;
}

void fail(const char* what) {
    std::fprintf(stderr, "vxp-screenshot: %s\n", what);
    QApplication::exit(1);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: vxp-screenshot FOLDER\n");
        return 2;
    }
    const QDir folder(arguments[1]);
    vxp::shell::applyProgramFormats();
    vxp::shell::installQtTranslations();
    vxp::db::DataModule data;
    const vxp::ui::MessageBoxes standard = vxp::ui::standardMessageBoxes();
    bool saved = true;
    // Messages go to the terminal; the one question, the unsaved edits, is
    // the real box, pictured and answered "Não".
    vxp::ui::MessageBoxes boxes{
        [](QWidget*, const QString& caption, const QString& text, vxp::ui::MessageIcon) {
            std::fprintf(stderr, "vxp-screenshot: %s: %s\n", qPrintable(caption), qPrintable(text));
        },
        [&](QWidget* parent, const QString& caption, const QString& question) {
            whenModal<QMessageBox>([&](QMessageBox& box) {
                QTimer::singleShot(kLayoutSettleMs, &box, [&] {
                    saved = saveScreen(folder, "unsaved-edits-question.png") && saved;
                    box.button(QMessageBox::No)->click();
                });
            });
            return standard.ask(parent, caption, question);
        }};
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
    window.resize(kScreenWidth, kScreenHeight);
    window.show();
    QObject::connect(&window, &vxp::shell::TFormMain::startUpFailed, &application,
                     [] { QApplication::exit(1); });

    const auto pictureStartView = [&] {
        window.findChild<QAction*>(QStringLiteral("selectClientAction"))
            ->trigger(); // "Fechar edição": asks about the edit
        QTimer::singleShot(kLayoutSettleMs, &application, [&] {
            saved = save(window, folder, "start-view.png") && saved;
            window.close();
            QApplication::exit(saved ? 0 : 1);
        });
    };
    const auto pictureOnline = [&] {
        whenModal<vxp::app::TFormConexao>([](vxp::app::TFormConexao& dialog) {
            dialog.findChild<QPushButton*>(QStringLiteral("connect"))->click();
        });
        window.btnConectarClick();
        if (!window.connected()) return fail("could not connect");
        // "Anulação de zonas" reads the zones the panel has bypassed; its
        // dialog confirms them, so the grid shows them in their own look.
        QTimer::singleShot(kStatusSettleMs, &application, [&] {
            whenModal<vxp::monitor::TFormAnulaZonas>([](vxp::monitor::TFormAnulaZonas& dialog) {
                QTimer::singleShot(kLayoutSettleMs, &dialog, [&dialog] {
                    dialog.findChild<QPushButton*>(QStringLiteral("ok"))->click();
                });
            });
            window.findChild<vxp::monitor::OnlineFrame*>(QStringLiteral("onlineFrame"))
                ->findChild<QPushButton*>(QStringLiteral("BtnAnulaZonas"))
                ->click();
        });
        QTimer::singleShot(2 * kStatusSettleMs, &application, [&] {
            saved = save(window, folder, "main-window-online.png") && saved;
            // An edit left unsaved, so that closing the client asks.
            auto& editor = *window.findChild<vxp::editor::TFrameProgramacao*>(QStringLiteral("editor"));
            vxp::editor::ZoneTableModel& zones = editor.zonesPage().grid();
            const bool timed = zones.shownRow(1).type == vxp::editor::ZoneType::Timed;
            zones.setData(zones.index(0, kZoneTypeColumn), timed ? 0 : 1, Qt::EditRole);
            pictureStartView();
        });
    };
    const auto pictureClientEditor = [&] {
        vxp::app::TFormEdCliente editor(data, boxes, &window);
        if (!editor.load(window.openClient())) return fail("could not read the client");
        whenModal<vxp::app::TFormEdCliente>([&](vxp::app::TFormEdCliente& shown) {
            QTimer::singleShot(kLayoutSettleMs, &shown, [&] {
                saved = saveScreen(folder, "client-edit-dialog.png") && saved;
                shown.reject();
            });
        });
        editor.exec();
        pictureOnline();
    };

    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &application, [&] {
        if (!window.startedUp()) return;
        poll.stop();
        window.btnSelClienteClick();
        if (window.openClient() == 0) return fail("no demonstration client");
        auto* editor = window.findChild<vxp::editor::TFrameProgramacao*>(QStringLiteral("editor"));
        editor->pager().setCurrentWidget(&editor->zonesPage());
        QTimer::singleShot(kLayoutSettleMs, &application, [&] {
            saved = save(window, folder, "main-window-editor.png") && saved;
            pictureClientEditor();
        });
    });
    poll.start(100);
    window.startUp();
    return application.exec();
}
