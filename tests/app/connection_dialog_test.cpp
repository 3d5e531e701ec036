// The connection dialog against simulated panels on loopback TCP, in process.
#include "dialog_fixture.h"

#include "app/link_dialogs/connection_dialog.h"
#include "link/clock.h"
#include "link/transfer_plan.h"

#include "hosted_panel.h"
#include "panelsim_options.h"
#include "relay_simulator.h"

#include "../catalog/scoped_program_folder.h"

#include <QProgressBar>
#include <QRadioButton>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <variant>
#include <vector>

namespace vxp::app {
namespace {

using link::LinkKind;
using link::RequestedAction;

// Model code shared by the connection the dialog opens, the image sized in SetUp and the "--model
// 30" argument each simulator is started with; keep all of them equal.
constexpr catalog::ModelCode kModel = 30;
// Same account the receiver is started with as "--account 12AB", which gives the number in hex
// without a prefix.
constexpr std::uint16_t kAccount = 0x12AB;
// How long run() waits for the modal dialog to close before ending it by force.
constexpr int kDialogTimeoutMs = 20'000;

// Status lines after the first one carry this prefix; for example line("Conectado") gives
// "Situação: Conectado". It is compared against source texts, so translations do not change the
// result.
QString line(const char* text) {
    return QString::fromUtf8("Situação: ") + QString::fromUtf8(text);
}

// The object type is taken from the variant's first alternative, which must be a unique_ptr. An
// error string in the variant becomes a non-fatal failure and an empty pointer, which the caller's
// ASSERT_TRUE then stops on.
template <typename Result> auto created(Result result) {
    using Object = typename std::variant_alternative_t<0, Result>::element_type;
    if (const auto* error = std::get_if<QString>(&result)) {
        ADD_FAILURE() << error->toStdString();
        return std::unique_ptr<Object>();
    }
    // The variant was taken by value, so its pointer can be moved out.
    return std::move(std::get<0>(result));
}

// The parser expects an argument list whose first entry is the program name, so one is put in
// front of the given options.
std::unique_ptr<sim::HostedPanel> startPanel(const QStringList& arguments) {
    const auto parsed = sim::parsePanelSimOptions(QStringList{QStringLiteral("vxp-panelsim")} + arguments);
    if (!std::holds_alternative<sim::PanelSimOptions>(parsed)) {
        ADD_FAILURE() << "panel options refused";
        return nullptr;
    }
    return created(sim::HostedPanel::create(QStringLiteral("lan"), std::get<sim::PanelSimOptions>(parsed)));
}

std::unique_ptr<sim::RelaySimulator> startReceiver(const QStringList& arguments) {
    // Same argument shape as startPanel, parsed as receiver options instead.
    const auto parsed = sim::parseReceiverSimOptions(QStringList{QStringLiteral("vxp-panelsim")} + arguments);
    if (!std::holds_alternative<sim::ReceiverSimOptions>(parsed)) {
        ADD_FAILURE() << "receiver options refused";
        return nullptr;
    }
    auto receiver = created(sim::RelaySimulator::receiver(std::get<sim::ReceiverSimOptions>(parsed)));
    // Port 0 lets the system pick a free port, which tests read back with port(). A failure to
    // listen is recorded, but the receiver is still returned.
    if (receiver && !receiver->listen(0)) ADD_FAILURE() << receiver->errorString().toStdString();
    return receiver;
}

// Looks a widget up by object name; a missing one is reported with that name, and the pointer
// returned is then null.
template <typename Widget> Widget* child(QWidget& dialog, const char* name) {
    auto* widget = dialog.findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// A port on which nothing listens.
quint16 refusedPort() {
    // The server is destroyed on return, so the port the system just handed out is closed again
    // when the dialog dials it and the connection is refused.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

class ConnectionDialogTest : public ::testing::Test {
  protected:
    // A zero-filled image of the model's configuration size is handed to the link, which is where
    // a download is written; the download test compares it with the panel's memory.
    void SetUp() override {
        image_.fill('\0', link::configurationImageSize(kModel));
        link_.setImages({&image_});
    }

    // A dialog that records its status lines, its messages and the kinds it reports used.
    std::unique_ptr<TFormConexao> makeDialog(const link::PanelConnection& connection, LinkKind lastKind) {
        // Informational boxes are recorded as source texts instead of being shown; every question
        // is answered no.
        ui::MessageBoxes boxes{
            [this](QWidget*, const QString& caption, const QString& text, ui::MessageIcon icon) {
                told_.append({db::sourceText(caption), db::sourceText(text), icon});
            },
            [](QWidget*, const QString&, const QString&) { return false; }};
        auto dialog = std::make_unique<TFormConexao>(link_, boxes);
        // Status texts go through sourceTexts, so expectations compare the untranslated lines.
        QObject::connect(dialog.get(), &TFormConexao::statusTextChanged,
                         [this](const QString& text) { statuses_.append(db::sourceTexts(text)); });
        QObject::connect(dialog.get(), &TFormConexao::connectionKindUsed,
                         [this](LinkKind kind) { kindsUsed_.push_back(kind); });
        // Default link options with the given last-used kind. Every availability flag starts
        // false; the modem test changes only the second one.
        dialog->setConnection(connection, link::LinkOptions{}, lastKind);
        dialog->setAvailability(false, false, false);
        dialog->setRequestedAction(RequestedAction::Connect, 0);
        return dialog;
    }

    // Loopback address with the given port. Firmware 0x15 is the same value the download test
    // passes to wholeConfigurationPlan.
    static link::PanelConnection lanConnection(quint16 port) {
        link::PanelConnection connection;
        connection.model = kModel;
        connection.firmware = 0x15;
        connection.remotePassword = QStringLiteral("123456");
        connection.panelHost = QStringLiteral("127.0.0.1");
        connection.panelPort = port;
        return connection;
    }

    // Shows the dialog modally, runs whenShown once it is up and gives the result.
    static int run(TFormConexao& dialog, const std::function<void()>& whenShown = {}) {
        // A zero-delay timer fires only once exec() runs its event loop, so whenShown runs with
        // the dialog already up.
        if (whenShown) QTimer::singleShot(0, &dialog, whenShown);
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, &dialog, [&dialog] {
            ADD_FAILURE() << "the dialog did not close";
            // Ending with -1 makes exec() return a value that is neither Accepted nor Rejected, so
            // the caller's result check fails as well.
            dialog.done(-1);
        });
        guard.start(kDialogTimeoutMs);
        return dialog.exec();
    }

    static void click(TFormConexao& dialog, const char* button) {
        QTest::mouseClick(child<QPushButton>(dialog, button), Qt::LeftButton);
    }
    static QString buttonText(TFormConexao& dialog, const char* button) {
        // Compared as source text, which keeps the mnemonic ampersand, as in "&Desconecta".
        return db::sourceText(child<QPushButton>(dialog, button)->text());
    }

    // Connects by LAN to the panel and leaves the session running.
    void connectByLan(TFormConexao& dialog) {
        // Clicking connect closes the dialog as accepted once connected; the link's session stays
        // up, so later steps can reuse it.
        ASSERT_EQ(run(dialog, [&dialog] { click(dialog, "connect"); }), QDialog::Accepted);
        ASSERT_TRUE(dialog.connected());
    }

    // Members are built in declaration order: the folder must exist before home_ takes its path,
    // and clock_ before link_, which is built with it.
    QTemporaryDir folder_;
    catalog::ScopedProgramFolder home_{folder_.path()};
    link::SteadyClock clock_;
    QByteArray image_;
    link::PanelLink link_{clock_};
    // What the dialog reported, in order: boxes told, status lines and the kinds reported as used.
    QList<ShownMessage> told_;
    QStringList statuses_;
    std::vector<LinkKind> kindsUsed_;
};

TEST_F(ConnectionDialogTest, lanConnect_acceptsWithTheSessionUp) {
    const auto panel = startPanel({"--model", "30"});
    ASSERT_TRUE(panel);
    const auto dialog = makeDialog(lanConnection(panel->port()), LinkKind::LanTcp);

    bool lanOffered = false;
    // The radio buttons are read while the dialog is shown, before the click changes its state.
    const int result = run(*dialog, [&] {
        auto* lan = child<QRadioButton>(*dialog, "lanChoice");
        lanOffered =
            lan->isEnabled() && lan->isChecked() && !child<QRadioButton>(*dialog, "modemChoice")->isEnabled();
        click(*dialog, "connect");
    });

    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(lanOffered);
    EXPECT_TRUE(dialog->connected());
    EXPECT_FALSE(dialog->cancelledByUser());
    EXPECT_EQ(dialog->chosenKind(), LinkKind::LanTcp);
    EXPECT_TRUE(dialog->startTime().isValid());
    EXPECT_EQ(kindsUsed_, std::vector<LinkKind>{LinkKind::LanTcp});
    // The bare "Situação" comes first, followed by each step of a LAN connection up to
    // "Conectado".
    EXPECT_EQ(statuses_, QStringList({QString::fromUtf8("Situação"), line("Conectando..."),
                                      line("Porta conectada"), line("Autenticando..."), line("Conectado")}));
    EXPECT_EQ(buttonText(*dialog, "connect"), QStringLiteral("&Desconecta"));
    EXPECT_TRUE(told_.isEmpty());
}

TEST_F(ConnectionDialogTest, downloadOnRunningSession_fillsTheImageAndAccepts) {
    // The panel starts with --random-memory, and the ranges compared below check that the download
    // copied what the panel holds.
    const auto panel = startPanel({"--model", "30", "--random-memory", "7"});
    ASSERT_TRUE(panel);
    const auto dialog = makeDialog(lanConnection(panel->port()), LinkKind::LanTcp);
    connectByLan(*dialog);
    qint64 lastProgress = -1;
    // The dialog is the context object, so the handler is removed when the dialog is destroyed;
    // lastProgress holds the last value reported.
    QObject::connect(&link_, &link::PanelLink::progressChanged, dialog.get(),
                     [&](qint64 value, qint64) { lastProgress = value; });

    // Cleared so that the last status checked below comes from the download, not from the
    // connection.
    statuses_.clear();
    dialog->setRequestedAction(RequestedAction::DownloadConfiguration, 0);
    // No click is made: with a download requested on a running session, the dialog is expected to
    // carry out the transfer and close as accepted.
    EXPECT_EQ(run(*dialog), QDialog::Accepted);

    EXPECT_TRUE(dialog->connected());
    EXPECT_FALSE(dialog->cancelledByUser());
    EXPECT_EQ(statuses_.last(), line("Recepção concluída"));
    const auto* progress = child<QProgressBar>(*dialog, "progress");
    EXPECT_GT(progress->maximum(), 0);
    EXPECT_EQ(progress->value(), progress->maximum());
    EXPECT_EQ(lastProgress, progress->maximum());
    const QByteArray& memory = panel->memory().bytes();
    for (const link::AddressRange& range : link::wholeConfigurationPlan(kModel, 0x15).ranges) {
        // Ranges ending past the end of the image are not compared.
        if (range.last >= static_cast<std::uint32_t>(image_.size())) continue;
        EXPECT_EQ(image_.mid(range.first, range.length()), memory.mid(range.first, range.length()))
            << range.first << ".." << range.last;
    }
}

TEST_F(ConnectionDialogTest, userBreaksTransferOff_rejectsAndEndsTheSession) {
    struct BreakOffCase {
        const char* name;
        std::function<void(TFormConexao&)> act;
    };
    const BreakOffCase cases[] = {
        {"disconnectButton", [](TFormConexao& dialog) { click(dialog, "connect"); }},
        {"closeButton", [](TFormConexao& dialog) { click(dialog, "close"); }},
        {"escapeKey", [](TFormConexao& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }},
    };
    // Slow replies keep the download running long enough to break it off.
    const auto panel = startPanel({"--model", "30", "--rtt-ms", "40"});
    ASSERT_TRUE(panel);
    // One panel serves every case, and each case connects a fresh dialog to it.
    for (const BreakOffCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto dialog = makeDialog(lanConnection(panel->port()), LinkKind::LanTcp);
        connectByLan(*dialog);
        bool transferring = false;
        const auto started = QObject::connect(&link_, &link::PanelLink::progressChanged, dialog.get(),
                                              [&](qint64 value, qint64) {
                                                  // The flag makes each way of breaking off act once,
                                                  // on the first progress above zero, though more
                                                  // progress may still arrive.
                                                  if (value > 0 && !transferring) {
                                                      transferring = true;
                                                      c.act(*dialog);
                                                  }
                                              });

        dialog->setRequestedAction(RequestedAction::DownloadConfiguration, 0);
        EXPECT_EQ(run(*dialog), QDialog::Rejected);
        // The link outlives each case's dialog, so this handler is removed before the next case
        // connects its own.
        QObject::disconnect(started);

        EXPECT_TRUE(transferring);
        EXPECT_TRUE(dialog->cancelledByUser());
        // The session may end after exec() has returned, so its end is waited for, for up to 5 s.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog->connected(); }, 5000));
        EXPECT_FALSE(link_.engine()->sessionRunning());
    }
}

TEST_F(ConnectionDialogTest, refusedPort_failsAndStaysOpenForAnotherTry) {
    const auto dialog = makeDialog(lanConnection(refusedPort()), LinkKind::LanTcp);
    QString faceAfterFailure;
    bool closeEnabled = false;

    const int result = run(*dialog, [&] {
        click(*dialog, "connect");
        // The failure arrives through the event loop, so its status line is awaited inside the
        // shown dialog, before close is clicked.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !statuses_.isEmpty() && statuses_.last().startsWith(line("Falha ao conectar")); },
            5000));
        faceAfterFailure = buttonText(*dialog, "connect");
        closeEnabled = child<QPushButton>(*dialog, "close")->isEnabled();
        // The dialog stayed open after the failure; only this click ends it, as rejected.
        click(*dialog, "close");
    });

    EXPECT_EQ(result, QDialog::Rejected);
    ASSERT_FALSE(statuses_.isEmpty());
    EXPECT_TRUE(statuses_.last().startsWith(line("Falha ao conectar"))) << statuses_.last().toStdString();
    EXPECT_EQ(faceAfterFailure, QStringLiteral("&Conectar"));
    EXPECT_TRUE(closeEnabled);
    EXPECT_FALSE(dialog->connected());
    EXPECT_FALSE(dialog->cancelledByUser());
    // A connection that failed reports no kind as used.
    EXPECT_TRUE(kindsUsed_.empty());
}

TEST_F(ConnectionDialogTest, modemNotAvailable_toldAndNothingDialled) {
    link::PanelConnection connection = lanConnection(refusedPort());
    connection.phoneNumber = QStringLiteral("3333-4444");
    const auto dialog = makeDialog(connection, LinkKind::Modem);
    // Only the second availability flag is set here, to true.
    dialog->setAvailability(false, true, false);

    QString face;
    const int result = run(*dialog, [&] {
        click(*dialog, "connect");
        // The message box is recorded without blocking, so the button text is read straight after
        // the click.
        face = buttonText(*dialog, "connect");
        click(*dialog, "close");
    });

    EXPECT_EQ(result, QDialog::Rejected);
    ASSERT_EQ(told_.size(), 1);
    EXPECT_EQ(told_.first().caption, QStringLiteral("Erro"));
    EXPECT_EQ(told_.first().text,
              QString::fromUtf8("Modem não está disponível. Verifique as configurações do modem"));
    EXPECT_EQ(told_.first().icon, ui::MessageIcon::Critical);
    EXPECT_EQ(face, QStringLiteral("&Conectar"));
    // Only the initial status line appears: no dialling step was ever reported.
    EXPECT_EQ(statuses_, QStringList{QString::fromUtf8("Situação")});
}

TEST_F(ConnectionDialogTest, autoConnectByAccount_connectsThroughTheReceiverAtOnce) {
    const auto receiver = startReceiver({"--account", "12AB", "--model", "30"});
    ASSERT_TRUE(receiver);
    // The panel's own port is refused, so only the receiver path can succeed.
    link::PanelConnection connection = lanConnection(refusedPort());
    connection.receiverHost = QStringLiteral("127.0.0.1");
    connection.receiverPort = receiver->port();
    connection.account.account = kAccount;
    const auto dialog = makeDialog(connection, LinkKind::LanTcp);
    // With auto-connect mode 2 set, run() is given nothing to click: the dialog is expected to
    // connect through the receiver by itself.
    dialog->setAutoConnectMode(2);

    EXPECT_EQ(run(*dialog), QDialog::Accepted);

    EXPECT_TRUE(dialog->connected());
    EXPECT_EQ(dialog->chosenKind(), LinkKind::ReceiverAccount);
    EXPECT_EQ(kindsUsed_, std::vector<LinkKind>{LinkKind::ReceiverAccount});
    EXPECT_TRUE(statuses_.contains(line("Verificando conta")));
    EXPECT_EQ(statuses_.last(), line("Conectado"));
    // The receiver counted exactly one link.
    EXPECT_EQ(receiver->counters().links, 1u);
}

TEST_F(ConnectionDialogTest, sessionEndsWhileHidden_showsNothing) {
    auto panel = startPanel({"--model", "30"});
    ASSERT_TRUE(panel);
    const auto dialog = makeDialog(lanConnection(panel->port()), LinkKind::LanTcp);
    connectByLan(*dialog);
    const QStringList shown = statuses_;

    // Destroying the simulated panel ends the session while the dialog is hidden.
    panel.reset();

    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog->connected(); }, 5000));
    // Status lines are unchanged and nothing was told: a hidden dialog reports no end of session.
    EXPECT_EQ(statuses_, shown);
    EXPECT_TRUE(told_.isEmpty());
}

} // namespace
} // namespace vxp::app
