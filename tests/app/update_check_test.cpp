#include "update_test_support.h"

#include "app/update/curl_fetch.h"
#include "app/update/update_check.h"

#include <QFileInfo>

namespace vxp::app {
namespace {

// Fixed, so whether a check is due never depends on the clock.
const QDate kToday(2024, 3, 10);
// base64 of a SHA-256 digest (32 bytes), as ssh-keygen prints it.
const QString kHostKey = QStringLiteral("SHA256:47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU");

TEST(UpdateDue, table_followsDaysAndLastCheck) {
    // lastCheck is a yyyyMMdd string; with days 3, a check two days old is not due and one three
    // days old is, and an empty value counts as due.
    const struct {
        const char* lastCheck;
        int days;
        bool due;
    } cases[] = {
        {"20240309", 1, true},  // yesterday
        {"20240310", 1, false}, // today
        {"", 1, true},          // never checked
        {"20240308", 3, false}, {"20240307", 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastCheck);
        EXPECT_EQ(updateCheckDue(kToday, c.days, QString::fromLatin1(c.lastCheck)), c.due);
    }
}

TEST(UpdateVersions, normalisation_givesFourNumbersOfAtLeastTwoDigits) {
    const struct {
        const char* version;
        const char* normalised;
    } cases[] = {
        {"2.1.3.9", "02.01.03.09"},
        {"2.1.3.15", "02.01.03.15"},
        {"2.1", "02.01.00.00"},
        {"1.x.120.4", "01.00.120.04"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(normalizedVersion(QString::fromLatin1(c.version)), QString::fromLatin1(c.normalised));
}

TEST(UpdateVersions, comparison_isNumberByNumber) {
    const struct {
        const char* available;
        const char* current;
        bool newer;
    } cases[] = {
        {"2.1.3.15", "2.1.3.9", true},   {"2.1.3.9", "2.1.3.15", false}, {"2.1.3.9", "2.1.3.9", false},
        {"2.1.3.100", "2.1.3.99", true}, {"3.0", "2.9.9.9", true},       {"0.0.0.0", "1.0", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.available) + " vs " + c.current);
        EXPECT_EQ(isNewerVersion(QString::fromLatin1(c.available), QString::fromLatin1(c.current)), c.newer);
    }
}

class UpdateCheck : public UpdateFolderTest {
  protected:
    QString versionFilePath() const { return QDir(folder()).filePath(QString::fromLatin1(kVersionFileName)); }

    UpdateCheckResult check(const QByteArray& versionFile) {
        // The log follows the Log setting read at this point, so the tests set it before calling
        // check.
        const UpdateLog log(folder(),
                            settings().readBool(QStringLiteral("Atualizacao"), QStringLiteral("Log"), false));
        return checkForUpdate(settings(), log, writingFetcher(versionFile, &fetches_), kToday,
                              QStringLiteral("2.1.3.9"));
    }

    // Counts the fetcher's calls; the not-due test expects it to stay at zero.
    int fetches_ = 0;
};

TEST_F(UpdateCheck, outcomes_followTheVersionFile) {
    using Kind = UpdateCheckResult::Kind;
    // Without a url, the check stays quiet and logs why, and a file: url is logged as invalid; a
    // null version file stands for a fetch that brought nothing.
    const struct {
        const char* name;
        QByteArray versionFile; // null: the fetch brought nothing
        Kind kind;
        QStringList logged;
    } cases[] = {
        {"newer",
         "[VXProgrammer]\nVersao=2.1.3.15\nurl=https://h.example/setup.exe\nsha256=AB\n",
         Kind::NewerVersion,
         {}},
        {"same", "[VXProgrammer]\nVersao=2.1.3.9\nurl=https://h.example/setup.exe\n", Kind::Quiet, {}},
        {"no url",
         "[VXProgrammer]\nVersao=9.0.0.0\n",
         Kind::Quiet,
         {QStringLiteral("URL do arquivo da versão não informada")}},
        {"not http",
         "[VXProgrammer]\nVersao=9.0.0.0\nurl=file:///etc/passwd\n",
         Kind::Quiet,
         {QStringLiteral("URL do arquivo da versão inválida: file:///etc/passwd")}},
        {"nothing fetched", QByteArray(), Kind::FetchFailed, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Log removed and Data cleared for each case, so every case starts due and with an empty
        // log.
        QFile::remove(QDir(folder()).filePath(QString::fromLatin1(kUpdateLogFileName)));
        setSetting("Data", QString());
        setSetting("Log", QStringLiteral("1"));

        const UpdateCheckResult result = check(c.versionFile);
        EXPECT_EQ(result.kind, c.kind);
        EXPECT_EQ(logTexts(), c.logged);
        // The fetched version file is removed whatever the outcome.
        EXPECT_FALSE(QFileInfo::exists(versionFilePath()));
        // Data becomes today only when something was fetched; after a failed fetch it stays empty,
        // so the next check is still due.
        EXPECT_EQ(setting("Data"), c.versionFile.isNull() ? QString() : QStringLiteral("20240310"));
        if (c.kind == Kind::NewerVersion) {
            // Both versions come back in their normalised form.
            EXPECT_EQ(result.currentVersion, QStringLiteral("02.01.03.09"));
            EXPECT_EQ(result.availableVersion, QStringLiteral("02.01.03.15"));
            EXPECT_EQ(result.url, QStringLiteral("https://h.example/setup.exe"));
            EXPECT_EQ(result.sha256, QStringLiteral("AB"));
        }
    }
}

TEST_F(UpdateCheck, notDue_fetchesNothingAndKeepsData) {
    // Data already set to today makes the check not due, so nothing is fetched.
    setSetting("Data", QStringLiteral("20240310"));
    EXPECT_EQ(check("[VXProgrammer]\nVersao=9.0.0.0\nurl=https://h.example/s.exe\n").kind,
              UpdateCheckResult::Kind::Quiet);
    EXPECT_EQ(fetches_, 0);
    EXPECT_EQ(setting("Data"), QStringLiteral("20240310"));
}

TEST_F(UpdateCheck, logOff_writesNoLog) {
    // Log is never set in this test, so it reads as false by default and no log file appears.
    check("[VXProgrammer]\nVersao=9.0.0.0\n");
    EXPECT_FALSE(QFileInfo::exists(QDir(folder()).filePath(QString::fromLatin1(kUpdateLogFileName))));
}

UpdateSettings curlSettings() {
    UpdateSettings s;
    s.host = QStringLiteral("updates.example");
    s.port = 2222;
    s.user = QStringLiteral("vxp");
    // The password holds a quote and a backslash to exercise escaping in the curl configuration.
    s.password = QStringLiteral("s3cr\"et\\pw");
    s.hostKey = kHostKey;
    return s;
}

TEST(CurlFetch, arguments_checkTheHostKeyAndKeepThePasswordOffTheCommandLine) {
    const auto planned = curlInvocation(curlSettings(), QStringLiteral("/p/NVSVersoes.ini"));
    ASSERT_TRUE(std::holds_alternative<CurlInvocation>(planned));
    const auto& invocation = std::get<CurlInvocation>(planned);
    const QStringList& args = invocation.arguments;

    // The URL is built from host and port with a fixed remote path; the local path given goes only
    // to --output.
    EXPECT_EQ(args.last(), QStringLiteral("sftp://updates.example:2222/dados/Versoes/Versoes.txt"));
    const auto after = [&args](const char* option) {
        return args.value(args.indexOf(QString::fromLatin1(option)) + 1);
    };
    // The host key is passed with its SHA256: prefix removed and the base64 padding = added.
    EXPECT_EQ(after("--hostpubsha256"), QStringLiteral("47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU="));
    // --config - makes curl read further options from standard input, which is where the user line
    // goes.
    EXPECT_EQ(after("--config"), QStringLiteral("-"));
    EXPECT_EQ(after("--output"), QStringLiteral("/p/NVSVersoes.ini"));
    // --proto =sftp limits curl to the SFTP protocol.
    EXPECT_EQ(after("--proto"), QStringLiteral("=sftp"));
    for (const char* insecure : {"-k", "--insecure", "-u", "--user"})
        EXPECT_FALSE(args.contains(QString::fromLatin1(insecure))) << insecure;
    for (const QString& arg : args)
        EXPECT_FALSE(arg.contains(QStringLiteral("s3cr"))) << arg.toStdString();
    // Quote and backslash in the password are each escaped with a backslash inside the quoted user
    // line.
    EXPECT_EQ(invocation.configuration, QByteArray("user = \"vxp:s3cr\\\"et\\\\pw\"\n"));
}

TEST(CurlFetch, unsafeSettings_areRefused) {
    // Each case changes one field of valid settings: a missing or malformed host key, a host
    // holding a slash, a port above 65535, or a user or password that would break the user line or
    // add a configuration line; each must yield CurlRefusal.
    const struct {
        const char* name;
        std::function<void(UpdateSettings&)> change;
    } cases[] = {
        {"no host key", [](UpdateSettings& s) { s.hostKey.clear(); }},
        {"host key not a digest", [](UpdateSettings& s) { s.hostKey = QStringLiteral("abc"); }},
        {"host with a path", [](UpdateSettings& s) { s.host = QStringLiteral("evil/x"); }},
        {"port out of range", [](UpdateSettings& s) { s.port = 70000; }},
        {"user with a colon", [](UpdateSettings& s) { s.user = QStringLiteral("a:b"); }},
        {"password with a line break", [](UpdateSettings& s) { s.password = QStringLiteral("x\nurl = y"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UpdateSettings s = curlSettings();
        c.change(s);
        EXPECT_TRUE(std::holds_alternative<CurlRefusal>(curlInvocation(s, QStringLiteral("/p/v.ini"))));
    }
}

TEST_F(UpdateCheck, curlWithoutHostKey_skipsAndLogsWhy) {
    UpdateSettings s = curlSettings();
    s.hostKey.clear();
    const QString local = versionFilePath();
    // Without a host key the fetch returns Skipped, writes no local file and logs one line naming
    // hostkey.
    EXPECT_EQ(curlVersionFetch()(s, local, UpdateLog(folder(), true)), FetchOutcome::Skipped);
    EXPECT_FALSE(QFileInfo::exists(local));
    const QStringList logged = logTexts();
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged.first().contains(QStringLiteral("hostkey")));
}

} // namespace
} // namespace vxp::app
