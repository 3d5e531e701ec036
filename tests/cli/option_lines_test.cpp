// Command lines that scripts outside the program write: what each one asks
// for, and the exit status of the real vxp for the lines it refuses.
#include "../support/core_application.h"
#include "cli/cli_options.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace vxp::cli {
namespace {

using link::LinkKind;

// The same split feeds the parser and the real process, so both see identical argument lists.
QStringList words(const char* line) {
    return QString::fromLatin1(line).split(QChar(' '), Qt::SkipEmptyParts);
}

// parseCommandLine takes the whole list with the program name first, not just the arguments.
CliRequest parseLine(const char* line) {
    return parseCommandLine(QStringList{QStringLiteral("vxp")} + words(line));
}

// Exit status and the full stdout and stderr of one run of the built program.
struct VxpRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the binary at VXP_BINARY_DIR/bin/vxp with the line's words and waits up to 60 seconds; a
// hung run is flagged as a failure and killed so it does not outlive the test, and both streams
// are read only after it has ended.
VxpRun runVxp(const char* line) {
    QProcess vxp;
    vxp.start(QStringLiteral(VXP_BINARY_DIR "/bin/vxp"), words(line));
    const bool finished = vxp.waitForFinished(60'000);
    EXPECT_TRUE(finished) << line;
    if (!finished) vxp.kill();
    return {vxp.exitCode(), vxp.readAllStandardOutput(), vxp.readAllStandardError()};
}

// The table shows that options may come before the verb (second case), hex model codes are read
// (0x41 is 65), a repeated --model keeps the last value (24 then 65 gives 65), --max-minutes 1440
// becomes 1440 * 60'000 = 86'400'000 ms, and --name=value means the same as --name value.
TEST(OptionLines, acceptedLines_giveTheValuesAsWritten) {
    const struct {
        const char* line;
        Subject subject;
        bool upload;
        int model;
        int port;
        QString password;
        QString file;
        int tab;
        std::int64_t maxConnectionMs;
        bool quiet;
    } cases[] = {
        {"download --model 24 --port 9000 --password 123456 --out a.bin", Subject::Configuration, false, 24,
         9000, "123456", "a.bin", 0, 600'000, false},
        {"--model 0x41 --port 1 --password 000000 upload --in b.bin --tab 21", Subject::Configuration, true,
         65, 1, "000000", "b.bin", 21, 600'000, false},
        {"names upload --in n.bin --model 37 --port 65535 --password 999999 --quiet", Subject::Names, true,
         37, 65535, "999999", "n.bin", 0, 600'000, true},
        {"events download --out e.bin --model 52 --port 9009 --password 123456 --max-minutes 1440",
         Subject::Events, false, 52, 9009, "123456", "e.bin", 0, 86'400'000, false},
        {"devices download --out d.bin --model 24 --model 65 --port 7 --password 123456", Subject::Devices,
         false, 65, 7, "123456", "d.bin", 0, 600'000, false},
        {"download --model=24 --port=9000 --password=123456 --out=a.bin", Subject::Configuration, false, 24,
         9000, "123456", "a.bin", 0, 600'000, false},
    };
    for (const auto& c : cases) {
        const CliRequest parsed = parseLine(c.line);
        const auto* options = std::get_if<TransferOptions>(&parsed);
        ASSERT_NE(options, nullptr) << c.line;
        EXPECT_EQ(options->subject, c.subject) << c.line;
        EXPECT_EQ(options->upload, c.upload) << c.line;
        EXPECT_EQ(options->model, c.model) << c.line;
        EXPECT_EQ(options->port, c.port) << c.line;
        EXPECT_EQ(options->host, QStringLiteral("127.0.0.1")) << c.line;
        EXPECT_EQ(options->link, LinkKind::LanTcp) << c.line;
        EXPECT_EQ(options->password, c.password) << c.line;
        // Uploads read from --in and downloads write to --out, so the one expected file name is
        // compared with whichever field the direction uses.
        EXPECT_EQ(c.upload ? options->inFile : options->outFile, c.file) << c.line;
        EXPECT_EQ(options->tabIndex, c.tab) << c.line;
        EXPECT_EQ(options->maxConnectionMs, c.maxConnectionMs) << c.line;
        EXPECT_EQ(options->quiet, c.quiet) << c.line;
        EXPECT_FALSE(options->log) << c.line;
        EXPECT_FALSE(options->firmwareGiven) << c.line;
    }
}

// Panel command and database lines, each checked for the request type it must produce and the
// values that type carries.
TEST(OptionLines, onlineAndDatabaseLines_giveTheirRequests) {
    // 600000 is the top of the --reply-timeout-ms range (600001 is refused below), and --time is
    // compared as a local date and time with no zone.
    const auto clock =
        parseLine("command clock --time 2026-03-04T05:06:07 --stay --output 32 --model 65 --port 9 "
                  "--password 123456 --link tcp --host 127.0.0.5 --reply-timeout-ms 600000");
    const auto* online = std::get_if<OnlineRequest>(&clock);
    ASSERT_NE(online, nullptr);
    EXPECT_EQ(online->action, OnlineAction::Clock);
    EXPECT_EQ(online->time, QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
    EXPECT_TRUE(online->stay);
    EXPECT_EQ(online->output, 32);
    EXPECT_EQ(online->link.host, QStringLiteral("127.0.0.5"));
    EXPECT_EQ(online->link.replyTimeoutMs, 600'000);

    // --firmware 0x15 must both set the firmware and mark it as given, unlike the transfer lines
    // above without --firmware, where firmwareGiven stays false.
    const auto pgm =
        parseLine("command pgm --output 1 --model 24 --port 9 --password 123456 --firmware 0x15");
    ASSERT_TRUE(std::holds_alternative<OnlineRequest>(pgm));
    EXPECT_EQ(std::get<OnlineRequest>(pgm).action, OnlineAction::Pgm);
    EXPECT_EQ(std::get<OnlineRequest>(pgm).output, 1);
    EXPECT_EQ(std::get<OnlineRequest>(pgm).link.firmware, 0x15);
    EXPECT_TRUE(std::get<OnlineRequest>(pgm).link.firmwareGiven);

    const auto demo = parseLine("db demo-client --host 127.0.0.3 --port 9010");
    ASSERT_TRUE(std::holds_alternative<DbDemoClientRequest>(demo));
    EXPECT_EQ(std::get<DbDemoClientRequest>(demo).host, QStringLiteral("127.0.0.3"));
    EXPECT_EQ(std::get<DbDemoClientRequest>(demo).port, 9010);

    // --db FILE --client ID --user LOGIN record the connection; --client alone names the log.
    const auto recorded = parseLine("command clear --model 24 --port 9 --password 123456 --db /tmp/x.fdb "
                                    "--client 7 --user admin");
    ASSERT_TRUE(std::holds_alternative<OnlineRequest>(recorded));
    const auto& recording = std::get<OnlineRequest>(recorded).link.recording;
    ASSERT_TRUE(recording.has_value());
    EXPECT_EQ(recording->databaseFile, QStringLiteral("/tmp/x.fdb"));
    EXPECT_EQ(recording->client, 7);
    EXPECT_EQ(recording->login, QStringLiteral("admin"));
    // Without --db the same --client 7 is only kept as the text "7", and no recording is set up.
    const auto named = parseLine("download --out f --model 24 --port 9 --password 123456 --client 7");
    ASSERT_TRUE(std::holds_alternative<TransferOptions>(named));
    EXPECT_EQ(std::get<TransferOptions>(named).clientName, QStringLiteral("7"));
    EXPECT_FALSE(std::get<TransferOptions>(named).recording.has_value());

    // db init with nothing else leaves the path empty and the administrator password unset.
    const auto init = parseLine("db init");
    ASSERT_TRUE(std::holds_alternative<DbInitRequest>(init));
    EXPECT_TRUE(std::get<DbInitRequest>(init).path.isEmpty());
    EXPECT_FALSE(std::get<DbInitRequest>(init).administratorPassword.has_value());
}

// Every refusal leaves vxp with exit status 2 before anything is connected;
// the help text leaves it with 0 and names every command.
TEST(OptionLines, refusedLines_exitWith2AndSayWhy) {
    // Each line goes through the real program, so the exit status and the stream the message lands
    // on are checked too; reason only has to appear somewhere in stderr. A later --model 999 is
    // refused even though a repeated --model keeps the last value, and --help is refused for db
    // demo-client though accepted for a download.
    const struct {
        const char* line;
        const char* reason; // part of the message on stderr
    } cases[] = {
        {"", "say what to do"},
        {"download --model 24 --port 9000 --password 123456", "a download needs --out FILE"},
        {"upload --model 24 --port 9000 --password 123456", "an upload needs --in FILE"},
        {"download --out f --port 9000 --password 123456", "--model is required"},
        {"download --out f --model 24 --password 123456", "--port is required"},
        {"download --out f --model 256 --port 9000 --password 123456", "--model takes a model code 0..255"},
        {"download --out f --model 24 --model 999 --port 9000 --password 123456", "--model takes"},
        {"download --out f --model 24 --port 0 --password 123456", "--port takes 1..65535"},
        {"download --out f --model 24 --port 9000 --password 12345", "six digits"},
        {"download --out f --model 24 --port 9000 --password 123456 --tab 22", "--tab takes 0..21"},
        {"download --out f --model 24 --port 9000 --password 123456 --max-minutes 0",
         "--max-minutes takes 1..1440"},
        {"download --out f --model 24 --port 9000 --password 123456 --reply-timeout-ms 600001",
         "--reply-timeout-ms takes 1..600000"},
        {"download --out f --model 24 --port 9000 --password 123456 --bogus 1", "unknown option --bogus"},
        {"download --out f --model 24 --port 9000 --password 123456 --out", "--out"},
        {"download --out f --model 24 --port 9000 --password 123456 --link radio", "--link takes tcp"},
        {"download --out f --model 24 --password 123456 --link serial", "--link serial needs --device PATH"},
        {"download --out f --model 24 --password 123456 --link modem --phone 1",
         "--link modem needs --modem-device PATH and --phone NUMBER"},
        {"download --out f --model 24 --password 123456 --link cloud", "--link cloud needs --mac"},
        {"download --out f --model 24 --password 123456 --link account --account 12345", "--account takes"},
        {"download --out f --model 24 --password 123456 --link account --receiver h:0",
         "--receiver takes HOST:PORT"},
        {"names download --tab 1 --out f --model 24 --port 9 --password 123456",
         "--tab applies to the configuration"},
        {"events upload --in f --model 24 --port 9 --password 123456", "events can only be downloaded"},
        {"command pgm --model 24 --port 9 --password 123456", "pgm needs --output N"},
        {"command arm --partitions AI --model 24 --port 9 --password 123456",
         "--partitions takes letters A-H"},
        {"command bypass --zones 49 --model 24 --port 9 --password 123456",
         "zone 49 is not a zone of model 24"},
        {"command clock --time 2026-13-01T00:00:00 --model 24 --port 9 --password 123456", "--time takes"},
        {"status now --model 24 --port 9 --password 123456", "say: status, or command"},
        {"db init --path", "--path"},
        {"db init --model 24", "unknown option --model"},
        {"db init extra", "extra"},
        {"db demo-client --port 0x10", "--port: a port from 1 to 65535 expected"},
        {"db demo-client --help", "--help"},
        {"download --out f --model 24 --port 9 --password 123456 --db x.fdb --user admin",
         "--db needs --client ID"},
        {"download --out f --model 24 --port 9 --password 123456 --db x.fdb --client Loja --user admin",
         "--client with --db takes the id of a stored client"},
        {"status --model 24 --port 9 --password 123456 --db x.fdb --client 0 --user admin",
         "--client with --db takes the id"},
        {"download --out f --model 24 --port 9 --password 123456 --db x.fdb --client 7",
         "--db needs --user LOGIN"},
        {"download --out f --model 24 --port 9 --password 123456 --client 7 --user admin",
         "--user applies with --db FILE"},
    };
    // One test_support::CoreApplication stays alive across every run in the loop.
    test_support::CoreApplication app;
    for (const auto& c : cases) {
        const VxpRun run = runVxp(c.line);
        // A refusal must give status 2, a message on stderr starting "vxp: ", and nothing on
        // stdout; the first case is the program run with no arguments at all.
        EXPECT_EQ(run.exitCode, 2) << c.line;
        EXPECT_TRUE(run.err.startsWith("vxp: ")) << c.line << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.reason)) << c.line << ": " << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << c.line;
    }
}

// --help, -h and download --help must each exit with 0 and print the whole help rather than the
// part for one command, so stdout is searched for every command form, every option and the Exit
// status section.
TEST(OptionLines, help_exitsWith0AndListsEveryCommandAndOption) {
    test_support::CoreApplication app;
    for (const char* line : {"--help", "-h", "download --help"}) {
        const VxpRun run = runVxp(line);
        EXPECT_EQ(run.exitCode, 0) << line;
        for (const char* named : {"download|upload",
                                  "names download|upload",
                                  "events download",
                                  "devices download|upload",
                                  "status",
                                  "command arm|disarm",
                                  "command bypass",
                                  "command clear",
                                  "command pgm",
                                  "command clock",
                                  "db init",
                                  "db demo-client",
                                  "db client add|list|import",
                                  "--path",
                                  "--admin-password",
                                  "--model",
                                  "--firmware",
                                  "--password",
                                  "--link",
                                  "--host",
                                  "--port",
                                  "--receiver",
                                  "--account",
                                  "--company-code",
                                  "--mac",
                                  "--cloud",
                                  "--device",
                                  "--baud",
                                  "--modem-device",
                                  "--phone",
                                  "--init-string",
                                  "--out",
                                  "--in",
                                  "--tab",
                                  "--partitions",
                                  "--stay",
                                  "--zones",
                                  "--output",
                                  "--time",
                                  "--log",
                                  "--client",
                                  "--db",
                                  "--user",
                                  "--max-minutes",
                                  "--reply-timeout-ms",
                                  "--quiet",
                                  "--help",
                                  "Exit status"})
            EXPECT_TRUE(run.out.contains(named)) << line << " lacks " << named;
    }
}

} // namespace
} // namespace vxp::cli
