/*
 * Tests the installer download dialog and the full update check against a small HTTP server on the
 * loopback address, so no outside network is touched. Each download case builds a server with one
 * canned response and points a DownloadDialog at it. It waits until the download stops running,
 * then checks the saved file, which buttons are shown and the update log lines. The update-check
 * tests give runUpdateCheck a fetcher that writes a chosen version file, plus recording message
 * boxes and a recording URL opener. They drive its modal dialogs through WhileModal timers, which
 * must exist before the check starts.
 */
#include "database_fixture.h"
#include "update_test_support.h"

#include "app/update/run_update_check.h"
#include "app/update/update_dialog.h"
#include "catalog/app_info.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest/QTest>

namespace vxp::app {
namespace {

// Answers every request on 127.0.0.1 with one fixed HTTP response; an empty
// response means it never answers.
class OneResponseServer {
  public:
    // Listening on port 0 lets the system pick a free port, which url() reads back later.
    explicit OneResponseServer(QByteArray response) : response_(std::move(response)) {
        EXPECT_TRUE(server_.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            // Drains every pending connection in one signal, since several may queue before the
            // handler runs.
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    request_ += socket->readAll();
                    // A request counts as complete only once the blank line ending its headers has
                    // arrived. Until then, or forever when the response is empty, the socket stays
                    // open and unanswered, which is how the tests make a download hang.
                    if (!request_.contains("\r\n\r\n") || response_.isEmpty()) return;
                    socket->write(response_);
                    // Disconnecting after the write, together with the Connection: close header,
                    // lets the client see the end of the body.
                    socket->disconnectFromHost();
                });
            }
        });
    }
    QUrl url(const char* path) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/%2")
                        .arg(server_.serverPort())
                        .arg(QString::fromLatin1(path)));
    }

  private:
    QTcpServer server_;
    QByteArray response_;
    QByteArray request_;
};

// Builds a complete response whose Content-Length matches the body; "404 Not Found" with body "x"
// gets the header line Content-Length: 1.
QByteArray httpResponse(const char* status, const QByteArray& body) {
    return QByteArray("HTTP/1.1 ") + status + "\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// An address on 127.0.0.1 where nothing listens.
QUrl unreachableUrl() {
    // Binding port 0 and closing at once yields a port that was just free, so a connection to it
    // is refused rather than left waiting.
    QTcpServer probe;
    EXPECT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1/setup.exe").arg(port));
}

// The bytes every test server serves as the installer; digestOf gives their SHA-256 as lowercase
// hex.
const QByteArray kInstaller = "MZ installer bytes";
QString digestOf(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// Looks a widget up by object name and records a test failure naming it when none is found.
template <typename Widget> Widget* child(QWidget& parent, const char* name) {
    auto* widget = parent.findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}
// Uses isHidden rather than isVisible so the answer reflects the button's own state, whether or
// not the dialog itself is still shown.
bool offered(QWidget& dialog, const char* button) {
    return !child<QWidget>(dialog, button)->isHidden();
}

// Each test gets a downloads folder inside its own program folder; opened_ collects every URL the
// dialog asks to open instead of handing it to the desktop.
class UpdateDownload : public UpdateFolderTest {
  protected:
    QString downloads() const { return QDir(folder()).filePath(QStringLiteral("downloads")); }
    // An assertion failing in SetUp ends the test before its body runs.
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(downloads())); }

    OpenUrl recordingOpen() {
        return [this](const QUrl& url) {
            opened_.append(url);
            return true;
        };
    }
    // Runs the event loop for up to ten seconds until the download reports it is no longer
    // running; a timeout marks the test failed but still returns.
    static void waitForEnd(DownloadDialog& dialog) {
        EXPECT_TRUE(QTest::qWaitFor([&dialog] { return !dialog.download().running(); }, 10000));
    }

    QList<QUrl> opened_;
};

// The name comes from the URL's last path part. Percent-encoded slashes are decoded so only the
// final part remains, and blanks and semicolons become underscores. A last part that starts with a
// dot, or an empty one, gives the default setup file name.
TEST(InstallerFileName, table_keepsOnlyASafeLastPart) {
    const struct {
        const char* url;
        const char* name;
    } cases[] = {
        {"https://h.example/a/setup-2.1.exe", "setup-2.1.exe"},
        {"https://h.example/a/..%2F..%2Fevil.exe", "evil.exe"},
        {"https://h.example/a b;rm.exe", "a_b_rm.exe"},
        {"https://h.example/.profile", "VXProgrammerSetup.exe"},
        {"https://h.example/", "VXProgrammerSetup.exe"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(installerFileName(QUrl(QString::fromLatin1(c.url))), QString::fromLatin1(c.name)) << c.url;
}

// A matching digest, here given upper-cased so case is ignored, offers the saved file. A differing
// or absent digest still saves it but shows the warning instead of the open-file button. HTTP
// errors and a refused connection save nothing and log one line each.
TEST_F(UpdateDownload, outcomes_saveVerifyOrLogTheFailure) {
    const struct {
        const char* name;
        QByteArray response; // empty: nothing listens
        const char* path;
        QString sha256;
        bool saved;
        bool fileOffered;
        QStringList logged;
    } cases[] = {
        {"digest matches",
         httpResponse("200 OK", kInstaller),
         "setup.exe",
         digestOf(kInstaller).toUpper(),
         true,
         true,
         {}},
        {"digest differs",
         httpResponse("200 OK", kInstaller),
         "setup.exe",
         digestOf("other"),
         true,
         false,
         {}},
        {"no digest", httpResponse("200 OK", kInstaller), "setup.exe", QString(), true, false, {}},
        {"not found",
         httpResponse("404 Not Found", "x"),
         "setup.exe",
         QString(),
         false,
         false,
         {QStringLiteral("Caminho do arquivo de download não encontrado")}},
        {"server error",
         httpResponse("500 Internal Server Error", "x"),
         "setup.exe",
         QString(),
         false,
         false,
         {QStringLiteral("Erro (500) ao conectar repositório de versões")}},
        {"unreachable",
         QByteArray(),
         "setup.exe",
         QString(),
         false,
         false,
         {QStringLiteral("Falha ao conectar repositório de versões")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the log and any earlier download so each case is judged on its own.
        QFile::remove(QDir(folder()).filePath(QString::fromLatin1(kUpdateLogFileName)));
        QFile::remove(QDir(downloads()).filePath(QStringLiteral("setup.exe")));
        OneResponseServer server(c.response);
        // For the unreachable case the URL names a closed port rather than the server.
        const QUrl url = c.response.isEmpty() ? unreachableUrl() : server.url(c.path);

        DownloadDialog dialog(url, c.sha256, downloads(), UpdateLog(folder(), true), recordingOpen());
        dialog.show();
        waitForEnd(dialog);

        QFile saved(QDir(downloads()).filePath(QStringLiteral("setup.exe")));
        EXPECT_EQ(saved.exists(), c.saved);
        if (c.saved) {
            ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
            EXPECT_EQ(saved.readAll(), kInstaller);
        }
        // Counting the files shows nothing besides the installer is left in the folder, whatever
        // the outcome.
        EXPECT_EQ(QDir(downloads()).entryList(QDir::Files).size(), c.saved ? 1 : 0);
        EXPECT_EQ(offered(dialog, "openFile"), c.fileOffered);
        EXPECT_EQ(offered(dialog, "openFolder"), c.saved);
        // The warning stands exactly where a file was saved but not matched to a digest.
        EXPECT_EQ(offered(dialog, "warning"), c.saved && !c.fileOffered);
        // Once the download has ended, close is offered and cancel is not, in every case.
        EXPECT_TRUE(offered(dialog, "close"));
        EXPECT_FALSE(offered(dialog, "cancel"));
        // A completed download adds nothing to the log, even with a wrong or missing digest.
        EXPECT_EQ(logTexts(), c.logged);
    }
}

// A file URL is refused when the dialog is built, without the dialog ever being shown. Nothing
// runs, the not-found line is logged and no file is created.
TEST_F(UpdateDownload, notAWebAddress_isNotFetched) {
    DownloadDialog dialog(QUrl(QStringLiteral("file:///etc/passwd")), QString(), downloads(),
                          UpdateLog(folder(), true), recordingOpen());
    EXPECT_FALSE(dialog.download().running());
    EXPECT_EQ(logTexts(), QStringList{QStringLiteral("Caminho do arquivo de download não encontrado")});
    EXPECT_TRUE(QDir(downloads()).isEmpty());
}

// Each button passes one local-file URL to the opener and accepts the dialog.
TEST_F(UpdateDownload, openButtons_openTheFileOrItsFolder) {
    const struct {
        const char* button;
        QString opened;
    } cases[] = {
        {"openFile", QDir(downloads()).filePath(QStringLiteral("setup.exe"))},
        {"openFolder", downloads()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        opened_.clear();
        OneResponseServer server(httpResponse("200 OK", kInstaller));
        DownloadDialog dialog(server.url("setup.exe"), digestOf(kInstaller), downloads(),
                              UpdateLog(folder(), false), recordingOpen());
        dialog.show();
        waitForEnd(dialog);
        QTest::mouseClick(child<QPushButton>(dialog, c.button), Qt::LeftButton);
        // QUrl::fromLocalFile gives the file-scheme form the dialog is expected to pass on.
        EXPECT_EQ(opened_, QList<QUrl>{QUrl::fromLocalFile(c.opened)});
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
}

// The silent server holds the request open, so the download is still running when cancel is
// clicked.
TEST_F(UpdateDownload, cancel_closesAndLeavesNoFile) {
    OneResponseServer silent{QByteArray()};
    DownloadDialog dialog(silent.url("setup.exe"), QString(), downloads(), UpdateLog(folder(), true),
                          recordingOpen());
    dialog.show();
    // Waits for the download to start first; otherwise the click could land before there is
    // anything to cancel.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.download().running(); }, 5000));
    QTest::mouseClick(child<QPushButton>(dialog, "cancel"), Qt::LeftButton);
    // No wait happens between the click and this check, so cancelling has to stop the transfer at
    // once.
    EXPECT_FALSE(dialog.download().running());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(QDir(downloads()).isEmpty());
    // A cancel is not treated as a failure, so the log stays empty.
    EXPECT_TRUE(logTexts().isEmpty());
}

class RunUpdateCheck : public UpdateDownload {
  protected:
    UpdateCheckDeps depsWriting(const QByteArray& versionFile) {
        return {writingFetcher(versionFile), recordingOpen(), downloads()};
    }
    // Each information box is recorded as caption|text|icon number, with caption and text passed
    // through db::sourceTexts. The question box always answers no.
    ui::MessageBoxes recordingBoxes() {
        return {[this](QWidget*, const QString& caption, const QString& text, ui::MessageIcon icon) {
                    told_.append(db::sourceTexts(caption) + u'|' + db::sourceTexts(text) + u'|' +
                                 QString::number(int(icon)));
                },
                [](QWidget*, const QString&, const QString&) { return false; }};
    }
    QStringList told_;
};

TEST_F(RunUpdateCheck, newerVersion_offersItAndDownloadsOnTheLinkClick) {
    const QString programVersion = catalog::applicationVersion();
    catalog::setApplicationVersion(QStringLiteral("2.1.3.9"));
    OneResponseServer server(httpResponse("200 OK", kInstaller));
    const QByteArray versionFile =
        "[VXProgrammer]\nVersao=2.1.3.15\nurl=" + server.url("setup.exe").toEncoded() +
        "\nsha256=" + digestOf(kInstaller).toLatin1() + "\n";
    QStringList shown;
    // Both watchers are created before runUpdateCheck, because the check blocks inside each modal
    // dialog and only their timers can act on it.
    WhileModal<TFormAtualiza> offer([&shown](TFormAtualiza& dialog) {
        shown << db::sourceTexts(dialog.windowTitle()) << child<QLabel>(dialog, "current")->text()
              << child<QLabel>(dialog, "available")->text();
        QTest::mouseClick(child<QLabel>(dialog, "available"), Qt::LeftButton);
    });
    WhileModal<DownloadDialog> download([this](DownloadDialog& dialog) {
        waitForEnd(dialog);
        EXPECT_TRUE(offered(dialog, "openFile"));
        QTest::mouseClick(child<QPushButton>(dialog, "close"), Qt::LeftButton);
    });

    runUpdateCheck(nullptr, settings(), recordingBoxes(), depsWriting(versionFile));

    EXPECT_EQ(shown, (QStringList{QStringLiteral("Atualização"), QStringLiteral("02.01.03.09"),
                                  QStringLiteral("02.01.03.15")}));
    EXPECT_EQ(download.count(), 1);
    EXPECT_TRUE(QFileInfo::exists(QDir(downloads()).filePath(QStringLiteral("setup.exe"))));
    // A successful check stores today's date as yyyyMMdd under the Data setting and leaves no
    // version file behind.
    EXPECT_EQ(setting("Data"), QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    EXPECT_FALSE(QFileInfo::exists(QDir(folder()).filePath(QString::fromLatin1(kVersionFileName))));
    EXPECT_TRUE(told_.isEmpty());
    // Restores the version so later tests in the same process see the program's own.
    catalog::setApplicationVersion(programVersion);
}

// A fetcher that writes nothing leaves no version file. The check then shows one warning box and
// never reaches the offer.
TEST_F(RunUpdateCheck, noVersionFile_warnsAndShowsNoOffer) {
    WhileModal<TFormAtualiza> offer([](TFormAtualiza& dialog) { dialog.reject(); });
    // A default-built QByteArray is null, which writingFetcher takes as writing no file at all.
    runUpdateCheck(nullptr, settings(), recordingBoxes(), depsWriting(QByteArray()));
    EXPECT_EQ(told_, QStringList{QStringLiteral("Informação|Não foi possível baixar arquivo de versões|%1")
                                     .arg(int(ui::MessageIcon::Warning))});
    EXPECT_EQ(offer.count(), 0);
}

// With logging switched on through the Log setting, a version file lacking a url key shows no
// dialog or box, even for a much higher version, and logs one line.
TEST_F(RunUpdateCheck, versionFileWithoutUrl_showsNothingAndLogsOnce) {
    setSetting("Log", QStringLiteral("1"));
    WhileModal<TFormAtualiza> offer([](TFormAtualiza& dialog) { dialog.reject(); });
    runUpdateCheck(nullptr, settings(), recordingBoxes(), depsWriting("[VXProgrammer]\nVersao=99.0.0.0\n"));
    EXPECT_EQ(offer.count(), 0);
    EXPECT_TRUE(told_.isEmpty());
    EXPECT_EQ(logTexts(), QStringList{QStringLiteral("URL do arquivo da versão não informada")});
}

} // namespace
} // namespace vxp::app
