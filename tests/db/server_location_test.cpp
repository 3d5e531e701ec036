#include "db/server_location.h"

#include "catalog/app_info.h"
#include "catalog/program_folder.h"

#include "../catalog/scoped_program_folder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vxp::db {
namespace {

struct PathCase {
    const char* name;
    DatabaseSettings settings;
    QString server;
    QString expected;
};

DatabaseSettings remote(const QString& server, const QString& alias) {
    DatabaseSettings s;
    s.server = server;
    s.alias = alias;
    return s;
}

DatabaseSettings advanced(const QString& advServer, const QString& advPath) {
    DatabaseSettings s = remote(QStringLiteral("\\\\SRV"), QStringLiteral("x"));
    s.adv = true;
    s.advServer = advServer;
    s.advPath = advPath;
    return s;
}

TEST(CaminhoBaseDados, settingsAndServerArgument_giveTheConnectionString) {
    const PathCase cases[] = {
        {"server with backslashes", remote("\\\\SRV", "x"), {}, "SRV:x"},
        {"one backslash", remote("\\SRV", "x"), {}, "SRV:x"},
        {"three backslashes keep one", remote("\\\\\\SRV", "x"), {}, "\\SRV:x"},
        {"empty server", remote("", "x"), {}, "127.0.0.1:x"},
        {"argument wins", remote("\\\\SRV", "x"), "\\\\OTHER", "OTHER:x"},
        {"adv with server", advanced("srv", "/dados/base.fdb"), {}, "srv:/dados/base.fdb"},
        {"adv with backslashed server", advanced("\\\\srv", "/dados/base.fdb"), {}, "srv:/dados/base.fdb"},
        {"adv without server", advanced("", "/dados/base.fdb"), {}, "/dados/base.fdb"},
        {"adv without anything", advanced("", ""), {}, "127.0.0.1:x"},
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(caminhoBaseDados(c.settings, c.server), c.expected) << c.name;
}

TEST(CaminhoBaseDados, local_isTheFileInTheProgramFolder) {
    QTemporaryDir folder;
    catalog::ScopedProgramFolder home(folder.path());
    DatabaseSettings s = remote("\\\\SRV", "x");
    s.local = true;
    EXPECT_EQ(caminhoBaseDados(s), catalog::programFilePath(QStringLiteral("VXPDADOS.FDB")));
}

TEST(RegistrationServer, advancedServerWhenGiven_elseServer) {
    EXPECT_EQ(registrationServer(advanced("\\\\adv", "/p")), "adv");
    EXPECT_EQ(registrationServer(advanced("", "/p")), "SRV");
    EXPECT_EQ(registrationServer(remote("", "x")), "127.0.0.1");
}

// The computer's own name is quoted twice and the network line is left out; for another server
// given as argument, its upper-cased name is quoted three times and the network line is added.
TEST(MensagemFalhaServidor, networkLine_onlyForAnotherComputer) {
    const QString own = catalog::computerName().toUpper();
    const QString forOwn = mensagemFalhaServidor(remote("\\\\" + own, "x"));
    const QString forOther = mensagemFalhaServidor(remote("\\\\x", "x"), QStringLiteral("far"));
    EXPECT_EQ(forOwn.count(u'"' + own + u'"'), 2);
    EXPECT_FALSE(forOwn.contains(QStringLiteral("sua rede")));
    EXPECT_TRUE(forOther.contains(QStringLiteral("sua rede")));
    EXPECT_EQ(forOther.count(QStringLiteral("\"FAR\"")), 3);
}

} // namespace
} // namespace vxp::db
