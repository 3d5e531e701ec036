/*
 * Checks the fleet command parser, whose result is a variant: a FleetBackupRequest for an accepted
 * line, a FleetUsage for help, and a QString message for a refused one. A full line must set every
 * field, a minimal one must leave the defaults, and each refused line must name the option at
 * fault. isFleetCommand must look only at the word right after the program name.
 */
#include "cli/fleet_options.h"

#include <gtest/gtest.h>

using namespace vxp::cli;

namespace {

// Prefixes the program name and splits on spaces with empty words dropped, so no test value can
// hold a space.
auto parse(const QString& line) {
    return parseFleetCommand((QStringLiteral("vxp ") + line).split(QChar(' '), Qt::SkipEmptyParts));
}

TEST(FleetOptions, fullLine_setsEveryValue) {
    const auto parsed = parse("fleet backup --db /tmp/x.fdb --clients 3,7,3,12 --concurrency 20 --names "
                              "--report out.json --user SUP");
    ASSERT_TRUE(std::holds_alternative<FleetBackupRequest>(parsed));
    const auto& r = std::get<FleetBackupRequest>(parsed);
    EXPECT_EQ(r.databaseFile, "/tmp/x.fdb");
    // The repeated 3 in 3,7,3,12 is kept only once.
    EXPECT_EQ(r.clients, (QList<int>{3, 7, 12}));
    EXPECT_EQ(r.concurrency, 20);
    EXPECT_TRUE(r.names);
    EXPECT_EQ(r.reportFile, "out.json");
    EXPECT_EQ(r.user, "SUP");
}

TEST(FleetOptions, defaults_everyClientFourAtATimeNoNamesNoFile) {
    const auto parsed = parse("fleet backup --user ADMIN --clients all");
    ASSERT_TRUE(std::holds_alternative<FleetBackupRequest>(parsed));
    const auto& r = std::get<FleetBackupRequest>(parsed);
    // --clients all leaves clients unset, which stands for every client, and concurrency falls
    // back to 4 when it is not given.
    EXPECT_FALSE(r.clients);
    EXPECT_EQ(r.concurrency, 4);
    EXPECT_FALSE(r.names);
    EXPECT_TRUE(r.reportFile.isEmpty());
    EXPECT_TRUE(r.databaseFile.isEmpty());
}

TEST(FleetOptions, refusedLines_sayWhy) {
    const struct {
        const char* line;
        const char* says;
    } cases[] = {
        {"fleet backup", "--user"},
        {"fleet --user A", "fleet backup"},
        {"fleet restore --user A", "fleet backup"},
        {"fleet backup --user A --concurrency 0", "--concurrency"},
        {"fleet backup --user A --concurrency 257", "--concurrency"},
        {"fleet backup --user A --concurrency x", "--concurrency"},
        {"fleet backup --user A --clients 1,x", "--clients"},
        {"fleet backup --user A --clients 0", "--clients"},
        {"fleet backup --user A --report out.txt", "--report"},
        // The operator's password is never an argument.
        {"fleet backup --user A --password 123", "--password"},
    };
    for (const auto& c : cases) {
        const auto parsed = parse(QString::fromLatin1(c.line));
        ASSERT_TRUE(std::holds_alternative<QString>(parsed)) << c.line;
        EXPECT_TRUE(std::get<QString>(parsed).contains(QLatin1String(c.says)))
            << c.line << ": " << std::get<QString>(parsed).toStdString();
    }
}

TEST(FleetOptions, onlyTheFleetWord_makesAFleetCommand) {
    EXPECT_TRUE(isFleetCommand({"vxp", "fleet", "backup"}));
    // fleet as a later word does not count, and the program name alone is no fleet command either.
    EXPECT_FALSE(isFleetCommand({"vxp", "download", "fleet"}));
    EXPECT_FALSE(isFleetCommand({"vxp"}));
    EXPECT_TRUE(std::holds_alternative<FleetUsage>(parse("fleet --help")));
}

} // namespace
