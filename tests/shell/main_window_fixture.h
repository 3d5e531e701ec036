#pragma once
// The real main window against a real embedded database and simulator
// processes: operators of two profiles, a client of model 65 on a simulated
// panel, the window started with injected dialogs that answer at once.
#include "app/link_dialogs/communication_settings_dialog.h"
#include "app/link_dialogs/connection_dialog.h"
#include "catalog/program_folder.h"
#include "catalog/settings_file.h"
#include "db/client_form.h"
#include "db/client_session.h"
#include "db/data_module.h"
#include "db/in_use_registry.h"
#include "db/operators.h"
#include "dialog_fixture.h"
#include "e2e_programs.h"
#include "editor/frame/programming_frame.h"
#include "editor/passwords/passwords_page.h"
#include "editor/passwords/passwords_table_model.h"
#include "editor/zones/zones_page.h"
#include "editor/zones/zones_table_model.h"
#include "link/link_kind.h"
#include "monitor/online_frame.h"
#include "panel_sim_process.h"
#include "shell/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMainWindow>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolBar>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace vxp::shell::window_test {

using e2e::PanelSimProcess;
using link::AddressRange;

constexpr char kPanelPassword[] = "123456";
constexpr int kWaitMs = 15000;
constexpr int kTypeColumn = 3; // of the zone grid

// An action of the Arquivo toolbar by its source text.
inline QAction* fileAction(QMainWindow& window, const QString& text) {
    for (QAction* action : window.findChild<QToolBar*>(QStringLiteral("fileBar"))->actions())
        if (db::sourceText(action->text()) == text) return action;
    return nullptr;
}

// The window's widget, action or frame of that object name; nullptr when it
// has none. Two of one name fail the test.
template <typename T> T* findPart(const QObject& window, const char* name) {
    const QList<T*> found = window.findChildren<T*>(QString::fromLatin1(name));
    EXPECT_LE(found.size(), 1) << "more than one " << name;
    return found.value(0, nullptr);
}

// The same where it must be there: a missing one ends the test with its name.
template <typename T> T& part(const QObject& window, const char* name) {
    T* found = findPart<T>(window, name);
    if (found == nullptr) throw std::runtime_error(std::string("the window has no ") + name);
    return *found;
}

inline QAction& action(const QObject& window, const char* name) {
    return part<QAction>(window, name);
}
inline QTabWidget& pagesOf(const QObject& window) {
    return part<QTabWidget>(window, "clientPages");
}
// A page of the window's tabs ("editorPage", "namesPage", "onlinePage"...).
inline QWidget* pageOf(const QObject& window, const char* name) {
    return &part<QWidget>(window, name);
}
// The open client's editor and the live session's online frame.
inline editor::TFrameProgramacao* editorOf(const QObject& window) {
    return findPart<editor::TFrameProgramacao>(window, "editor");
}
inline monitor::OnlineFrame* onlineFrameOf(const QObject& window) {
    return findPart<monitor::OnlineFrame>(window, "onlineFrame");
}

inline bool waitFor(const std::function<bool()>& condition, int timeoutMs = kWaitMs) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

class MainWindowTest : public app::DialogFixture {
  protected:
    void SetUp() override {
        app::DialogFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        for (const auto& [login, profile] :
             {std::pair{"SUPER", db::Profile::Supervisor}, std::pair{"OPER", db::Profile::Operador}}) {
            db::OperatorEdit edit;
            edit.name = QString::fromLatin1(login);
            edit.login = QString::fromLatin1(login);
            edit.password = QStringLiteral("senha1");
            edit.profile = profile;
            ASSERT_TRUE(db::saveOperator(data(), edit).saved);
        }
    }

    // The code of the client's newest stored configuration, 0 when none.
    int newestVersion(int client) {
        return scalar(QStringLiteral("SELECT MAX(CFG_CODIGO) FROM CONFIGORX WHERE ORXCLIENTE_ORXCODIGO = ?"),
                      {client})
            .toInt();
    }

    // The operator "CHEFE" (password "senha1") of profile 1, who sees the
    // password pages too.
    void addAdministrator() {
        db::OperatorEdit edit;
        edit.name = edit.login = QStringLiteral("CHEFE");
        edit.password = QStringLiteral("senha1");
        edit.profile = db::Profile::Administrador;
        const db::SaveOutcome saved = db::saveOperator(data(), edit);
        ASSERT_TRUE(saved.saved) << saved.message.toStdString();
    }

    int addPanelClient(quint16 port, bool autoDownload, catalog::ModelCode model = 65) {
        db::ClientForm form;
        form.identification.description = QStringLiteral("Demonstração");
        form.identification.customer = QStringLiteral("Cliente 'demo'; SELECT");
        form.model = model;
        form.ipAddress = QStringLiteral("127.0.0.1");
        form.portText = QString::number(port);
        form.autoDownload = autoDownload;
        form.newPassword = form.confirmation = QString::fromLatin1(kPanelPassword);
        const db::SaveOutcome saved = db::saveClient(data(), form);
        EXPECT_TRUE(saved.saved) << saved.message.toStdString();
        EXPECT_TRUE(exec(QStringLiteral("UPDATE ORXCLIENTE SET ORX_VFIRMWARE = 80, ORX_LASTCONN = 2 "
                                        "WHERE ORX_CODIGO = ?"),
                         {saved.code}));
        return saved.code;
    }

    // A client whose last link was the telephone modem, on the simulated
    // modem's device as port COM4, with the modem enabled.
    int addModemClient(const QString& modemDevice) {
        const int client = addPanelClient(9009, false);
        EXPECT_TRUE(exec(QStringLiteral("UPDATE MDMCONFIG SET MDM_HABILITADO = 1, MDM_PORTA = 4")));
        EXPECT_TRUE(exec(QStringLiteral("UPDATE ORXCLIENTE SET ORX_LASTCONN = 1, ORX_CONNFONE = '5550100' "
                                        "WHERE ORX_CODIGO = ?"),
                         {client}));
        EXPECT_TRUE(catalog::SettingsFile(folderPath())
                        .writeString(QStringLiteral("SERIAL"), QStringLiteral("COM4"), modemDevice));
        return client;
    }

    // The window works on its own data module unless one is given; it opens
    // the database in its start-up and closes it when it closes.
    std::unique_ptr<TFormMain> startWindow(const QString& commandLine, int clientToChoose,
                                           db::DataModule* windowData = nullptr) {
        ShellDialogs dialogs;
        dialogs.selectClient = [this, clientToChoose](QWidget*,
                                                      int lastOpened) -> std::optional<ChosenClient> {
            lastOpenedOffered_ = lastOpened;
            return ChosenClient{clientToChoose, QStringLiteral("Demonstração"), QStringLiteral("Cliente")};
        };
        dialogs.login = [](QWidget*) { return false; };
        dialogs.configureServer = [](QWidget*) { return false; };
        dialogs.updateCheck = [this](QWidget*) { ++updateChecks_; };
        dialogs.chooseBackup = [this](QWidget*, int) { return backupToChoose_; };
        auto window = std::make_unique<TFormMain>(windowData ? *windowData : data(), commandLine,
                                                  recordingBoxes(), dialogs, windowClock_);
        window->show();
        window->startUp();
        EXPECT_TRUE(waitFor([&] { return window->startedUp(); }));
        return window;
    }

    // A supervisor's window with the client open and its session up.
    std::unique_ptr<TFormMain> connectedWindow(int client, db::DataModule* windowData = nullptr) {
        auto window =
            startWindow(QStringLiteral("vxprogrammer;USUARIO=SUPER;SENHA=senha1;"), client, windowData);
        window->btnSelClienteClick();
        clickConnectWhenShown();
        window->btnConectarClick();
        EXPECT_TRUE(window->connected()) << toldTexts();
        return window;
    }

    // The client chosen in the window, of the model given, connected and
    // its whole configuration downloaded (a first download).
    void openConnectedAndDownloaded(TFormMain& window, catalog::ModelCode model) {
        window.btnSelClienteClick();
        ASSERT_NE(editorOf(window), nullptr);
        ASSERT_EQ(editorOf(window)->workingCopy().model(), model);
        clickConnectWhenShown();
        window.btnConectarClick();
        ASSERT_TRUE(window.connected()) << toldTexts();
        window.prepareTransferMenu(TransferDirection::Download);
        action(window, "transferAllAction").trigger();
        ASSERT_EQ(historyRows(66), 1) << toldTexts();
    }

    // Presses "&Conectar" of the connection dialog once it is up with the
    // client's last link (LAN) preselected.
    static void clickConnectWhenShown() {
        whenModal<app::TFormConexao>([](app::TFormConexao& dialog) { click(dialog, "connect"); });
    }

    std::string toldTexts() const {
        std::string all;
        for (const app::ShownMessage& m : told_)
            all += m.caption.toStdString() + ": " + m.text.toStdString() + "\n";
        return all;
    }

    int count(const QString& sql, const QVariantList& values = {}) { return scalar(sql, values).toInt(); }
    int historyRows(int event) {
        return count(QStringLiteral("SELECT COUNT(*) FROM HISTORICO WHERE HST_EVENTO = ?"), {event});
    }
    int versions(int client) {
        return count(QStringLiteral("SELECT COUNT(*) FROM CONFIGORX WHERE ORXCLIENTE_ORXCODIGO = ?"),
                     {client});
    }
    int inUseRows(int client) {
        return count(QStringLiteral("SELECT COUNT(*) FROM ACESSOCLI WHERE ORX_CODIGO = ?"), {client});
    }

    int updateChecks_ = 0;
    int lastOpenedOffered_ = -1;                      // what the window gave the client selection
    const link::Clock* windowClock_ = nullptr;        // the window's own steady clock when none
    std::optional<app::ChosenBackup> backupToChoose_; // what the backup list gives

    // The simulator's --live script and a --memory file of a partitioned panel
    // (bit 0 of address 675), in `folder`; empty paths when they could not be written.
    static std::pair<QString, QString> liveAndPartitionedMemory(const QTemporaryDir& folder,
                                                                const QByteArray& live) {
        const auto written = [&](const char* name, const QByteArray& contents) {
            QFile file(folder.filePath(QString::fromLatin1(name)));
            return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size()
                       ? file.fileName()
                       : QString();
        };
        return {written("live.txt", live), written("memory.bin", QByteArray(675, '\0') + '\x01')};
    }

    static QStringList panelOptions() {
        return {"--model", "65", "--firmware", "80", "--password", kPanelPassword};
    }
};

} // namespace vxp::shell::window_test
